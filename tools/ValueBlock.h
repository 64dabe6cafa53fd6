#pragma once

// The values of a block of cells as one Range.Value call gives or takes them: rows first,
// (0, 0) the block's top-left cell. A one-cell block is a 1 x 1 block.

#include <cstdint>
#include <utility>
#include <vector>

#include "CellValue.h"

namespace kanvelion {

class ValueBlock {
public:
    ValueBlock() = default;
    ValueBlock(int32_t rows, int32_t columns)
        : rows_(rows), columns_(columns), values_(std::size_t(rows) * std::size_t(columns)) {}

    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    const CellValue& at(int32_t row, int32_t column) const { return values_[index(row, column)]; }
    CellValue& at(int32_t row, int32_t column) { return values_[index(row, column)]; }
    // All the values, rows first, handed over without a copy; the block is left empty.
    std::vector<CellValue> takeValues() && {
        rows_ = columns_ = 0;
        return std::move(values_);
    }

private:
    std::size_t index(int32_t row, int32_t column) const {
        return std::size_t(row) * std::size_t(columns_) + std::size_t(column);
    }

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<CellValue> values_;
};

}  // namespace kanvelion
