#pragma once

// The host's identities the server uses, written once: interface identifiers of Excel and
// Office, and the dispatch identifiers of the host members called by number. This server's
// own identities come from its IDL (KanvelionV1_idl.h).

#include <windows.h>

#include <oaidl.h>

namespace kanvelion::win {

// Excel's _Worksheet and Range: what ActiveSheet and Selection must answer.
// (Excel type library, as generated in matthiasblaesing/COMTypelibraries.)
inline constexpr IID iidWorksheet = {
    0x000208D8, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID iidRange = {
    0x00020846, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Office's command-bar button events (Office type library, same source).
inline constexpr IID diidCommandBarButtonEvents = {
    0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Excel's AppEvents, the Application's source dispinterface (NetOffice's ExcelApi AppEvents,
// {00024413-0000-0000-C000-000000000046}).
inline constexpr IID diidAppEvents = {
    0x00024413, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Range members (and Border's LineStyle) called by dispatch identifier.
namespace dispid {
inline constexpr DISPID value = 6;
inline constexpr DISPID count = 118;
inline constexpr DISPID lineStyle = 119;
inline constexpr DISPID select = 235;
inline constexpr DISPID address = 236;
inline constexpr DISPID column = 240;
inline constexpr DISPID columns = 241;
inline constexpr DISPID offset = 254;
inline constexpr DISPID resize = 256;  // Range.Resize (COMTypelibraries, excel1 Range)
inline constexpr DISPID row = 257;
inline constexpr DISPID rows = 258;
inline constexpr DISPID activate = 304;
inline constexpr DISPID find = 398;
inline constexpr DISPID borders = 435;
inline constexpr DISPID numberFormatLocal = 1097;
// Range.NumberFormat (0xC1, get and put, in stevenlv1980/msofficetool
// source/xls_remove_dup/CRange.h, generated from Excel's type library).
inline constexpr DISPID numberFormat = 193;
// Application.Version, a text such as "16.0" (_Application::GetVersion, InvokeHelper
// 0x188, in the MFC wrappers generated from Excel's type library that many public
// repositories carry).
inline constexpr DISPID applicationVersion = 0x188;
// Application.Calculation (0x13C in the MFC wrappers generated from Excel's type library,
// e.g. stevenlv1980/msofficetool source/xls_remove_dup/CApplication.h).
inline constexpr DISPID applicationCalculation = 316;
// Application.Union (0x30B in the same MFC wrappers, _Application::Union).
inline constexpr DISPID applicationUnion = 0x30B;
// Application.Hwnd, Excel 2002 and later (0x79E in rbei-etas/busmaster
// Sources/Application/CExcApplication.h, generated from Excel's type library).
inline constexpr DISPID applicationHwnd = 1950;
// _CommandBarButtonEvents.Click
inline constexpr DISPID click = 1;
// AppEvents.WorkbookBeforeClose(Wb, Cancel) (0x622 in the MFC wrapper of AppEvents generated
// from Excel's type library).
inline constexpr DISPID workbookBeforeClose = 0x622;
}  // namespace dispid

}  // namespace kanvelion::win
