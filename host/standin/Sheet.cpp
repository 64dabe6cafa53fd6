/*
 * Stores one sheet as a map of cells keyed by row id and column id; positions become ids on the
 * way in and positions again on the way out. Work on the stored cells of an area goes through
 * idBox to the searches firstFrom and lastUpTo, which pass over cells of deleted columns. Contents
 * are written through update and updateStored, which drop a cell once it is blank, and the counts
 * per column must change along with the map. Deleting lines retires ids, while inserting lines
 * rewrites contents at new positions. Line blocks, line sizes, the selection and the active cell
 * go by position and are shifted separately.
 */
#include "host/standin/Sheet.h"

#include <algorithm>

namespace kanvelion::standin {

Sheet::Sheet(std::u16string name, bool chart) : name_(std::move(name)), chart_(chart) {}

const CellContent* Sheet::at(CellPos cell) const {
    const auto it = cells_.find(key(rows_.idAt(cell.row), columns_.idAt(cell.column)));
    return it == cells_.end() ? nullptr : &it->second;
}

// Creates a cell wherever none is stored, so `change` also sees blank content and the cost follows
// the area's size. Clearing whole rows or columns therefore goes through updateStored instead.
void Sheet::update(const Area& area, const std::function<void(CellContent&)>& change) {
    std::vector<int32_t> columnIds;
    for (int32_t column = area.left; column <= area.right; ++column)
        columnIds.push_back(columns_.idAt(column));
    for (int32_t row = area.top; row <= area.bottom; ++row) {
        const int32_t rowId = rows_.idAt(row);
        for (int32_t columnId : columnIds) {
            auto [it, added] = cells_.try_emplace(key(rowId, columnId));
            if (added) {
                // The counts grow only when a cell lands in a column id they do not cover yet, so
                // a column may have no entry; deleteColumns tests the size for that reason.
                if (cellsInColumn_.size() <= static_cast<std::size_t>(columnId))
                    cellsInColumn_.resize(static_cast<std::size_t>(columns_.idLimit()), 0);
                ++cellsInColumn_[columnId];
            }
            change(it->second);
            if (it->second.blank()) erase(it);
        }
    }
}

void Sheet::updateStored(const Area& area, const std::function<void(CellContent&)>& change) {
    const IdBox box = idBox(area);
    for (auto found = firstFrom(key(box.top, box.left), box); found != cells_.end();) {
        const auto cell = cells_.find(found->first);
        // The key is copied before the cell may be erased; the next search starts just past it and
        // needs no iterator to the old cell.
        const Key current = cell->first;
        change(cell->second);
        if (cell->second.blank()) erase(cell);
        found = firstFrom(current + 1, box);
    }
}

// For cells of live columns only: deleteColumns has already set a dead column's count to zero, and
// a decrement here would make it negative.
void Sheet::erase(Cells::iterator it) {
    --cellsInColumn_[static_cast<uint32_t>(it->first)];
    cells_.erase(it);
}

Sheet::IdBox Sheet::idBox(const Area& area) const {
    return {rows_.idAt(area.top), columns_.idAt(area.left), rows_.idAt(area.bottom),
            columns_.idAt(area.right)};
}

// Live ids ascend with positions, so the cells of an area are those whose ids lie between
// the ids of its corners; whole stretches outside its columns are skipped by seeking.
Sheet::Cells::const_iterator Sheet::firstFrom(Key from, const IdBox& box) const {
    auto it = cells_.lower_bound(std::max(from, key(box.top, box.left)));
    // The row id fills the high 32 bits, so the map runs row by row. With column ids 3 to 5
    // wanted, a cell at (7, 1) makes the search jump to (7, 3), and one at (7, 9) to (8, 3). Dead
    // columns can have ids inside the box and are stepped over; rows need no such test, since
    // deleteRows removes their cells at once.
    while (it != cells_.end()) {
        const auto rowId = static_cast<int32_t>(it->first >> 32);
        const auto columnId = static_cast<int32_t>(static_cast<uint32_t>(it->first));
        if (rowId > box.bottom) return cells_.end();
        if (columnId < box.left)
            it = cells_.lower_bound(key(rowId, box.left));
        else if (columnId > box.right)
            it = cells_.lower_bound(key(rowId + 1, box.left));
        else if (!columns_.isLive(columnId))
            ++it;
        else
            return it;
    }
    return it;
}

// Mirrors firstFrom, stepping down from the smaller of `upTo` and the bottom right corner; end()
// means that no cell of the box lies at or before the start.
Sheet::Cells::const_iterator Sheet::lastUpTo(Key upTo, const IdBox& box) const {
    // The last cell with a key at or below `limit`, or end().
    auto atOrBelow = [this](Key limit) {
        auto it = cells_.upper_bound(limit);
        return it == cells_.begin() ? cells_.end() : std::prev(it);
    };
    auto it = atOrBelow(std::min(upTo, key(box.bottom, box.right)));
    while (it != cells_.end()) {
        const auto rowId = static_cast<int32_t>(it->first >> 32);
        const auto columnId = static_cast<int32_t>(static_cast<uint32_t>(it->first));
        if (rowId < box.top) return cells_.end();
        if (columnId > box.right)
            it = atOrBelow(key(rowId, box.right));
        else if (columnId < box.left)
            it = atOrBelow(key(rowId, 0) - 1);
        else if (!columns_.isLive(columnId))
            it = it == cells_.begin() ? cells_.end() : std::prev(it);
        else
            return it;
    }
    return it;
}

// The content pointer aims into the map and holds only until that cell is erased, so copyFrom and
// insertLines copy the content before they change anything.
StoredCell Sheet::stored(Cells::const_iterator it) const {
    const auto rowId = static_cast<int32_t>(it->first >> 32);
    const auto columnId = static_cast<int32_t>(static_cast<uint32_t>(it->first));
    return {{rows_.positionOf(rowId), columns_.positionOf(columnId)}, &it->second};
}

std::optional<StoredCell> Sheet::nextStored(const Area& area, CellPos from, bool inclusive) const {
    const Key start = key(rows_.idAt(from.row), columns_.idAt(from.column)) + (inclusive ? 0 : 1);
    const auto it = firstFrom(start, idBox(area));
    if (it == cells_.end()) return std::nullopt;
    return stored(it);
}

std::optional<StoredCell> Sheet::previousStored(const Area& area, CellPos from,
                                                bool inclusive) const {
    const Key start = key(rows_.idAt(from.row), columns_.idAt(from.column));
    const auto it = lastUpTo(inclusive ? start : start - 1, idBox(area));
    if (it == cells_.end()) return std::nullopt;
    return stored(it);
}

void Sheet::addBlockLines(const Area& area, uint8_t lines) {
    lineBlocks_.add(area, lines);
}

bool Sheet::removeBlockLines(const Area& area, uint8_t lines) {
    return lineBlocks_.remove(area, lines);
}

uint8_t Sheet::linesAt(CellPos cell) const {
    const CellContent* content = at(cell);
    return (content ? content->lines : 0) | lineBlocks_.linesAt(cell);
}

std::optional<Area> Sheet::usedArea() const {
    std::optional<Area> used;
    auto include = [&used](const Area& area) {
        if (!used) {
            used = area;
            return;
        }
        used = Area{std::min(used->top, area.top), std::min(used->left, area.left),
                    std::max(used->bottom, area.bottom), std::max(used->right, area.right)};
    };
    const Area wholeSheet{1, 1, maxRows, maxColumns};
    // The first and last cells in map order give the top and bottom rows but not the outer
    // columns, which come from the counts per column. Cells at B2 and A5 give rows 2 to 5 and
    // columns 1 to 2, so A2:B5.
    if (const auto first = nextStored(wholeSheet, wholeSheet.topLeft(), true)) {
        const auto last = previousStored(wholeSheet, {maxRows, maxColumns}, true);
        int32_t left = maxColumns, right = 1;
        for (std::size_t id = 0; id < cellsInColumn_.size(); ++id) {
            const auto columnId = static_cast<int32_t>(id);
            if (cellsInColumn_[id] == 0 || !columns_.isLive(columnId)) continue;
            left = std::min(left, columns_.positionOf(columnId));
            right = std::max(right, columns_.positionOf(columnId));
        }
        include({first->position.row, left, last->position.row, right});
    }
    if (const auto blocks = lineBlocks_.bounds()) include(*blocks);
    return used;
}

// Index 0 is the empty text the list starts with. Formats are added at the end and none is
// removed, so an index held in a cell keeps its meaning, though on this sheet only.
uint16_t Sheet::formatIndex(const std::u16string& format) {
    const auto found = std::find(formats_.begin(), formats_.end(), format);
    if (found != formats_.end()) return static_cast<uint16_t>(found - formats_.begin());
    formats_.push_back(format);
    return static_cast<uint16_t>(formats_.size() - 1);
}

namespace {

// Where a span [start, end] of positions lands when positions first .. last are deleted.
// A span wholly deleted keeps its place, as a selection does.
void shiftSpan(int32_t& start, int32_t& end, int32_t first, int32_t last) {
    // Deleting 5 to 8 turns the span 3 to 6 into 3 to 4; deleting 1 to 4 turns it into 1 to 2. For
    // the span 5 to 6 with 4 to 7 deleted, the new end 3 falls before the new start 4, so the span
    // is left as it is.
    const int32_t count = last - first + 1;
    const int32_t newStart = start < first ? start : start > last ? start - count : first;
    const int32_t newEnd = end < first ? end : end > last ? end - count : first - 1;
    if (newEnd >= newStart) start = newStart, end = newEnd;
}

int32_t shiftPosition(int32_t position, int32_t first, int32_t last) {
    return position < first ? position : position > last ? position - (last - first + 1) : first;
}

}  // namespace

void Sheet::deleteRows(int32_t first, int32_t count) {
    for (int32_t rowId : rows_.erase(first, count)) {
        auto it = cells_.lower_bound(key(rowId, 0));
        while (it != cells_.end() && (it->first >> 32) == static_cast<Key>(rowId)) {
            if (columns_.isLive(static_cast<int32_t>(static_cast<uint32_t>(it->first)))) {
                erase(it++);
            } else {
                // A cell of a column deleted earlier has already left the column counts and is
                // counted as garbage, so only that counter goes down.
                --garbage_;
                it = cells_.erase(it);
            }
        }
    }
    const int32_t last = first + count - 1;
    lineBlocks_.deleteLines(true, first, last);
    shiftLineSizes(true, first, -count);
    // The selection is shifted first because the active cell is then clamped into its new bounds.
    // Selected whole columns still span every row and stay as they are.
    if (!selection.wholeColumns()) shiftSpan(selection.top, selection.bottom, first, last);
    activeCell.row =
        std::clamp(shiftPosition(activeCell.row, first, last), selection.top, selection.bottom);
}

void Sheet::deleteColumns(int32_t first, int32_t count) {
    for (int32_t columnId : columns_.erase(first, count)) {
        if (static_cast<std::size_t>(columnId) < cellsInColumn_.size()) {
            // A column's cells are scattered through the row-ordered map, so they stay there for
            // now and only pass from the column's count to garbage_, which storedCount subtracts.
            garbage_ += static_cast<std::size_t>(cellsInColumn_[columnId]);
            cellsInColumn_[columnId] = 0;
        }
    }
    // The floor of 1024 spares small sheets the full pass. With 3000 entries, 1600 of them dead,
    // the purge runs, as 1600 is above 1500; with 1000 dead it does not.
    if (garbage_ > 1024 && garbage_ > cells_.size() / 2) purgeDeletedColumns();
    const int32_t last = first + count - 1;
    lineBlocks_.deleteLines(false, first, last);
    shiftLineSizes(false, first, -count);
    if (!selection.wholeRows()) shiftSpan(selection.left, selection.right, first, last);
    activeCell.column =
        std::clamp(shiftPosition(activeCell.column, first, last), selection.left, selection.right);
}

// Cells of deleted columns stay in the map until they outnumber the live ones; then one
// pass drops them all.
void Sheet::purgeDeletedColumns() {
    std::erase_if(cells_, [this](const auto& entry) {
        return !columns_.isLive(static_cast<int32_t>(static_cast<uint32_t>(entry.first)));
    });
    garbage_ = 0;
}

void Sheet::putContents(const std::vector<std::pair<CellPos, CellContent>>& contents) {
    for (const auto& placed : contents)
        update(areaOf(placed.first), [&placed](CellContent& cell) { cell = placed.second; });
}

void Sheet::clearArea(const Area& area) {
    updateStored(area, [](CellContent& cell) { cell = CellContent(); });
    lineBlocks_.clear(area);
}

void Sheet::copyFrom(const Sheet& from, const Area& area, CellPos to,
                     const std::function<std::u16string(const std::u16string&)>& formula) {
    const int32_t down = to.row - area.top;
    const int32_t across = to.column - area.left;
    auto moved = [&](const Area& a) {
        return Area{a.top + down, a.left + across, a.bottom + down, a.right + across};
    };
    // Cells and line blocks are read in full before the target is cleared, because `from` may be
    // this very sheet and the two areas may overlap.
    std::vector<std::pair<CellPos, CellContent>> copied;
    for (auto cell = from.nextStored(area, area.topLeft(), true); cell;
         cell = from.nextStored(area, cell->position, false)) {
        CellContent content = *cell->content;
        // Format indexes belong to one sheet, so the text is looked up on `from` and registered
        // here.
        content.format = formatIndex(from.formatText(content.format));
        if (content.isFormula()) content.formula = formula(content.formula);
        copied.emplace_back(CellPos{cell->position.row + down, cell->position.column + across},
                            std::move(content));
    }
    const std::vector<LineBlock> lines = from.lineBlocks_.within(area);
    // Only stored cells were collected; without this clearing, old contents would remain wherever
    // the source is blank.
    clearArea(moved(area));
    putContents(copied);
    for (const LineBlock& block : lines) addBlockLines(moved(block.area), block.lines);
    // Whole rows (columns) carry their heights (widths) (Microsoft Learn, "Range.Copy
    // method", copies the range; that row heights go with whole rows is a guess at Excel).
    for (const bool rows : {true, false}) {
        if (rows ? !area.wholeRows() : !area.wholeColumns()) continue;
        const int32_t first = rows ? area.top : area.left;
        const int32_t last = rows ? area.bottom : area.right;
        const int32_t offset = rows ? down : across;
        std::map<int32_t, double>& sizes = rows ? rowHeights_ : columnWidths_;
        for (int32_t line = first; line <= last; ++line) sizes.erase(line + offset);
        const std::map<int32_t, double>& source = from.lineSizes(rows);
        for (auto it = source.lower_bound(first); it != source.end() && it->first <= last; ++it)
            sizes[it->first + offset] = it->second;
    }
}

// Every stored cell from the first span on moves, once for all the spans.
void Sheet::insertLines(bool rows, const std::vector<std::pair<int32_t, int32_t>>& spans) {
    if (spans.empty()) return;
    const int32_t size = rows ? maxRows : maxColumns;
    const int32_t first = spans.front().first;
    const Area beyond =
        rows ? Area{first, 1, maxRows, maxColumns} : Area{1, first, maxRows, maxColumns};
    std::vector<std::pair<CellPos, CellContent>> moving;
    for (auto cell = nextStored(beyond, beyond.topLeft(), true); cell;
         cell = nextStored(beyond, cell->position, false)) {
        CellPos position = cell->position;
        int32_t& line = rows ? position.row : position.column;
        int64_t moved = line;
        // The spans are given in positions before the insertion, and `line` keeps its old value
        // through the loop. With spans (2, 1) and (5, 2), row 3 goes to 4 and row 5 to 8.
        for (const auto& [at, count] : spans)
            if (at <= line) moved += count;
        if (moved > size) continue;
        line = static_cast<int32_t>(moved);
        moving.emplace_back(position, *cell->content);
    }
    // All old cells go before any is put back, or this clearing would wipe cells already moved.
    // Those pushed past the sheet's end were not collected and vanish here.
    updateStored(beyond, [](CellContent& cell) { cell = CellContent(); });
    putContents(moving);
    // The last span goes first, so that the positions of the earlier ones still hold.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        shiftForInsert(rows, span->first, span->second);
        shiftLineSizes(rows, span->first, span->second);
    }
}

void Sheet::putLineSize(bool rows, int32_t first, int32_t last, double size) {
    std::map<int32_t, double>& sizes = rows ? rowHeights_ : columnWidths_;
    for (int32_t line = first; line <= last; ++line) sizes[line] = size;
}

// A negative count means a deletion. deleteRows(5, 2) passes -2: the heights of rows 5 and 6 match
// no branch and are dropped, and that of row 7 moves to 5. Map keys cannot be changed in place,
// hence the second map.
void Sheet::shiftLineSizes(bool rows, int32_t first, int32_t count) {
    std::map<int32_t, double>& sizes = rows ? rowHeights_ : columnWidths_;
    const int32_t size = rows ? maxRows : maxColumns;
    std::map<int32_t, double> shifted;
    for (const auto& [line, value] : sizes) {
        if (line < first) {
            shifted.emplace(line, value);
        } else if (count > 0) {
            if (int64_t{line} + count <= size) shifted.emplace(line + count, value);
        } else if (line >= first - count) {
            shifted.emplace(line + count, value);
        }
    }
    sizes = std::move(shifted);
}

// The line blocks, the selection and the active cell, for one span inserted.
void Sheet::shiftForInsert(bool rows, int32_t first, int32_t count) {
    const int32_t size = rows ? maxRows : maxColumns;
    lineBlocks_.insertLines(rows, first, count);

    int32_t& selectionStart = rows ? selection.top : selection.left;
    int32_t& selectionEnd = rows ? selection.bottom : selection.right;
    // Two rows put in at 5 turn selected rows 3 to 6 into 3 to 8; put in at 2, they make them 5 to
    // 8. Whole columns (rows) already reach the sheet's end and are left alone.
    if (!(rows ? selection.wholeColumns() : selection.wholeRows()) && selectionEnd >= first) {
        if (selectionStart >= first) selectionStart = std::min(selectionStart + count, size);
        selectionEnd = std::min(selectionEnd + count, size);
    }
    int32_t& active = rows ? activeCell.row : activeCell.column;
    if (active >= first) active = std::min(active + count, size);
}

}  // namespace kanvelion::standin
