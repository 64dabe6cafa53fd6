#pragma once

// The typical lists the call-count benchmarks run each tool on, natively and through the
// DLL alike: what a user selects and clicks, so that both count the same runs.

#include <array>
#include <cstdint>
#include <string>

#include "host/standin/StandInHost.h"
#include "tools/CellValue.h"

namespace kanvelion::standin {

struct TypicalList {
    const char* tool;
    int button;       // the tool's button on the bar and the tab, 1 to 5
    int32_t columns;  // of the selected block, from column A
    CellValue (*value)(int32_t row, int32_t column);  // Empty: the cell is left empty
    // The rows whose cells hold a formula of their value (none when null).
    bool (*formula)(int32_t row) = nullptr;
};

inline std::u16string decimalText(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Distinct numbers: the search finds nothing.
inline constexpr TypicalList searchList{
    "search", 1, 1, [](int32_t row, int32_t) { return CellValue::number(row); }};
// One row in ten repeats the one above: a tenth of the rows go, in as many runs.
inline constexpr TypicalList removalList{
    "removal", 2, 1,
    [](int32_t row, int32_t) { return CellValue::number(row - (row % 10 == 0 ? 1 : 0)); }};
// A three-level list: a heading in A every 10 rows, a subheading in B every 3, else C.
inline constexpr TypicalList groupBordersList{
    "group borders", 3, 3, [](int32_t row, int32_t column) {
        const int32_t level = row % 10 == 1 ? 1 : row % 3 == 0 ? 2 : 3;
        return column == level ? CellValue::text(u"entry " + decimalText(row)) : CellValue();
    }};
// Three parts per row, split at " " into empty cells.
inline constexpr TypicalList splitList{"split", 5, 1, [](int32_t row, int32_t) {
                                           const std::u16string n = decimalText(row);
                                           return CellValue::text(n + u" x" + n + u" y" + n);
                                       }};

inline constexpr std::array<const TypicalList*, 4> typicalLists{&searchList, &removalList,
                                                                &groupBordersList, &splitList};

// Lists that once made the tools fall back to a call per cell or a block per row: one formula
// in each 65,536 rows, every cell a formula, rows of one to eight parts, and every second row
// a repeat.
inline constexpr bool formulaPerChunk(int32_t row) {
    return row % 65536 == 1000;
}
inline constexpr bool everyRow(int32_t) {
    return true;
}
inline constexpr TypicalList removalFormulaPerChunk{"removal, a formula per chunk", 2, 1,
                                                    removalList.value, formulaPerChunk};
inline constexpr TypicalList removalFormulas{"removal, all formulas", 2, 1, removalList.value,
                                             everyRow};
inline constexpr TypicalList removalEverySecond{
    "removal, every second row repeats", 2, 1,
    [](int32_t row, int32_t) { return CellValue::number(row % 2 == 0 ? row - 1 : row); }};
inline constexpr TypicalList splitFormulaPerChunk{"split, a formula per chunk", 5, 1,
                                                  splitList.value, formulaPerChunk};
inline constexpr TypicalList splitFormulas{"split, all formulas", 5, 1, splitList.value, everyRow};
// A number, then up to seven words; none needs the text format.
inline constexpr TypicalList splitRagged{"split, 1 to 8 parts", 5, 1, [](int32_t row, int32_t) {
                                             std::u16string text = decimalText(row);
                                             for (int32_t part = 1; part <= row % 8; ++part)
                                                 text += std::u16string(u" part") +
                                                         char16_t(u'a' + part);
                                             return CellValue::text(text);
                                         }};

// The same with a code of leading zeros first and in every second part after, which goes
// into text-formatted cells.
inline constexpr TypicalList splitRaggedCodes{
    "split, 1 to 8 parts, codes", 5, 1, [](int32_t row, int32_t) {
        std::u16string text = u"0" + decimalText(row);
        // Appended piece by piece, which GCC's -Wrestrict check does not misread.
        for (int32_t part = 1; part <= row % 8; ++part) {
            text += part % 2 ? u" part" : u" 00";
            text += part % 2 ? std::u16string(1, char16_t(u'a' + part)) : decimalText(part);
        }
        return CellValue::text(text);
    }};

inline constexpr std::array<const TypicalList*, 7> formerCliffLists{
    &removalFormulaPerChunk, &removalFormulas, &removalEverySecond, &splitFormulaPerChunk,
    &splitFormulas,          &splitRagged,     &splitRaggedCodes};

// Puts the list's first `rows` rows on the host's active sheet and selects them, or their
// whole columns, with A1 active.
inline void putTypicalList(StandInHost& host, const TypicalList& list, int32_t rows,
                           bool wholeColumns) {
    for (int32_t column = 1; column <= list.columns; ++column) {
        for (int32_t row = 1; row <= rows; ++row) {
            const CellValue value = list.value(row, column);
            if (value.isEmpty()) continue;
            if (list.formula && list.formula(row))
                host.putFormula({row, column, row, column}, u"=Z" + decimalText(row), value);
            else
                host.putCell({row, column, row, column}, value);
        }
    }
    host.selectArea({1, 1, wholeColumns ? maxRows : rows, list.columns}, {1, 1});
}

}  // namespace kanvelion::standin
