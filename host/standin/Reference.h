#pragma once

// Cell positions and blocks of a worksheet, and their A1 names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvelion::standin {

inline constexpr int32_t maxRows = 1048576;
inline constexpr int32_t maxColumns = 16384;

struct CellPos {
    int32_t row;     // from 1
    int32_t column;  // from 1
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

struct Area {
    int32_t top, left, bottom, right;  // from 1, inclusive
    friend bool operator==(const Area&, const Area&) = default;

    bool contains(CellPos cell) const {
        return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
    }
    bool contains(const Area& inner) const {
        return inner.top >= top && inner.bottom <= bottom && inner.left >= left &&
               inner.right <= right;
    }
    int32_t rowCount() const { return bottom - top + 1; }
    int32_t columnCount() const { return right - left + 1; }
    int64_t cellCount() const { return int64_t{rowCount()} * columnCount(); }
    bool wholeRows() const { return left == 1 && right == maxColumns; }
    bool wholeColumns() const { return top == 1 && bottom == maxRows; }
    CellPos topLeft() const { return {top, left}; }
};

inline Area areaOf(CellPos cell) {
    return {cell.row, cell.column, cell.row, cell.column};
}

enum class Edge { Left, Top, Bottom, Right };

// The one block that two neighbouring blocks make together, if they make one.
std::optional<Area> joined(const Area& a, const Area& b);

// "B2", "A1:C3", "A:A", "2:2", "$A$5" (either corner order); nothing when malformed or
// outside the sheet.
std::optional<Area> parseReference(std::u16string_view a1);

std::u16string columnName(int32_t column);  // 1 -> "A", 28 -> "AB"
std::u16string cellName(CellPos cell);      // "A5"
// "A5", "A1:A5"; whole columns "A:A", whole rows "2:2" (the whole sheet "1:1048576").
std::u16string areaName(const Area& area);
// The absolute form: "$A$5", "$A$1:$A$5", "$A:$A", "$2:$2".
std::u16string absoluteName(const Area& area);

// A range of several areas, each as parseReference reads it, separated by commas
// ("2:3,5:5"); nothing when one of them is malformed.
std::optional<std::vector<Area>> parseAreas(std::u16string_view address);
// The names of several areas, joined by commas: "2:3,5:5"; absolute "$2:$3,$5:$5".
std::u16string areasName(const std::vector<Area>& areas);
std::u16string absoluteAreasName(const std::vector<Area>& areas);

const char* edgeName(Edge edge);  // "left", "top", "bottom", "right"

}  // namespace kanvelion::standin
