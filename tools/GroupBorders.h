#pragma once

// Group borders: which lines a block gets, from the values read. Every cell gets its left
// and right lines; in each row the first filled cell starts a top line that runs to the
// block's right end; the last row of the selection gets bottom lines. And the routine that
// rules them.

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "A1Address.h"
#include "ValueBlock.h"

namespace kanvelion {

class PublicProc;
class ToolRun;

// Rules the block of the selection from the active cell.
void ruleGroups(PublicProc& module, ToolRun& run);

class GroupBorders {
public:
    // The lines of the block with `top`/`left` corner, `rows` x `columns` cells on the sheet;
    // `lastRow`: its last row is the selection's last one.
    GroupBorders(int32_t top, int32_t left, int32_t rows, int32_t columns, bool lastRow);

    // Looks at the values of the rows from `row` on, columns from `column` on (offsets in
    // the block), in order, cell by cell as the lines are drawn; false once a look failed:
    // the lines stop at that cell, which still gets its left and right lines.
    bool look(const ValueBlock& values, int32_t row, int32_t column);

    // Blocks whose left, right and inner vertical lines are drawn.
    std::vector<CellBlock> verticals() const;
    // The top lines, as blocks each of whose rows gets its top line. No two of them make
    // one block together: Excel may join such areas of a range, and the edge of the joined
    // block is not the edges of its parts.
    std::vector<CellBlock> tops() const;
    // The top line of the row whose look failed, cut short before that cell.
    std::optional<CellBlock> cutTop() const;
    // The bottom lines, when drawn.
    std::optional<CellBlock> bottom() const;
    std::exception_ptr failure() const { return failure_; }

private:
    struct Entry {
        int32_t row;
        int32_t column;
    };

    int32_t top_;
    int32_t left_;
    int32_t rows_;
    int32_t columns_;
    bool lastRow_;
    std::vector<Entry> entries_;  // each row's first filled cell, rows ascending
    std::optional<Entry> failedAt_;
    std::exception_ptr failure_;
};

}  // namespace kanvelion
