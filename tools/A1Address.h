#pragma once

// A1 addresses without sheet name or "$", as Range(Cell1) reads them, and multi-area
// addresses packed under the host's limit.

#include <cstdint>
#include <string>
#include <vector>

namespace kanvelion {

// Range(Cell1) refuses an address of more than 255 characters: Excel takes no string longer
// than 255 characters from a macro (Microsoft KB 213841, "Passed strings longer than 255
// characters are truncated in Excel").
inline constexpr std::size_t addressLimit = 255;

// A block of cells by its corners, in sheet rows and columns.
struct CellBlock {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

std::u16string columnLetters(int32_t column);  // 1 → "A", 16384 → "XFD"
// A block by its corners, "B2:D7"; one cell as "B2".
std::u16string blockAddress(int32_t top, int32_t left, int32_t bottom, int32_t right);
std::u16string blockAddress(const CellBlock& block);
// Whole rows "5:7" (whole columns "C:E" when `rows` is false).
std::u16string linesAddress(bool rows, int32_t first, int32_t last);

// Rows (columns) first .. first + count - 1.
struct LineSpan {
    int32_t first;
    int32_t count;
};

// Areas joined by "," into as few addresses as possible, each at most addressLimit long,
// in the given order.
std::vector<std::u16string> packAreas(const std::vector<std::u16string>& areas);

}  // namespace kanvelion
