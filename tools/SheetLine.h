#pragma once

// A line of cells on a worksheet, read and changed by the block: a column from a row down,
// or a row from a column rightwards. Positions count from 0 at the line's first cell.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "HostError.h"
#include "HostOperations.h"
#include "ToolRun.h"

namespace kanvelion {

// The most cells a tool reads or plans at once: memory stays bounded, and progress and Esc
// act between chunks.
inline constexpr int32_t chunkCells = 65536;

// The first and last positions that hold a value or formula.
struct DataExtent {
    int32_t first;
    int32_t last;
};

class SheetLine {
public:
    // `column`: the line runs down column `fixed` from row `start`; else along row `fixed`
    // from column `start`. `length` cells, all on the sheet.
    SheetLine(Worksheet& sheet, bool column, int32_t fixed, int32_t start, int32_t length)
        : sheet_(sheet), column_(column), fixed_(fixed), start_(start), length_(length) {}

    bool column() const { return column_; }
    int32_t length() const { return length_; }
    // The sheet's row (column) of a position.
    int32_t onSheet(int32_t position) const { return start_ + position; }

    // The cells [from, from + count) as one range.
    RangeRef cells(int32_t from, int32_t count);
    // Their values in one call.
    std::vector<CellValue> values(int32_t from, int32_t count);
    // Whether the cells may hold a formula: HasFormula is not False.
    bool mayHoldFormula(int32_t from, int32_t count);
    // Their Formula texts in one call: a constant's value as text, a formula's text.
    std::vector<CellValue> formulas(int32_t from, int32_t count);
    // Which of the cells hold a formula (isFormulaText), from one Formula read: a text constant
    // taken for one costs no more than a read again.
    std::vector<bool> formulaCells(int32_t from, int32_t count);
    static std::vector<bool> formulaCells(const std::vector<CellValue>& formulaTexts);
    // Where the line holds values or formulas, formats aside; nothing when it holds none.
    std::optional<DataExtent> dataExtent();

private:
    Worksheet& sheet_;
    bool column_;
    int32_t fixed_;
    int32_t start_;
    int32_t length_;
};

// Walks the positions [first, last] of a line a chunk of at most chunkCells at a time, until
// the run is stopped: `chunk(from, count)` reads and applies the chunk, and gives how many
// of its positions it took off the line (the walk then meets the cells that moved up), or
// nothing when the user ended the walk.
template <class Chunk>
void walkChunks(const ToolRun& run, int32_t first, int32_t last, Chunk&& chunk) {
    while (first <= last && !run.cancelled()) {
        const int32_t count = std::min(chunkCells, last - first + 1);
        const std::optional<int32_t> gone = chunk(first, count);
        if (!gone) return;
        first += count - *gone;
        last -= *gone;
    }
}

// The sheet's number of rows (`rows`) or columns.
int32_t sheetSize(Worksheet& sheet, bool rows);

// Where a cell-by-cell walk would have gone on past the sheet's edge, the host refuses the
// first offset beyond it; so it must here, with the host's own error. `start` is the anchor's
// row (column), `farthest` the greatest offset the walk reaches.
void offsetPastEdge(Range& anchor, int32_t size, bool rows, int32_t start, int32_t farthest);

// One range of the areas of `addresses`, at most xl::unionRanges of them: joined by Union
// when there are several.
RangeRef joinedRange(Application& application, Worksheet& sheet,
                     std::span<const std::u16string> addresses);
// Changes the areas of `addresses` (each under the host's 255 characters) with `change`, up to
// xl::unionRanges of them at once, joined by Union.
template <class Change>
void changeJoined(Application& application, Worksheet& sheet,
                  const std::vector<std::u16string>& addresses, Change&& change) {
    for (std::size_t first = 0; first < addresses.size(); first += xl::unionRanges) {
        const std::size_t count = std::min(addresses.size() - first, xl::unionRanges);
        change(deref(joinedRange(application, sheet, std::span(addresses).subspan(first, count))));
    }
}

// Whether a cell's Formula text is a formula's: it starts with "=" (a text constant that does
// too counts).
bool isFormulaText(const CellValue& formulaText);

// The first and last cell holding a value or formula in `block`, by rows (byRows) or by
// columns, as found by Range.Find("*", After, LookIn:=xlFormulas, SearchOrder,
// SearchDirection) (Microsoft Learn, "Range.Find method (Excel)": "*" matches any content;
// xlPrevious from the first cell wraps round to the last). `first` and `last` are the
// block's corner cells. LookIn and SearchOrder persist into the user's next Find: the tools
// pass Excel's defaults, xlFormulas, and end with xlByRows.
std::optional<std::pair<RangeRef, RangeRef>> findData(Range& block, const RangeRef& first,
                                                      const RangeRef& last, int32_t searchOrder);

}  // namespace kanvelion
