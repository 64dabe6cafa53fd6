#pragma once

// A line of cells on a worksheet, read and changed by the block: a column from a row down,
// or a row from a column rightwards. Positions count from 0 at the line's first cell.

#include <cstdint>
#include <optional>
#include <vector>

#include "HostOperations.h"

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
    // Which of the cells hold a formula (isFormulaText), from one Formula read: a text constant
    // taken for one costs no more than a read again.
    std::vector<bool> formulaCells(int32_t from, int32_t count);
    // Where the line holds values or formulas, formats aside; nothing when it holds none.
    std::optional<DataExtent> dataExtent();

private:
    Worksheet& sheet_;
    bool column_;
    int32_t fixed_;
    int32_t start_;
    int32_t length_;
};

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
