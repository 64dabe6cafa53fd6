#include "GroupBorders.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <span>
#include <tuple>

#include "PublicProc.h"
#include "SheetLine.h"

namespace kanvelion {

GroupBorders::GroupBorders(int32_t top, int32_t left, int32_t rows, int32_t columns, bool lastRow)
    : top_(top), left_(left), rows_(rows), columns_(columns), lastRow_(lastRow) {}

bool GroupBorders::look(const ValueBlock& values, int32_t row, int32_t column) {
    for (int32_t r = 0; r < values.rows(); ++r) {
        bool started = false;
        for (int32_t c = 0; c < values.columns(); ++c) {
            try {
                const bool filled = textLength(values.at(r, c)) != 0;
                if (filled && !started) entries_.push_back({row + r, column + c});
                started = started || filled;
            } catch (...) {
                failedAt_ = Entry{row + r, column + c};
                failure_ = std::current_exception();
                return false;
            }
        }
    }
    return true;
}

std::vector<CellBlock> GroupBorders::verticals() const {
    if (!failedAt_) return {{top_, left_, top_ + rows_ - 1, left_ + columns_ - 1}};
    if (failedAt_->column == columns_ - 1)
        return {{top_, left_, top_ + failedAt_->row, left_ + columns_ - 1}};
    std::vector<CellBlock> blocks;
    if (failedAt_->row > 0)
        blocks.push_back({top_, left_, top_ + failedAt_->row - 1, left_ + columns_ - 1});
    const int32_t row = top_ + failedAt_->row;
    blocks.push_back({row, left_, row, left_ + failedAt_->column});
    return blocks;
}

// Column by column from the left, the rows whose entry starts at or before the column form
// runs of consecutive rows; a run lasts unchanged until an entry further right joins it to
// a neighbour. Each run becomes one block, over the columns where it lasted, so there are at
// most as many blocks as entries and a run of rows shares one block.
std::vector<CellBlock> GroupBorders::tops() const {
    std::map<int32_t, std::vector<int32_t>> rowsByStart;
    for (const Entry& entry : entries_) {
        if (failedAt_ && entry.row >= failedAt_->row) break;
        rowsByStart[left_ + entry.column].push_back(top_ + entry.row);
    }
    struct Run {
        int32_t last;
        int32_t since;  // the column where it began
    };
    std::map<int32_t, Run> runs;  // by first row
    std::vector<CellBlock> blocks;
    auto end = [&](std::map<int32_t, Run>::iterator run, int32_t column) {
        if (run->second.since < column)
            blocks.push_back({run->first, run->second.since, run->second.last, column - 1});
        return runs.erase(run);
    };
    for (const auto& [column, rows] : rowsByStart) {
        for (const int32_t row : rows) {
            int32_t first = row;
            int32_t last = row;
            auto next = runs.upper_bound(row);
            if (next != runs.end() && next->first == row + 1) {
                last = next->second.last;
                next = end(next, column);
            }
            if (next != runs.begin()) {
                const auto before = std::prev(next);
                if (before->second.last == row - 1) {
                    first = before->first;
                    end(before, column);
                }
            }
            runs[first] = {last, column};
        }
    }
    for (auto run = runs.begin(); run != runs.end();) run = end(run, left_ + columns_);
    std::sort(blocks.begin(), blocks.end(), [](const CellBlock& a, const CellBlock& b) {
        return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
    return blocks;
}

std::optional<CellBlock> GroupBorders::cutTop() const {
    if (!failedAt_) return std::nullopt;
    for (const Entry& entry : entries_) {
        if (entry.row != failedAt_->row || entry.column >= failedAt_->column) continue;
        const int32_t row = top_ + entry.row;
        return CellBlock{row, left_ + entry.column, row, left_ + failedAt_->column - 1};
    }
    return std::nullopt;
}

std::optional<CellBlock> GroupBorders::bottom() const {
    if (!lastRow_) return std::nullopt;
    const int32_t row = top_ + rows_ - 1;
    if (!failedAt_) return CellBlock{row, left_, row, left_ + columns_ - 1};
    if (failedAt_->row != rows_ - 1 || failedAt_->column == 0) return std::nullopt;
    return CellBlock{row, left_, row, left_ + failedAt_->column - 1};
}

namespace {

void ruleBlock(Worksheet& sheet, const std::u16string& address, int32_t edge) {
    const RangeRef block = sheet.range(address);
    deref(deref(deref(block).borders()).item(edge)).putLineStyle(xl::continuous);
}

// Rules `edge` on every block: their addresses go into ranges of at most 255 characters,
// and up to xl::unionRanges of those into one range through Union, ruled at once.
void ruleBlocks(Application& application, Worksheet& sheet, const std::vector<CellBlock>& blocks,
                int32_t edge) {
    std::vector<std::u16string> areas;
    for (const CellBlock& block : blocks) areas.push_back(blockAddress(block));
    changeJoined(application, sheet, packAreas(areas), [&](Range& lines) {
        deref(deref(lines.borders()).item(edge)).putLineStyle(xl::continuous);
    });
}

}  // namespace

// The verticals of the whole block go at once, the top lines grouped by the column where
// they start, the bottom line once. Lines change no value, so the values read up front are
// those a walk cell by cell would meet.
void ruleGroups(PublicProc& module, ToolRun& run) {
    if (module.fPublicCheck1()) return;
    Application& application = module.application();
    module.pubSelection = application.selection();
    module.pubActiveCell = application.activeCell();

    Range& selection = deref(module.pubSelection);
    const WorksheetRef sheetRef = selection.worksheet();
    Worksheet& sheet = deref(sheetRef);
    const int32_t rowCount = deref(selection.rows()).count();
    // The block's rows and columns on the sheet. A block that runs past the sheet's right
    // edge fails in its first row, one that runs past the bottom after its last row on the
    // sheet.
    const int32_t columnCount = deref(selection.columns()).count();
    Range& anchor = deref(module.pubActiveCell);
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
    const auto byColumns =
        columnsOn > 1 ? findData(deref(block), firstCell, lastCell, xl::byColumns) : std::nullopt;
    const auto byRows = findData(deref(block), firstCell, lastCell, xl::byRows);
    module.startUndo(sheetRef);
    module.undo().keepBlock(whole);
    if (byRows) {
        const int32_t firstColumn = byColumns ? deref(byColumns->first).column() - left : 0;
        const int32_t lastColumn = byColumns ? deref(byColumns->second).column() - left : 0;
        const int32_t firstRow = deref(byRows->first).row() - top;
        const int32_t lastRow = deref(byRows->second).row() - top;
        module.undo().leaveBlock(
            {top + firstRow, left + firstColumn, top + lastRow, left + lastColumn}, false);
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
        // A block's top edge rules its first row; the lines between its rows rule the tops
        // of the others.
        const std::vector<CellBlock> tops = borders.tops();
        std::vector<CellBlock> severalRows;
        std::copy_if(tops.begin(), tops.end(), std::back_inserter(severalRows),
                     [](const CellBlock& rows) { return rows.bottom > rows.top; });
        ruleBlocks(application, sheet, tops, xl::edgeTop);
        ruleBlocks(application, sheet, severalRows, xl::insideHorizontal);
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
    module.endRun(run);
}

}  // namespace kanvelion
