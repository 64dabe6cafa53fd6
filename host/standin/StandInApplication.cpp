/*
 * Answers calls on the application, its worksheets and charts, and the add-in and ribbon objects,
 * out of one shared HostState. A method that stands for a host call opens a Call with its name and
 * arguments, reads or changes the state, and finishes the Call with a result, with done or with
 * fail. Setters then report an event. Ranges, worksheets, windows and workbooks are handed out as
 * new small objects that share the host state and, where they need it, the sheet. Subscriptions to
 * a closing workbook are kept in the same state under an id.
 */
#include "host/standin/StandInApplication.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

#include "host/standin/StandInCommandBars.h"
#include "host/standin/StandInRange.h"
#include "host/standin/StandInWorkbooks.h"

namespace kanvelion::standin {

namespace {

const Area wholeSheet{1, 1, maxRows, maxColumns};

std::string describeObject(const HostObject& object) {
    return std::visit(
        [](const auto& held) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return "Nothing";
            else
                return describe(held);
        },
        object);
}

// Two areas that make one block together, the first one first; found among neighbours in
// column order and in row order, so that many areas cost no more than sorting them.
std::optional<std::pair<std::size_t, std::size_t>> joinablePair(const std::vector<Area>& areas) {
    std::vector<std::size_t> order(areas.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto byColumns = [&](std::size_t a, std::size_t b) {
        return std::tie(areas[a].left, areas[a].right, areas[a].top) <
               std::tie(areas[b].left, areas[b].right, areas[b].top);
    };
    auto byRows = [&](std::size_t a, std::size_t b) {
        return std::tie(areas[a].top, areas[a].bottom, areas[a].left) <
               std::tie(areas[b].top, areas[b].bottom, areas[b].left);
    };
    // Column order brings together areas stacked in the same columns, row order those side by side
    // in the same rows. For A1, A3, B1 the column order leaves A3 between the other two and finds
    // nothing; the row order A1, B1, A3 finds the pair (0, 2).
    auto neighboursJoined = [&](auto less) -> std::optional<std::pair<std::size_t, std::size_t>> {
        std::sort(order.begin(), order.end(), less);
        for (std::size_t i = 1; i < order.size(); ++i) {
            // The indexes are returned smaller first, whatever the sorted order was; unionOf
            // writes to the first and erases the second, so the first must not move.
            if (joined(areas[order[i - 1]], areas[order[i]]))
                return std::minmax(order[i - 1], order[i]);
        }
        return std::nullopt;
    };
    if (const auto pair = neighboursJoined(byColumns)) return pair;
    return neighboursJoined(byRows);
}

}  // namespace

std::string StandInChart::callName() const {
    return "Chart(" + toUtf8(sheet_->name()) + ")";
}

HostObject StandInApplication::activeSheetObject() {
    Call call(host_->calls, *this, "ActiveSheet");
    HostObject object;
    const std::shared_ptr<Sheet>& active = host_->activeSheetRef();
    if (active && active->isChart())
        object = std::make_shared<StandInChart>(active);
    else if (active)
        object = WorksheetRef(std::make_shared<StandInWorksheet>(host_, active));
    // The description is built only while calls are shown, since nothing else uses it.
    if (host_->calls.shown()) call.returnsDescribed(describeObject(object));
    return object;
}

HostObject StandInApplication::selectionObject() {
    Call call(host_->calls, *this, "Selection");
    HostObject object;
    // On a chart sheet the selection is given as the chart itself; with no active sheet the object
    // stays empty, which describeObject calls "Nothing".
    if (Sheet* sheet = host_->activeSheet(); sheet && sheet->isChart()) {
        object = std::make_shared<StandInChart>(host_->activeSheetRef());
    } else if (sheet) {
        object = RangeRef(std::make_shared<StandInRange>(host_, host_->activeSheetRef(),
                                                         sheet->selection, RangeView::Cells));
    }
    if (host_->calls.shown()) call.returnsDescribed(describeObject(object));
    return object;
}

// Opens no Call of its own, as activeSheetObject already does. A chart does not fit a WorksheetRef
// and raises a type mismatch, while no active sheet gives a null reference; selection() follows
// the same pattern.
WorksheetRef StandInApplication::activeSheet() {
    HostObject object = activeSheetObject();
    if (std::holds_alternative<ChartRef>(object)) runtime_error::throwTypeMismatch();
    auto* worksheet = std::get_if<WorksheetRef>(&object);
    return worksheet ? *worksheet : nullptr;
}

RangeRef StandInApplication::activeCell() {
    Call call(host_->calls, *this, "ActiveCell");
    RangeRef cell;
    // A chart sheet has no active cell to give, so the reference stays null, as it does without an
    // active sheet.
    if (Sheet* sheet = host_->activeSheet(); sheet && !sheet->isChart())
        cell = std::make_shared<StandInRange>(host_, host_->activeSheetRef(),
                                              areaOf(sheet->activeCell), RangeView::Cells);
    return call.returns(cell);
}

RangeRef StandInApplication::selection() {
    HostObject object = selectionObject();
    if (std::holds_alternative<ChartRef>(object)) runtime_error::throwTypeMismatch();
    auto* range = std::get_if<RangeRef>(&object);
    return range ? *range : nullptr;
}

void StandInApplication::putCursor(int32_t cursor) {
    Call call(host_->calls, *this, "Cursor", assigned(cursor));
    // The value is stored and the call finished before the event goes out; the other setters below
    // keep this order.
    host_->cursor = cursor;
    call.done();
    host_->event("cursor " + cursorName(cursor));
}

void StandInApplication::putScreenUpdating(bool on) {
    Call call(host_->calls, *this, "ScreenUpdating", assigned(on));
    host_->screenUpdating = on;
    call.done();
    host_->event(on ? "screen-updating on" : "screen-updating off");
}

void StandInApplication::putStatusBar(const std::u16string& text) {
    Call call(host_->calls, *this, "StatusBar", assigned(text));
    host_->statusBar = text;
    call.done();
    host_->event("status-bar " + quoted(text));
}

void StandInApplication::resetStatusBar() {
    static const bool off = false;
    Call call(host_->calls, *this, "StatusBar", assigned(off));
    // Emptying the optional text is not the same as putting an empty one: no text at all means the
    // host's default. The call is recorded as assigning False, which is how Excel's object model
    // gives the status bar back.
    host_->statusBar.reset();
    call.done();
    host_->event("status-bar default");
}

// Ranges on different sheets fail with 1004. A guess at the host: areas that make one block
// together become that block, as Union(Range("A1"), Range("A2")) reads "$A$1:$A$2".
RangeRef StandInApplication::unionOf(const std::vector<RangeRef>& ranges) {
    Call call(host_->calls, *this, "Union", [&ranges] {
        std::string text;
        for (const RangeRef& range : ranges) text += (text.empty() ? "" : ", ") + describe(range);
        return "(" + text + ")";
    });
    std::shared_ptr<Sheet> sheet;
    std::vector<Area> areas;
    for (const RangeRef& range : ranges) {
        const auto* ours = dynamic_cast<const StandInRange*>(range.get());
        // The lines after this use `ours` at once, so they count on call.fail not returning. A
        // range that is no StandInRange fails like one on another sheet.
        if (!ours || (sheet && ours->sheet() != sheet))
            call.fail(runtime_error::applicationDefined, runtime_error::applicationDefinedText);
        sheet = ours->sheet();
        areas.insert(areas.end(), ours->areas().begin(), ours->areas().end());
    }
    // An empty list passes through the loop above untouched and is stopped here, before the still
    // null `sheet` is used.
    if (ranges.size() < 2 || ranges.size() > xl::unionRanges)
        call.fail(runtime_error::applicationDefined, runtime_error::applicationDefinedText);
    // Each pass replaces two areas by one, so the loop ends. A1, A2 and B1:B2 become A1:A2 and
    // B1:B2, then A1:B2; a merged block can thus fit a neighbour that neither of its parts did.
    while (const auto pair = joinablePair(areas)) {
        // joinablePair tested the pair in sorted order and here it comes in index order, so joined
        // has to give a block for either order of its arguments.
        areas[pair->first] = *joined(areas[pair->first], areas[pair->second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(pair->second));
    }
    return call.returns(RangeRef(std::make_shared<StandInRange>(host_, sheet, std::move(areas))));
}

// A guess at the host: without an open workbook (also a hidden one) Calculation fails with
// 1004 both ways.
// Only the three modes can be put; anything else fails with 1004 as well.
int32_t StandInApplication::calculation() {
    Call call(host_->calls, *this, "Calculation");
    if (host_->sheets.empty() && host_->addedBooks.empty())
        call.fail(runtime_error::applicationDefined, runtime_error::applicationDefinedText);
    return call.returns(host_->calculation);
}

void StandInApplication::putCalculation(int32_t calculation) {
    Call call(host_->calls, *this, "Calculation", assigned(calculation));
    // Everything is tested before the mode is stored, so a refused value leaves the old mode in
    // place and reports no event.
    if ((host_->sheets.empty() && host_->addedBooks.empty()) ||
        (calculation != xl::calculationAutomatic && calculation != xl::calculationManual &&
         calculation != xl::calculationSemiautomatic))
        call.fail(runtime_error::applicationDefined, runtime_error::applicationDefinedText);
    host_->calculation = calculation;
    call.done();
    host_->event("calculation " + calculationName(calculation));
}

bool StandInApplication::escapePressed() {
    // Reading the flag also clears it, so one pending press is reported once. No Call is opened
    // for it.
    return std::exchange(host_->escapePending, false);
}

CommandBarsRef StandInApplication::commandBars() {
    Call call(host_->calls, *this, "CommandBars");
    return call.returns(CommandBarsRef(std::make_shared<StandInCommandBars>(host_)));
}

namespace {

// Ends a WorkbookBeforeClose subscription; the host may already be gone.
class BookClosingSubscription : public Subscription {
public:
    BookClosingSubscription(std::weak_ptr<HostState> host, int id)
        : host_(std::move(host)), id_(id) {}
    ~BookClosingSubscription() override {
        // The weak pointer keeps a subscription from holding the host state alive. The entry is
        // found by id because its place in the list shifts when earlier ones are removed.
        if (auto host = host_.lock())
            std::erase_if(host->bookClosingSubscribers,
                          [this](const auto& subscriber) { return subscriber.id == id_; });
    }

private:
    std::weak_ptr<HostState> host_;
    int id_;
};

}  // namespace

// An event subscription is no call of the host's (through COM it is a connection point's
// Advise).
std::unique_ptr<Subscription> StandInApplication::subscribeWorkbookBeforeClose(
    std::function<void(const WorkbookRef&)> handler) {
    // The subscription lasts as long as the returned object, so a caller that drops the result is
    // unsubscribed at once. The handler sits in a shared_ptr, so whoever copies that pointer can
    // keep the handler alive after its entry is erased.
    const int id = host_->nextBookClosingId++;
    host_->bookClosingSubscribers.push_back(
        {id, std::make_shared<std::function<void(const WorkbookRef&)>>(std::move(handler))});
    return std::make_unique<BookClosingSubscription>(host_, id);
}

std::u16string StandInApplication::version() {
    Call call(host_->calls, *this, "Version");
    return call.returns(host_->version);
}

WorkbooksRef StandInApplication::workbooks() {
    Call call(host_->calls, *this, "Workbooks");
    return call.returns(WorkbooksRef(std::make_shared<StandInWorkbooks>(host_)));
}

WindowRef StandInApplication::activeWindow() {
    Call call(host_->calls, *this, "ActiveWindow");
    WindowRef window;
    // The active added book comes first; otherwise the host's own sheets get a window with a null
    // book. With neither, the result is a null reference.
    if (host_->activeBook)
        window = std::make_shared<StandInWindow>(host_, host_->activeBook);
    else if (!host_->sheets.empty())
        window = std::make_shared<StandInWindow>(host_, nullptr);
    return call.returns(window);
}

std::string StandInWorksheet::callName() const {
    return "Worksheet(" + toUtf8(host_->sheetLabel(*sheet_)) + ")";
}

std::u16string StandInWorksheet::name() {
    Call call(host_->calls, *this, "Name");
    return call.returns(sheet_->name());
}

// A sheet of no open workbook fails as a reference to a deleted object does (a guess at
// the host's error).
WorkbookRef StandInWorksheet::parent() {
    Call call(host_->calls, *this, "Parent");
    const std::optional<std::u16string> book = host_->bookOf(*sheet_);
    if (!book) call.fail(runtime_error::automationError, runtime_error::automationErrorText);
    std::shared_ptr<AddedBook> added;
    // `added` stays null when the sheet belongs to none of the added books, and StandInWorkbook is
    // then made without one, much as activeWindow does for the host's own sheets.
    for (const auto& candidate : host_->addedBooks)
        if (candidate->sheet == sheet_) added = candidate;
    return call.returns(WorkbookRef(std::make_shared<StandInWorkbook>(host_, added)));
}

// Cells, Rows and Columns cover the same whole-sheet area and differ only in the RangeView they
// pass on. The area is just its four corner numbers, so its size costs nothing here.
RangeRef StandInWorksheet::cells() {
    Call call(host_->calls, *this, "Cells");
    return call.returns(
        RangeRef(std::make_shared<StandInRange>(host_, sheet_, wholeSheet, RangeView::Cells)));
}

RangeRef StandInWorksheet::rows() {
    Call call(host_->calls, *this, "Rows");
    return call.returns(
        RangeRef(std::make_shared<StandInRange>(host_, sheet_, wholeSheet, RangeView::Rows)));
}

RangeRef StandInWorksheet::columns() {
    Call call(host_->calls, *this, "Columns");
    return call.returns(
        RangeRef(std::make_shared<StandInRange>(host_, sheet_, wholeSheet, RangeView::Columns)));
}

// A guess at the host: its used range only grows while cells are filled and may stay
// larger after they are cleared; the stand-in's is always the smallest block holding what
// its cells hold now, and A1 on an empty sheet, as the host answers there.
RangeRef StandInWorksheet::usedRange() {
    Call call(host_->calls, *this, "UsedRange");
    // usedArea gives nothing for a sheet without cells or line blocks, and A1 takes its place, so
    // the range has an area in either case.
    const Area used = sheet_->usedArea().value_or(Area{1, 1, 1, 1});
    return call.returns(
        RangeRef(std::make_shared<StandInRange>(host_, sheet_, used, RangeView::Cells)));
}

// The host takes an address of at most 255 characters (a guess from public write-ups: a
// longer one fails with 1004); every area must be a reference on the sheet.
RangeRef StandInWorksheet::range(const std::u16string& address) {
    Call call(host_->calls, *this, "Range", passed(address));
    constexpr std::size_t longestAddress = 255;
    // The length is tested before parsing: 255 UTF-16 units are still read, 256 are not. Too long
    // and malformed both end as an empty optional and so share one error. "2:3,5:5" gives two
    // areas, rows 2 to 3 and row 5, each over all columns.
    const auto areas = address.size() > longestAddress ? std::nullopt : parseAreas(address);
    if (!areas) call.fail(runtime_error::applicationDefined, runtime_error::applicationDefinedText);
    return call.returns(RangeRef(std::make_shared<StandInRange>(host_, sheet_, *areas)));
}

std::u16string StandInAddIn::progId() {
    Call call(host_->calls, *this, "ProgId");
    return call.returns(progId_);
}

std::u16string StandInRibbonControl::id() {
    Call call(host_->calls, *this, "Id");
    return call.returns(id_);
}

void StandInRibbonUI::invalidateControl(const std::u16string& id) {
    Call call(host_->calls, *this, "InvalidateControl", passed(id));
    // The ribbon is told while the call is still open; the event follows once it is done.
    ribbon_.invalidate(id);
    call.done();
    host_->event("ribbon invalidate " + toUtf8(id));
}

}  // namespace kanvelion::standin
