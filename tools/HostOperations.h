#pragma once

// The host's automation members that the add-in calls, as pure interfaces. Every call may
// fail with HostError carrying the host's number and description. A reference is a
// counted handle; setting it to nullptr releases it ("Nothing").

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CellValue.h"
#include "ValueBlock.h"

namespace kanvelion {

class Application;
class Workbooks;
class Workbook;
class Sheets;
class Window;
class Worksheet;
class Range;
class Borders;
class Border;
class CommandBars;
class CommandBar;
class CommandBarControls;
class CommandBarButton;
class AddInInstance;
class RibbonControl;
class RibbonUI;

using ApplicationRef = std::shared_ptr<Application>;
using WorkbooksRef = std::shared_ptr<Workbooks>;
using WorkbookRef = std::shared_ptr<Workbook>;
using SheetsRef = std::shared_ptr<Sheets>;
using WindowRef = std::shared_ptr<Window>;
using WorksheetRef = std::shared_ptr<Worksheet>;
using RangeRef = std::shared_ptr<Range>;
using BordersRef = std::shared_ptr<Borders>;
using BorderRef = std::shared_ptr<Border>;
using CommandBarsRef = std::shared_ptr<CommandBars>;
using CommandBarRef = std::shared_ptr<CommandBar>;
using CommandBarControlsRef = std::shared_ptr<CommandBarControls>;
using CommandBarButtonRef = std::shared_ptr<CommandBarButton>;
using AddInInstanceRef = std::shared_ptr<AddInInstance>;
using RibbonControlRef = std::shared_ptr<RibbonControl>;
using RibbonUIRef = std::shared_ptr<RibbonUI>;

// Host constants the add-in passes.
namespace xl {
inline constexpr int32_t cursorWait = 2;
inline constexpr int32_t cursorDefault = -4143;
inline constexpr int32_t next = 1;
inline constexpr int32_t previous = 2;
inline constexpr int32_t whole = 1;
inline constexpr int32_t part = 2;
inline constexpr int32_t continuous = 1;
inline constexpr int32_t lineStyleNone = -4142;
inline constexpr int32_t edgeLeft = 7;
inline constexpr int32_t edgeTop = 8;
inline constexpr int32_t edgeBottom = 9;
inline constexpr int32_t edgeRight = 10;
// XlBordersIndex: the verticals between a block's columns, the horizontals between its rows
// (matthiasblaesing/COMTypelibraries, excel1 XlBordersIndex; Microsoft Learn, XlBordersIndex
// enumeration).
inline constexpr int32_t insideVertical = 11;
inline constexpr int32_t insideHorizontal = 12;
// Application.Union takes Arg1 to Arg30 (the MFC wrappers generated from Excel's type
// library, e.g. CApplication::Union).
inline constexpr std::size_t unionRanges = 30;
// XlFindLookIn and XlSearchOrder, for Find's LookIn and SearchOrder.
inline constexpr int32_t values = -4163;
inline constexpr int32_t formulas = -4123;
inline constexpr int32_t byRows = 1;
inline constexpr int32_t byColumns = 2;
// XlCalculation, Application.Calculation.
inline constexpr int32_t calculationAutomatic = -4105;
inline constexpr int32_t calculationManual = -4135;
inline constexpr int32_t calculationSemiautomatic = 2;
// XlWBATemplate, Workbooks.Add(Template): a workbook of one worksheet (Microsoft Learn,
// XlWBATemplate enumeration).
inline constexpr int32_t wbaWorksheet = -4167;
}  // namespace xl

namespace mso {
inline constexpr int32_t controlButton = 1;
inline constexpr int32_t buttonCaption = 2;
}  // namespace mso

// Ends an event subscription when destroyed.
class Subscription {
public:
    virtual ~Subscription() = default;
};

class Application {
public:
    virtual ~Application() = default;
    // ActiveSheet converted to a worksheet: nullptr when no sheet is active; fails with a
    // type mismatch (13) when the active sheet is not a worksheet.
    virtual WorksheetRef activeSheet() = 0;
    virtual RangeRef activeCell() = 0;  // nullptr when there is none
    // Selection as a range: nullptr when nothing is selected; fails with a type mismatch
    // when the selection is not a range.
    virtual RangeRef selection() = 0;
    virtual void putCursor(int32_t cursor) = 0;
    virtual void putScreenUpdating(bool on) = 0;
    // StatusBar = text; resetStatusBar puts False, which hands the bar back to the host.
    virtual void putStatusBar(const std::u16string& text) = 0;
    virtual void resetStatusBar() = 0;
    // Calculation: xl::calculationAutomatic, xl::calculationManual or
    // xl::calculationSemiautomatic.
    virtual int32_t calculation() = 0;
    virtual void putCalculation(int32_t calculation) = 0;
    virtual CommandBarsRef commandBars() = 0;
    virtual WorkbooksRef workbooks() = 0;
    virtual WindowRef activeWindow() = 0;  // ActiveWindow: nullptr when none
    // Union: one range of the areas of the ranges given, 2 to xl::unionRanges of them, all
    // on one sheet.
    virtual RangeRef unionOf(const std::vector<RangeRef>& ranges) = 0;
    // Version: "9.0" for Excel 2000 up to "16.0" for Excel 2016 and later.
    virtual std::u16string version() = 0;
    // Delivers the WorkbookBeforeClose event, with the workbook about to close, to handler
    // until the subscription is destroyed. The close may yet be cancelled.
    virtual std::unique_ptr<Subscription> subscribeWorkbookBeforeClose(
        std::function<void(const WorkbookRef&)> handler) = 0;
    // No host member: whether the user pressed Esc since the last look, taken from the
    // keyboard of the host's user-interface thread. Makes no call of the host.
    virtual bool escapePressed() = 0;
};

class Workbooks {
public:
    virtual ~Workbooks() = default;
    virtual int32_t count() = 0;
    virtual WorkbookRef item(int32_t index) = 0;  // default member, from 1
    // Add(Template:=xl::wbaWorksheet): a new workbook of one worksheet, made active.
    virtual WorkbookRef add() = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual std::u16string name() = 0;
    virtual SheetsRef worksheets() = 0;
    virtual void activate() = 0;
    // Close(SaveChanges:=False): closed without saving and without asking.
    virtual void closeUnsaved() = 0;
    // Saved = True: as if nothing changed since it was saved, so that closing it, or Excel,
    // asks nothing.
    virtual void markSaved() = 0;
};

// A workbook's Worksheets.
class Sheets {
public:
    virtual ~Sheets() = default;
    virtual int32_t count() = 0;
    virtual WorksheetRef item(int32_t index) = 0;  // default member, from 1
};

class Window {
public:
    virtual ~Window() = default;
    virtual void putVisible(bool visible) = 0;
};

class Worksheet {
public:
    virtual ~Worksheet() = default;
    virtual std::u16string name() = 0;
    virtual WorkbookRef parent() = 0;  // Parent: the workbook that holds the sheet
    virtual RangeRef cells() = 0;      // all cells; item(row, column) gives one
    virtual RangeRef rows() = 0;       // all rows; item(n) gives one whole row
    virtual RangeRef columns() = 0;    // all columns; item(n) gives one whole column
    // UsedRange: a block that holds every cell with something in it; it may be larger.
    virtual RangeRef usedRange() = 0;
    // Range(Cell1) with an A1 address without sheet name, which may name several areas
    // ("2:3,5:5", "B2:D2,B7:D7"); the host refuses an address of more than 255 characters.
    virtual RangeRef range(const std::u16string& address) = 0;
};

class Range {
public:
    virtual ~Range() = default;
    virtual CellValue value() = 0;                          // Value get, of one cell
    virtual void putValue(const std::u16string& text) = 0;  // Value put, as typed input
    // Value get of the whole block in one call (a one-cell range gives a 1 x 1 block).
    virtual ValueBlock values() = 0;
    // Value put of the whole block in one call; the block has the range's size, and each
    // text is read as typed input, as putValue reads it.
    virtual void putValues(const ValueBlock& block) = 0;
    // HasFormula: true when every cell holds a formula, false when none does, nullopt
    // (Null) when some do.
    virtual std::optional<bool> hasFormula() = 0;
    virtual WorksheetRef worksheet() = 0;  // Worksheet: the sheet the range is on
    virtual RangeRef entireRow() = 0;      // EntireRow
    virtual RangeRef entireColumn() = 0;   // EntireColumn
    virtual int32_t count() = 0;           // Count
    virtual void select() = 0;             // Select
    virtual std::u16string address() = 0;  // Address(): "$A$5"
    virtual int32_t column() = 0;          // first column, from 1
    virtual int32_t row() = 0;             // first row, from 1
    virtual RangeRef columns() = 0;        // column collection
    virtual RangeRef rows() = 0;           // row collection
    virtual RangeRef offset(int32_t rowOffset, int32_t columnOffset) = 0;
    // Resize(RowSize, ColumnSize): the block of that size from the top-left cell.
    virtual RangeRef resize(int32_t rowSize, int32_t columnSize) = 0;
    virtual void activate() = 0;
    // Find(What, After:=, SearchDirection:=, LookAt:=); nullptr when nothing is found.
    virtual RangeRef find(const CellValue& what, const RangeRef& after, int32_t searchDirection,
                          int32_t lookAt) = 0;
    // Find(What, After:=, LookIn:=, SearchOrder:=, SearchDirection:=), LookAt and MatchByte
    // left as the host keeps them: with What "*", LookIn xl::formulas and xl::previous the
    // last cell that holds a value or formula, in one call. nullptr when nothing is found.
    virtual RangeRef findIn(const CellValue& what, const RangeRef& after, int32_t lookIn,
                            int32_t searchOrder, int32_t searchDirection) = 0;
    virtual BordersRef borders() = 0;
    virtual void putNumberFormatLocal(const std::u16string& format) = 0;
    // NumberFormat, the format code in English ("General", "@", "#,##0"): the one of every
    // cell of the range, nullopt (Null) when they have several.
    virtual std::optional<std::u16string> numberFormat() = 0;
    virtual void putNumberFormat(const std::u16string& format) = 0;
    virtual void deleteCells() = 0;  // Delete
    // Insert, Shift left out: whole rows (columns) go in above (left of) each area, as if
    // inserted one area at a time from the last.
    virtual void insert() = 0;
    // Copy(Destination): values, formulas, number formats and lines to the block of the
    // same size at the destination's top-left cell; whole rows (columns) with their heights
    // (widths).
    virtual void copyTo(const RangeRef& destination) = 0;
    // Formula of the whole block in one call: a formula's text, a constant as it is.
    virtual ValueBlock formulas() = 0;
    // Formula put of a block of the range's size, each text read as typed input.
    virtual void putFormulas(const ValueBlock& block) = 0;
    virtual RangeRef item(int32_t index) = 0;                // default member, one index
    virtual RangeRef item(int32_t row, int32_t column) = 0;  // default member, (row, column)
};

class Borders {
public:
    virtual ~Borders() = default;
    virtual BorderRef item(int32_t edge) = 0;  // default member
};

class Border {
public:
    virtual ~Border() = default;
    virtual void putLineStyle(int32_t style) = 0;
};

class CommandBars {
public:
    virtual ~CommandBars() = default;
    virtual std::vector<CommandBarRef> all() = 0;  // For Each over the bars
    virtual CommandBarRef item(
        const std::u16string& name) = 0;  // default member; fails when missing
    virtual CommandBarRef add(
        const std::u16string& name) = 0;  // Add(Name), other arguments omitted
};

class CommandBar {
public:
    virtual ~CommandBar() = default;
    virtual std::u16string name() = 0;
    virtual void putVisible(bool visible) = 0;
    virtual void deleteBar() = 0;  // Delete
    virtual CommandBarControlsRef controls() = 0;
    // FindControl(Type:=type, Tag:=tag); nullptr when no such control.
    virtual CommandBarButtonRef findControl(int32_t type, const std::u16string& tag) = 0;
};

class CommandBarControls {
public:
    virtual ~CommandBarControls() = default;
    virtual CommandBarButtonRef add(int32_t type) = 0;  // Add(Type), other arguments omitted
};

class CommandBarButton {
public:
    virtual ~CommandBarButton() = default;
    virtual void putTag(const std::u16string& tag) = 0;
    virtual void putEnabled(bool enabled) = 0;
    virtual void putCaption(const std::u16string& caption) = 0;
    virtual void putStyle(int32_t style) = 0;
    virtual void putOnAction(const std::u16string& action) = 0;
    virtual void putVisible(bool visible) = 0;
    // Delivers the button's Click to handler until the subscription is destroyed.
    virtual std::unique_ptr<Subscription> subscribeClick(std::function<void()> handler) = 0;
};

class AddInInstance {
public:
    virtual ~AddInInstance() = default;
    virtual std::u16string progId() = 0;
};

// The ribbon control that Office passes to a callback (IRibbonControl).
class RibbonControl {
public:
    virtual ~RibbonControl() = default;
    virtual std::u16string id() = 0;  // the id given in the markup
};

// The ribbon as Office hands it to the onLoad callback (IRibbonUI).
class RibbonUI {
public:
    virtual ~RibbonUI() = default;
    // InvalidateControl: Office asks the control's callbacks again.
    virtual void invalidateControl(const std::u16string& id) = 0;
};

}  // namespace kanvelion
