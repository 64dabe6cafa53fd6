#include "PublicProc.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "A1Address.h"
#include "DuplicateRemoval.h"
#include "DuplicateSearch.h"
#include "GroupBorders.h"
#include "HostError.h"
#include "RuntimeErrors.h"
#include "SheetLine.h"
#include "SplitWrite.h"
#include "StringSplit.h"

namespace kanvelion {

namespace {

const std::u16string projectTitle = u"KanvelionV1Project";

int32_t sheetSize(Worksheet& sheet, bool rows) {
    return deref(rows ? sheet.rows() : sheet.columns()).count();
}

// Where a cell-by-cell walk would have gone on past the sheet's edge, the host refuses the
// first offset beyond it; so it must here, with the host's own error. `start` is the anchor's
// row (column), `farthest` the greatest offset the walk reaches.
void offsetPastEdge(Range& anchor, int32_t size, bool rows, int32_t start, int32_t farthest) {
    if (int64_t{start} + farthest <= size) return;
    const int32_t beyond = size - start + 1;
    rows ? anchor.offset(beyond, 0) : anchor.offset(0, beyond);
}

// The rows [first, first + count) of a block.
ValueBlock rowsOf(const ValueBlock& block, int32_t first, int32_t count) {
    ValueBlock rows(count, block.columns());
    for (int32_t r = 0; r < count; ++r) {
        for (int32_t k = 0; k < block.columns(); ++k) rows.at(r, k) = block.at(first + r, k);
    }
    return rows;
}

void ruleBlock(Worksheet& sheet, const std::u16string& address, int32_t edge) {
    const RangeRef block = sheet.range(address);
    deref(deref(deref(block).borders()).item(edge)).putLineStyle(xl::continuous);
}

// One range of the areas of `addresses`, at most xl::unionRanges of them: joined by Union
// when there are several.
RangeRef joinedRange(Application& application, Worksheet& sheet,
                     std::span<const std::u16string> addresses) {
    std::vector<RangeRef> ranges;
    for (const std::u16string& address : addresses) ranges.push_back(sheet.range(address));
    return ranges.size() == 1 ? ranges.front() : application.unionOf(ranges);
}

// Rules `edge` on every block: their addresses go into ranges of at most 255 characters,
// and up to xl::unionRanges of those into one range through Union, ruled at once.
void ruleBlocks(Application& application, Worksheet& sheet, const std::vector<CellBlock>& blocks,
                int32_t edge) {
    std::vector<std::u16string> areas;
    for (const CellBlock& block : blocks) areas.push_back(blockAddress(block));
    const std::vector<std::u16string> addresses = packAreas(areas);
    for (std::size_t first = 0; first < addresses.size(); first += xl::unionRanges) {
        const std::size_t count = std::min(addresses.size() - first, xl::unionRanges);
        const RangeRef lines =
            joinedRange(application, sheet, std::span(addresses).subspan(first, count));
        deref(deref(deref(lines).borders()).item(edge)).putLineStyle(xl::continuous);
    }
}

}  // namespace

template <class Body>
void PublicProc::toolFrame(const char16_t* title, Body&& body) {
    std::optional<HostError> failure;
    ToolRun run(pubApplication);
    try {
        body(run);
    } catch (...) {
        failure = currentFailure();
    }
    // What the run left, also after a failure: a run whose end cannot be read is not kept.
    try {
        undo_.seal();
    } catch (...) {
        if (!failure) failure = currentFailure();
        try {
            undo_.drop();
        } catch (...) {
        }
    }
    if (!failure) {
        run.ended();
        return;
    }
    const std::u16string notRestored = run.restore();
    showErrorBox(*failure, title, notRestored);
}

void PublicProc::endRun(ToolRun& run) {
    if (run.finish()) message(u"処理を中断しました。");
}

Application& PublicProc::application() {
    return deref(pubApplication);
}

void PublicProc::startUndo(const WorksheetRef& sheet) {
    if (keepRuns_) undo_.start(application(), sheet);
}

void PublicProc::releaseToolReferences() {
    pubActiveSheet = nullptr;
    pubActiveCell = nullptr;
    pubSelection = nullptr;
    pubBaseCell = nullptr;
    pubOtherCell = nullptr;
}

void PublicProc::showErrorBox(const HostError& error, const std::u16string& title,
                              const std::u16string& notRestored) {
    const HostError shown = runtimeError(error);
    const std::string number = std::to_string(shown.number());
    std::u16string text =
        u"エラー " + std::u16string(number.begin(), number.end()) + u": " + shown.description();
    if (!notRestored.empty()) text += u"\n" + notRestored;
    ui_.messageBox(text, title, MessageButtons::Ok, MessageIcon::Critical);
}

MessageAnswer PublicProc::message(const std::u16string& text, MessageButtons buttons) {
    return ui_.messageBox(text, projectTitle, buttons, MessageIcon::None);
}

bool PublicProc::fPublicCheck1() {
    bool stop = false;
    try {
        pubActiveSheet = application().activeSheet();
        if (!pubActiveSheet) {
            message(u"シートをアクティブにして実行して下さい");
            stop = true;
        }
    } catch (...) {
        showErrorBox(currentFailure(), u"PublicProc.fPublicCheck1");
    }
    return stop;
}

LineKind PublicProc::fPublicCheck2() {
    LineKind kind = LineKind::NotUsable;
    try {
        auto columnCount = [&] { return deref(deref(pubSelection).columns()).count(); };
        auto rowCount = [&] { return deref(deref(pubSelection).rows()).count(); };
        // Both counts are read for each test, as the runtime's And evaluates both sides.
        const bool manyColumns = columnCount() >= 2;
        const bool manyRows = rowCount() >= 2;
        if (manyColumns && manyRows) {
            message(u"単一の列又は行を選択して実行して下さい");
            return kind;
        }
        const bool oneColumn = columnCount() == 1;
        const bool oneRow = rowCount() == 1;
        if (oneColumn && oneRow) {
            message(u"複数行又は複数列を選択して実行して下さい");
            return kind;
        }
        kind = columnCount() == 1 ? LineKind::Column : LineKind::Row;
    } catch (...) {
        showErrorBox(currentFailure(), u"PublicProc.fPublicCheck2");
    }
    return kind;
}

// Stops at each cell, from the active cell on, that equals the next one. Nothing changes, so
// the values read up front are those a walk cell by cell would meet.
void PublicProc::sSearch1() {
    toolFrame(u"PublicProc.sSearch1", [&](ToolRun& run) {
        if (fPublicCheck1()) return;
        pubActiveCell = application().activeCell();
        pubSelection = application().selection();
        RangeRef anchor = pubActiveCell;

        const LineKind kind = fPublicCheck2();
        if (kind != LineKind::NotUsable) {
            const bool column = kind == LineKind::Column;
            run.waitCursor();
            Range& selection = deref(pubSelection);
            const int32_t cellCount =
                column ? deref(selection.rows()).count() : deref(selection.columns()).count();
            const WorksheetRef sheet = selection.worksheet();
            const int32_t start = column ? deref(anchor).row() : deref(anchor).column();
            const int32_t fixed = column ? deref(anchor).column() : deref(anchor).row();
            const int32_t size = sheetSize(deref(sheet), column);
            const int32_t pairCount = std::max(cellCount - 1, 0);
            const int32_t onSheet = std::min(cellCount, size - start + 1);
            SheetLine line(deref(sheet), column, fixed, start, onSheet);
            // Pairs before the first filled cell cannot stop, nor those after the last one.
            const std::optional<DataExtent> extent =
                pairCount > 0 ? line.dataExtent() : std::nullopt;
            bool stopped = false;
            if (extent) {
                const int32_t first = std::max(extent->first - 1, 0);
                const int32_t last = std::min(extent->last, pairCount - 1);
                run.startCells(u"重複検索", int64_t{last} - first + 2);
                for (int32_t from = first; from <= last && !stopped; from += chunkCells) {
                    const int32_t pairs = std::min(chunkCells, last - from + 1);
                    run.nextChunk(pairs);
                    const bool pastEdge = from + pairs >= onSheet;
                    const std::vector<CellValue> values =
                        line.values(from, pairs + (pastEdge ? 0 : 1));
                    if (!run.goOn()) break;
                    const DuplicateSearch search(values, pastEdge);
                    for (const int32_t stop : search.stops()) {
                        deref(line.cells(from + stop, 1)).select();
                        run.asking(stop + 1);
                        run.defaultCursor();
                        stopped = message(u"データが重複してます。続きを検索しますか？",
                                          MessageButtons::OkCancel) == MessageAnswer::Cancel;
                        if (stopped) break;
                        run.waitCursor();
                    }
                    if (stopped || !search.failedPair()) continue;
                    if (search.failure()) std::rethrow_exception(search.failure());
                    const int32_t beyond = from + *search.failedPair() + 1;
                    column ? deref(anchor).offset(beyond, 0) : deref(anchor).offset(0, beyond);
                }
            }
            if (!stopped && !run.cancelled())
                offsetPastEdge(deref(anchor), size, column, start, cellCount - 1);
            run.defaultCursor();
            endRun(run);
        }
        anchor = nullptr;
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

// Deletes every row (column) whose cell is filled and equals the last cell kept above it.
// A chunk whose cells hold no formula goes by its values read at once, its runs of rows
// deleted together with calculation manual; one that may hold a formula goes by the block as
// well, each formula's value read again after the deletions before its look, with calculation
// as the user has it.
void PublicProc::sOmmit1() {
    toolFrame(u"PublicProc.sOmmit1", [&](ToolRun& run) {
        if (fPublicCheck1()) return;
        pubSelection = application().selection();

        const LineKind kind = fPublicCheck2();
        if (kind != LineKind::NotUsable) {
            const bool column = kind == LineKind::Column;
            Range& selection = deref(pubSelection);
            run.screenUpdating(false);
            run.waitCursor();
            const int32_t upper = column ? selection.row() : selection.column();
            const int32_t fixed = column ? selection.column() : selection.row();
            const int32_t cellCount =
                column ? deref(selection.rows()).count() : deref(selection.columns()).count();
            // The sheet of the sheet check: a failed check leaves it Nothing, and the tool
            // fails here, after switching screen updating and the cursor.
            Worksheet& sheet = deref(pubActiveSheet);
            SheetLine line(sheet, column, fixed, upper, cellCount);
            const std::optional<DataExtent> extent =
                cellCount > 1 ? line.dataExtent() : std::nullopt;
            if (extent) {
                // Before the first filled cell every step only moves on; the empty cell just
                // before it is still the kept cell it is compared with.
                int32_t base = std::max(extent->first - 1, 0);
                int32_t end = std::min(extent->last, cellCount - 1);
                startUndo(pubActiveSheet);
                const int32_t first = line.onSheet(base);
                const int32_t last = line.onSheet(end);
                undo_.keepLines(column, first, last);
                undo_.leaveBlock(column ? CellBlock{first, fixed, last, fixed}
                                        : CellBlock{fixed, first, fixed, last},
                                 false);
                run.startCells(u"重複排除", int64_t{end} - base + 1);
                while (base < end && !run.cancelled()) {
                    const int32_t count = std::min(chunkCells, end - base);
                    if (line.mayHoldFormula(base, count + 1)) {
                        run.nextChunk(count);
                        run.userCalculation();
                        const int32_t deleted = ommitWithFormulas(run, sheet, line, base, count);
                        base += count - deleted;
                        end -= deleted;
                        continue;
                    }
                    run.nextChunk(count);
                    const std::vector<CellValue> values = line.values(base, count + 1);
                    if (!run.goOn()) break;
                    const DuplicateRemoval removal(values);
                    if (!removal.runs().empty()) run.manualCalculation();
                    deleteRuns(sheet, column, removal.runs(), line.onSheet(base));
                    if (removal.failure()) std::rethrow_exception(removal.failure());
                    base += count - removal.deleted();
                    end -= removal.deleted();
                }
            }
            run.defaultCursor();
            run.screenUpdating(true);
            endRun(run);
        }
        pubBaseCell = nullptr;
        pubOtherCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

void PublicProc::deleteRuns(Worksheet& sheet, bool rows,
                            const std::vector<DuplicateRemoval::Run>& runs, int32_t firstLine) {
    int32_t goneBefore = 0;  // lines the Deletes before this one took
    auto next = runs.begin();
    for (const std::vector<std::u16string>& addresses :
         DuplicateRemoval::deletesOf(runs, rows, firstLine, xl::unionRanges)) {
        deref(joinedRange(application(), sheet, addresses)).deleteCells();
        // The Delete's areas, in the numbering before it.
        std::vector<LineSpan> spans;
        auto areas = std::ssize(addresses);
        for (const std::u16string& address : addresses)
            areas += std::count(address.begin(), address.end(), u',');
        for (; areas > 0; --areas, ++next)
            spans.push_back({firstLine + next->first - goneBefore, next->count});
        undo_.deleted(spans);
        for (const LineSpan& span : spans) goneBefore += span.count;
    }
}

int32_t PublicProc::ommitWithFormulas(ToolRun& run, Worksheet& sheet, SheetLine& line, int32_t base,
                                      int32_t count) {
    std::vector<CellValue> values = line.values(base, count + 1);
    if (!run.goOn()) return 0;
    const std::vector<bool> formula = line.formulaCells(base, count + 1);
    // A value is the sheet's as it is when it is a constant's or was read since the last
    // Delete.
    int32_t sheetState = 0;  // Deletes made
    std::vector<int32_t> readIn(values.size(), 0);
    auto current = [&](int32_t at) {
        return !formula[std::size_t(at)] || readIn[std::size_t(at)] == sheetState;
    };
    std::vector<DuplicateRemoval::Run> pending;  // removals not deleted yet
    int32_t applied = 0;                         // lines deleted
    int32_t removed = 0;                         // lines deleted or pending
    int32_t kept = 0;
    auto apply = [&] {
        if (pending.empty()) return;
        deleteRuns(sheet, line.column(), pending, line.onSheet(base) - applied);
        for (const DuplicateRemoval::Run& gone : pending) applied += gone.count;
        pending.clear();
        ++sheetState;
    };
    // The look of the walk: both sides are looked at, as the runtime's And evaluates both.
    auto goes = [&](int32_t keptAt, int32_t lower) {
        const bool filled = textLength(values[std::size_t(lower)]) != 0;
        return valuesEqual(values[std::size_t(keptAt)], values[std::size_t(lower)]) && filled;
    };
    // The first position from `lower` on that the values known would remove.
    auto foreseen = [&](int32_t lower) {
        for (int32_t keptAt = kept; lower < count; keptAt = lower++) {
            try {
                if (goes(keptAt, lower)) return lower;
            } catch (...) {
                return lower;
            }
        }
        return count;
    };
    std::exception_ptr failure;
    for (int32_t lower = 1; lower <= count; ++lower) {
        if (formula[std::size_t(kept)] || formula[std::size_t(lower)]) {
            apply();
            if (!current(kept) || !current(lower)) {
                // The lines between the kept cell and `lower` are gone: they lie together,
                // and so do those up to the next removal foreseen.
                const int32_t last = foreseen(lower);
                const std::vector<CellValue> now =
                    line.values(base + lower - 1 - applied, last - lower + 2);
                values[std::size_t(kept)] = now.front();
                readIn[std::size_t(kept)] = sheetState;
                for (int32_t at = lower; at <= last; ++at) {
                    values[std::size_t(at)] = now[std::size_t(at) - std::size_t(lower) + 1];
                    readIn[std::size_t(at)] = sheetState;
                }
            }
        }
        bool goesNow = false;
        try {
            goesNow = goes(kept, lower);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        if (!goesNow) {
            kept = lower;
            continue;
        }
        if (!pending.empty() && pending.back().first + pending.back().count == lower)
            ++pending.back().count;
        else
            pending.push_back({lower, 1});
        ++removed;
    }
    apply();
    if (failure) std::rethrow_exception(failure);
    return removed;
}

// Rules the block from the active cell: the verticals of the whole block at once, the top
// lines grouped by the column where they start, the bottom line once. Lines change no
// value, so the values read up front are those a walk cell by cell would meet.
void PublicProc::sBLKLine() {
    toolFrame(u"PublicProc.sBLKLine", [&](ToolRun& run) {
        if (fPublicCheck1()) return;
        pubSelection = application().selection();
        pubActiveCell = application().activeCell();

        Range& selection = deref(pubSelection);
        const WorksheetRef sheetRef = selection.worksheet();
        Worksheet& sheet = deref(sheetRef);
        const int32_t rowCount = deref(selection.rows()).count();
        // The block's rows and columns on the sheet. A block that runs past the sheet's right
        // edge fails in its first row, one that runs past the bottom after its last row on
        // the sheet.
        const int32_t columnCount = deref(selection.columns()).count();
        Range& anchor = deref(pubActiveCell);
        const int32_t top = anchor.row();
        const int32_t left = anchor.column();
        const int32_t columnsOn = std::min(columnCount, sheetSize(sheet, false) - left + 1);
        const int32_t rowsOn = std::min(rowCount, sheetSize(sheet, true) - top + 1);
        const int32_t rowsReached = columnCount > columnsOn ? std::min(rowsOn, 1) : rowsOn;
        run.screenUpdating(false);

        GroupBorders borders(top, left, rowsReached, columnsOn, rowsReached == rowCount);
        const CellBlock whole{top, left, top + rowsReached - 1, left + columnsOn - 1};
        const RangeRef block = sheet.range(blockAddress(whole));
        const RangeRef firstCell = sheet.range(blockAddress(top, left, top, left));
        const RangeRef lastCell =
            sheet.range(blockAddress(whole.bottom, whole.right, whole.bottom, whole.right));
        // The columns, then the rows, that hold values: the user's next Find keeps xlByRows.
        const auto byColumns = columnsOn > 1
                                   ? findData(deref(block), firstCell, lastCell, xl::byColumns)
                                   : std::nullopt;
        const auto byRows = findData(deref(block), firstCell, lastCell, xl::byRows);
        startUndo(sheetRef);
        undo_.keepBlock(whole);
        if (byRows) {
            const int32_t firstColumn = byColumns ? deref(byColumns->first).column() - left : 0;
            const int32_t lastColumn = byColumns ? deref(byColumns->second).column() - left : 0;
            const int32_t firstRow = deref(byRows->first).row() - top;
            const int32_t lastRow = deref(byRows->second).row() - top;
            undo_.leaveBlock({top + firstRow, left + firstColumn, top + lastRow, left + lastColumn},
                             false);
            const int32_t width = lastColumn - firstColumn + 1;
            const int32_t rowsPerChunk = std::max(1, chunkCells / width);
            run.startCells(u"グループ罫線", int64_t{lastRow - firstRow + 1} * width);
            for (int32_t row = firstRow; row <= lastRow; row += rowsPerChunk) {
                const int32_t rows = std::min(rowsPerChunk, lastRow - row + 1);
                run.nextChunk(int64_t{rows} * width);
                const RangeRef chunk = sheet.range(blockAddress(
                    top + row, left + firstColumn, top + row + rows - 1, left + lastColumn));
                const ValueBlock values = deref(chunk).values();
                if (!run.goOn() || !borders.look(values, row, firstColumn)) break;
            }
        }
        if (!run.cancelled()) {
            for (const CellBlock& verticals : borders.verticals()) {
                const std::u16string address = blockAddress(verticals);
                ruleBlock(sheet, address, xl::edgeLeft);
                ruleBlock(sheet, address, xl::edgeRight);
                if (verticals.right > verticals.left) ruleBlock(sheet, address, xl::insideVertical);
            }
            // A block's top edge rules its first row; the lines between its rows rule the
            // tops of the others.
            const std::vector<CellBlock> tops = borders.tops();
            std::vector<CellBlock> severalRows;
            std::copy_if(tops.begin(), tops.end(), std::back_inserter(severalRows),
                         [](const CellBlock& block) { return block.bottom > block.top; });
            ruleBlocks(application(), sheet, tops, xl::edgeTop);
            ruleBlocks(application(), sheet, severalRows, xl::insideHorizontal);
            if (const auto cutTop = borders.cutTop())
                ruleBlock(sheet, blockAddress(*cutTop), xl::edgeTop);
            if (const auto bottom = borders.bottom())
                ruleBlock(sheet, blockAddress(*bottom), xl::edgeBottom);
            if (borders.failure()) std::rethrow_exception(borders.failure());
            if (columnCount > columnsOn)
                anchor.offset(0, columnsOn);
            else if (rowCount > rowsOn)
                anchor.offset(rowsOn, 0);
        }
        run.screenUpdating(true);
        endRun(run);
        pubSelection = nullptr;
        pubActiveCell = nullptr;
        pubActiveSheet = nullptr;
    });
}

void PublicProc::sUndo1() {
    toolFrame(u"PublicProc.sUndo1", [&](ToolRun& run) {
        if (!undo_.holds()) return;
        run.screenUpdating(false);
        run.waitCursor();
        const SheetUndo::Check check = undo_.check(application());
        if (check == SheetUndo::Check::Undoable) {
            run.manualCalculation();
            undo_.restore(application());
        }
        run.defaultCursor();
        run.screenUpdating(true);
        endRun(run);
        if (check == SheetUndo::Check::Gone)
            message(u"処理したシートまたはブックが閉じられたか削除されたため、元に戻せません。");
        else if (check == SheetUndo::Check::Changed)
            message(u"処理の後でセルが変更されたため、元に戻せません。");
    });
}

void PublicProc::sFindOnly() {
    toolFrame(u"PublicProc.sFindOnly", [&](ToolRun&) {
        if (fPublicCheck1()) return;
        pubBaseCell = application().activeCell();
        pubSelection = deref(pubActiveSheet).cells();

        const CellValue what = deref(pubBaseCell).value();
        const RangeRef after = application().activeCell();
        pubOtherCell = deref(pubSelection).find(what, after, xl::next, xl::whole);
        if (!pubOtherCell) {
            message(u"存在しません");
        } else {
            const std::u16string foundAddress = deref(pubOtherCell).address();
            if (foundAddress != deref(pubBaseCell).address()) {
                if (message(foundAddress + u"に存在しますカーソルを移動しますか？",
                            MessageButtons::OkCancel) == MessageAnswer::Ok) {
                    deref(pubOtherCell).activate();
                }
            } else {
                message(u"存在しません");
            }
        }
        pubBaseCell = nullptr;
        pubOtherCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

bool PublicProc::fSplit1() {
    bool go = false;
    toolFrame(u"PublicProc.fSplit1", [&](ToolRun&) {
        if (fPublicCheck1()) return;
        pubActiveCell = application().activeCell();
        pubSelection = application().selection();
        if (deref(deref(pubSelection).columns()).count() < 2) {
            go = true;
            return;
        }
        message(u"単一の列を選択して実行して下さい");
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
    return go;
}

// Writes the parts of each source cell right of it. A chunk whose sources and targets hold
// no formula goes by values read at once, each stretch of rows with as many parts written as
// one block; one that may hold a formula is walked cell by cell with calculation as the user
// has it. The targets of a chunk's rows are read in stretches of at most chunkCells cells,
// so that one long text widens only its own stretch.
void PublicProc::sSplit2(const std::u16string& delimiter, bool skipEmpty) {
    toolFrame(u"PublicProc.sSplit2", [&](ToolRun& run) {
        StringSplit split(delimiter, skipEmpty);
        RangeRef anchor = pubActiveCell;
        run.waitCursor();
        const int32_t rowCount = deref(deref(pubSelection).rows()).count();
        const WorksheetRef sheetRef = deref(pubSelection).worksheet();
        Worksheet& sheet = deref(sheetRef);
        const int32_t start = deref(anchor).row();
        const int32_t sourceColumn = deref(anchor).column();
        const int32_t size = sheetSize(sheet, true);
        const int32_t onSheet = std::min(rowCount, size - start + 1);
        SheetLine line(sheet, true, sourceColumn, start, onSheet);
        // A source cell that holds nothing gives no parts.
        const std::optional<DataExtent> extent = onSheet > 0 ? line.dataExtent() : std::nullopt;
        bool stopped = false;
        // Rows [first, first + rows) walked cell by cell, sources and targets that may hold a
        // formula.
        auto cellByCell = [&](int32_t first, int32_t rows) {
            run.userCalculation();
            stopped = splitCellByCell(run, split, first, rows);
            if (!stopped && !run.cancelled()) run.goOn();
        };
        auto goingOn = [&] { return !stopped && !run.cancelled(); };
        if (extent) {
            run.screenUpdating(false);
            startUndo(sheetRef);
            undo_.keepLines(true, start + extent->first, start + extent->last);
            undo_.leaveBlock(
                {start + extent->first, sourceColumn, start + extent->last, sourceColumn}, true);
            const int32_t partsOnSheet = sheetSize(sheet, false) - sourceColumn;
            run.startCells(u"文字列分割", int64_t{extent->last} - extent->first + 1);
            for (int32_t from = extent->first; from <= extent->last && goingOn();
                 from += chunkCells) {
                const int32_t rows = std::min(chunkCells, extent->last - from + 1);
                run.nextChunk(0);
                // Which sources hold a formula: their values are read again, cell by cell.
                const std::vector<bool> formulaSource = line.mayHoldFormula(from, rows)
                                                            ? line.formulaCells(from, rows)
                                                            : std::vector<bool>();
                split.readSources(line.values(from, rows));
                for (const StringSplit::Stretch& stretch :
                     split.stretches(partsOnSheet, chunkCells)) {
                    // The rows whose source or targets hold a formula go cell by cell.
                    std::vector<bool> walked(std::size_t(stretch.rows), false);
                    if (!formulaSource.empty()) {
                        for (int32_t r = 0; r < stretch.rows; ++r)
                            walked[std::size_t(r)] =
                                formulaSource[std::size_t(stretch.firstRow) + std::size_t(r)];
                    }
                    const int32_t first = start + from + stretch.firstRow;
                    ValueBlock targets;
                    if (stretch.parts > 0) {
                        const RangeRef block = sheet.range(
                            blockAddress(first, sourceColumn + 1, first + stretch.rows - 1,
                                         sourceColumn + stretch.parts));
                        const bool formulaTargets =
                            deref(block).hasFormula() != std::optional<bool>(false);
                        targets = deref(block).values();
                        if (formulaTargets) {
                            const ValueBlock texts = deref(block).formulas();
                            for (int32_t r = 0; r < texts.rows(); ++r) {
                                for (int32_t k = 0; k < texts.columns(); ++k)
                                    if (isFormulaText(texts.at(r, k)))
                                        walked[std::size_t(r)] = true;
                            }
                        }
                    }
                    run.nextChunk(stretch.rows);
                    if (!run.goOn()) break;
                    const bool anyFormula =
                        std::find(walked.begin(), walked.end(), true) != walked.end();
                    if (anyFormula) run.userCalculation();
                    for (int32_t r = 0; r < stretch.rows && goingOn();) {
                        if (walked[std::size_t(r)]) {
                            stopped = splitCellByCell(run, split, from + stretch.firstRow + r, 1);
                            ++r;
                            continue;
                        }
                        int32_t end = r;
                        while (end < stretch.rows && !walked[std::size_t(end)]) ++end;
                        const StringSplit::Stretch rowsHere{stretch.firstRow + r, end - r,
                                                            stretch.parts};
                        const bool whole = rowsHere.rows == stretch.rows;
                        const ValueBlock someTargets =
                            whole ? ValueBlock() : rowsOf(targets, r, rowsHere.rows);
                        const ValueBlock& targetsHere = whole ? targets : someTargets;
                        const std::vector<StringSplit::Step> steps =
                            split.steps(rowsHere, targetsHere, partsOnSheet);
                        if (!steps.empty() && !anyFormula) run.manualCalculation();
                        stopped = splitByBlocks(run, sheet, split, steps, rowsHere, targetsHere,
                                                start + from, sourceColumn, stretch.firstRow);
                        if (stopped) break;
                        if (const auto edge = split.pastEdge())
                            deref(anchor).offset(from + edge->row, edge->part + 1);
                        if (split.failure()) std::rethrow_exception(split.failure());
                        r = end;
                    }
                    if (!goingOn()) break;
                }
                if (goingOn() && split.sourceFailure()) {
                    // A formula's value read again may not fail: the walk goes on from there.
                    const auto failed = static_cast<int32_t>(split.rows().size());
                    if (formulaSource.empty() || !formulaSource[std::size_t(failed)])
                        std::rethrow_exception(split.sourceFailure());
                    cellByCell(from + failed, rows - failed);
                }
            }
        }
        if (goingOn()) offsetPastEdge(deref(anchor), size, true, start, rowCount - 1);
        run.defaultCursor();
        if (extent) run.screenUpdating(true);
        endRun(run);
        anchor = nullptr;
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

bool PublicProc::splitByBlocks(ToolRun& run, Worksheet& sheet, const StringSplit& split,
                               const std::vector<StringSplit::Step>& steps,
                               const StringSplit::Stretch& stretch, const ValueBlock& targets,
                               int32_t top, int32_t sourceColumn, int32_t progressRow) {
    // The writes since the last question, block by block, each with the formats it needs.
    auto write = [&](std::span<const StringSplit::Step> writes) {
        for (const StringSplit::WriteBlock& block : split.blocks(writes, stretch, targets))
            writeSplitBlock(sheet, split, block, top, sourceColumn + 1);
    };
    auto from = steps.begin();
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        if (!step->ask) continue;
        write({from, step});
        from = step + 1;
        if (!goOnOverTarget(run, step->row - progressRow + 1)) return true;
    }
    write({from, steps.end()});
    return false;
}

bool PublicProc::goOnOverTarget(ToolRun& run, int32_t rowsDone) {
    run.asking(rowsDone);
    run.defaultCursor();
    if (message(u"書込み先のセルが空白ではありません。処理を続行しますか？",
                MessageButtons::OkCancel) == MessageAnswer::Cancel)
        return false;
    run.waitCursor();
    return true;
}

bool PublicProc::splitCellByCell(ToolRun& run, const StringSplit& split, int32_t from,
                                 int32_t rows) {
    Range& anchor = deref(pubActiveCell);
    for (int32_t r = from; r < from + rows; ++r) {
        if (!run.nextCell()) return false;
        int32_t k = 0;
        for (const std::u16string& part : split.partsOf(deref(anchor.offset(r, 0)).value())) {
            const RangeRef target = anchor.offset(r, k + 1);
            ++k;
            if (textLength(deref(target).value()) != 0 && !goOnOverTarget(run, r - from + 1))
                return true;
            writeSplitPart(deref(target), part);
        }
    }
    return false;
}

}  // namespace kanvelion
