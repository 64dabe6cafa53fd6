#pragma once

// The identities of Excel's and Office's objects as this stand-in host answers them,
// written here independently of the add-in's own constants, so that a wrong number on
// either side fails a test. One row per member.
//
// Sources: matthiasblaesing/COMTypelibraries, Java bindings generated from the Excel type
// library (package excel1: IRange, _Application, _Worksheet, Border) and the Office type
// library (package office2: _CommandBars, CommandBar, CommandBarControls,
// _CommandBarButton, _CommandBarButtonEvents); the add-in designer library as imported in
// edhn3000/DBConnector src/MyPub/Office/AddInDesignerObjects_TLB_Word.pas.

#include <windows.h>

#include <oaidl.h>

#include <cstdint>

namespace kanvelion::com::ids {

// The locale every client passes on each call: VBA and Office's own tools pass US English
// (Microsoft, "Formatting Data in Excel with Various Regional Settings"; KB 320369).
inline constexpr LCID clientLocale = 1033;

// Excel's _Worksheet, {000208D8-0000-0000-C000-000000000046} (excel1 _Worksheet).
inline constexpr IID iidWorksheet = {
    0x000208D8, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// Excel's Range, {00020846-0000-0000-C000-000000000046} (excel1 Range).
inline constexpr IID iidRange = {
    0x00020846, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// Office's _CommandBarButtonEvents, {000C0351-0000-0000-C000-000000000046} (office2).
inline constexpr IID diidCommandBarButtonEvents = {
    0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// Excel's AppEvents, the Application's source dispinterface,
// {00024413-0000-0000-C000-000000000046} (NetOffice's ExcelApi AppEvents sink interface).
inline constexpr IID diidAppEvents = {
    0x00024413, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// _IDTExtensibility2, {B65AD801-ABAF-11D0-BB8B-00A0C90F2744} (DBConnector's import).
inline constexpr IID iidDTExtensibility2 = {
    0xB65AD801, 0xABAF, 0x11D0, {0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x44}};

// _Application (excel1 _Application).
namespace application {
inline constexpr DISPID selection = 0x93;
inline constexpr DISPID activeCell = 0x131;
inline constexpr DISPID activeSheet = 0x133;
inline constexpr DISPID screenUpdating = 0x17E;
inline constexpr DISPID statusBar = 0x182;
// Version: _Application::GetVersion, InvokeHelper 0x188, in the MFC wrappers generated
// from Excel's type library that many public repositories carry.
inline constexpr DISPID version = 0x188;
// Calculation (stevenlv1980/msofficetool source/xls_remove_dup/CApplication.h, an MFC
// wrapper generated from Excel's type library).
inline constexpr DISPID calculation = 0x13C;
inline constexpr DISPID cursor = 0x489;
// Union(Arg1 .. Arg30): excel1 _Application, @ComMethod(name = "Union", dispId = 0x30b).
inline constexpr DISPID unionRanges = 0x30B;
inline constexpr DISPID commandBars = 0x59F;
// Excel 2002 and later (rbei-etas/busmaster Sources/Application/CExcApplication.h, an
// MFC wrapper generated from Excel's type library).
inline constexpr DISPID hwnd = 0x79E;
// ActiveWindow and Workbooks (_Application::GetActiveWindow, InvokeHelper 0x2F7, and
// GetWorkbooks, 0x23C, in the MFC wrappers generated from Excel's type library, excel.cpp).
inline constexpr DISPID activeWindow = 0x2F7;
inline constexpr DISPID workbooks = 0x23C;
}  // namespace application

// Workbooks, _Workbook, Sheets and Window, from the same MFC wrappers (excel.cpp):
// Workbooks::Add 0xB5, _Workbook::Close 0x115; Count 0x76, Name 0x6E, Parent 0x96, Activate
// 0x130, Worksheets 0x1EE and Window's Visible 0x22E as Excel's type library numbers those
// members throughout.
namespace workbooks {
inline constexpr DISPID item = DISPID_VALUE;
inline constexpr DISPID count = 0x76;
inline constexpr DISPID add = 0xB5;
}  // namespace workbooks
namespace workbook {
inline constexpr DISPID name = 0x6E;
inline constexpr DISPID worksheets = 0x1EE;
inline constexpr DISPID activate = 0x130;
inline constexpr DISPID close = 0x115;
// _Workbook::GetSaved/SetSaved, InvokeHelper 0x12A, in the same generated MFC wrappers.
inline constexpr DISPID saved = 0x12A;
}  // namespace workbook
namespace sheets {
inline constexpr DISPID item = DISPID_VALUE;
inline constexpr DISPID count = 0x76;
}  // namespace sheets
namespace window {
inline constexpr DISPID visible = 0x22E;
}  // namespace window

// _Worksheet (excel1 _Worksheet).
namespace worksheet {
inline constexpr DISPID cells = 0xEE;
inline constexpr DISPID columns = 0xF1;
inline constexpr DISPID rows = 0x102;
inline constexpr DISPID usedRange = 0x19C;
// Name and Parent (_Worksheet::GetName 0x6E and GetParent 0x96, excel.cpp as above).
inline constexpr DISPID name = 0x6E;
inline constexpr DISPID parent = 0x96;
// Range(Cell1, Cell2) (_Worksheet::GetRange in the MFC wrappers generated from Excel's
// type library, e.g. the xlsheet.cpp wrappers reproduced in many public repositories).
inline constexpr DISPID range = 0xC5;
}  // namespace worksheet

// Range (excel1 Range / IRange); Border's LineStyle (excel1 Border).
namespace range {
inline constexpr DISPID defaultMember = DISPID_VALUE;
inline constexpr DISPID value = 0x6;
inline constexpr DISPID deleteCells = 0x75;
inline constexpr DISPID count = 0x76;
inline constexpr DISPID lineStyle = 0x77;
inline constexpr DISPID select = 0xEB;
inline constexpr DISPID address = 0xEC;
inline constexpr DISPID column = 0xF0;
inline constexpr DISPID columns = 0xF1;
inline constexpr DISPID offset = 0xFE;
inline constexpr DISPID resize = 0x100;
inline constexpr DISPID row = 0x101;
inline constexpr DISPID rows = 0x102;
inline constexpr DISPID activate = 0x130;
inline constexpr DISPID find = 0x18E;
inline constexpr DISPID borders = 0x1B3;
inline constexpr DISPID numberFormatLocal = 0x449;
// NumberFormat (stevenlv1980/msofficetool source/xls_remove_dup/CRange.h, get_NumberFormat
// and put_NumberFormat).
inline constexpr DISPID numberFormat = 0xC1;
// EntireColumn, EntireRow, HasFormula and Worksheet (stevenlv1980/msofficetool
// source/xls_remove_dup/CRange.h, an MFC wrapper generated from Excel's type library).
inline constexpr DISPID entireColumn = 0xF6;
inline constexpr DISPID entireRow = 0xF7;
inline constexpr DISPID hasFormula = 0x10B;
inline constexpr DISPID worksheet = 0x15C;
// Insert(Shift, CopyOrigin) 0xFC, Formula 0x105 and Copy(Destination) 0x227 (Range::Insert,
// GetFormula and Copy in the MFC wrappers generated from Excel's type library).
inline constexpr DISPID insert = 0xFC;
inline constexpr DISPID formula = 0x105;
inline constexpr DISPID copy = 0x227;
}  // namespace range

// _CommandBars, CommandBar, CommandBarControls, _CommandBarButton (office2).
namespace command_bars {
inline constexpr DISPID item = DISPID_VALUE;
inline constexpr DISPID newEnum = DISPID_NEWENUM;
inline constexpr DISPID add = 0x60030002;
}  // namespace command_bars
namespace command_bar {
inline constexpr DISPID controls = 0x60040003;
inline constexpr DISPID deleteBar = 0x60040004;
inline constexpr DISPID findControl = 0x60040007;
inline constexpr DISPID name = 0x6004000E;
inline constexpr DISPID visible = 0x6004001E;
}  // namespace command_bar
namespace command_bar_controls {
inline constexpr DISPID add = 0x60030000;
}  // namespace command_bar_controls
namespace button {
inline constexpr DISPID caption = 0x60040003;
inline constexpr DISPID enabled = 0x6004000A;
inline constexpr DISPID onAction = 0x6004001A;
inline constexpr DISPID tag = 0x60040023;
inline constexpr DISPID visible = 0x60040029;
inline constexpr DISPID style = 0x6005000A;
}  // namespace button
// _CommandBarButtonEvents.Click (office2).
inline constexpr DISPID click = 1;
// AppEvents.WorkbookBeforeClose(Wb, Cancel), InvokeHelper 0x622 in the MFC wrapper of
// AppEvents generated from Excel's type library.
inline constexpr DISPID workbookBeforeClose = 0x622;

// IRibbonUI.InvalidateControl (Microsoft Learn, "IRibbonUI object (Office)"): this host's own
// number; the add-in reaches it by name.
inline constexpr DISPID invalidateControl = 2;

// The add-in instance's ProgId: this host's own number (the real AddIn object is reached
// late-bound by name only).
inline constexpr DISPID progId = 1;

}  // namespace kanvelion::com::ids
