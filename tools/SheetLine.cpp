#include "SheetLine.h"

#include "A1Address.h"
#include "HostError.h"

namespace kanvelion {

int32_t sheetSize(Worksheet& sheet, bool rows) {
    return deref(rows ? sheet.rows() : sheet.columns()).count();
}

void offsetPastEdge(Range& anchor, int32_t size, bool rows, int32_t start, int32_t farthest) {
    if (int64_t{start} + farthest <= size) return;
    const int32_t beyond = size - start + 1;
    rows ? anchor.offset(beyond, 0) : anchor.offset(0, beyond);
}

RangeRef joinedRange(Application& application, Worksheet& sheet,
                     std::span<const std::u16string> addresses) {
    std::vector<RangeRef> ranges;
    for (const std::u16string& address : addresses) ranges.push_back(sheet.range(address));
    return ranges.size() == 1 ? ranges.front() : application.unionOf(ranges);
}

RangeRef SheetLine::cells(int32_t from, int32_t count) {
    const int32_t first = start_ + from;
    const int32_t last = first + count - 1;
    return sheet_.range(column_ ? blockAddress(first, fixed_, last, fixed_)
                                : blockAddress(fixed_, first, fixed_, last));
}

std::vector<CellValue> SheetLine::values(int32_t from, int32_t count) {
    ValueBlock block = deref(cells(from, count)).values();
    // A block of one column (one row) holds the line's values in order: they are handed
    // over, since copying a chunk's worth cost as much as converting it from the host's.
    if ((column_ ? block.rows() : block.columns()) == count &&
        (column_ ? block.columns() : block.rows()) == 1)
        return std::move(block).takeValues();
    std::vector<CellValue> values;
    values.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) values.push_back(column_ ? block.at(i, 0) : block.at(0, i));
    return values;
}

bool SheetLine::mayHoldFormula(int32_t from, int32_t count) {
    return deref(cells(from, count)).hasFormula() != std::optional<bool>(false);
}

std::vector<CellValue> SheetLine::formulas(int32_t from, int32_t count) {
    const ValueBlock block = deref(cells(from, count)).formulas();
    std::vector<CellValue> texts;
    texts.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) texts.push_back(column_ ? block.at(i, 0) : block.at(0, i));
    return texts;
}

std::vector<bool> SheetLine::formulaCells(int32_t from, int32_t count) {
    return formulaCells(formulas(from, count));
}

std::vector<bool> SheetLine::formulaCells(const std::vector<CellValue>& formulaTexts) {
    std::vector<bool> formulas;
    formulas.reserve(formulaTexts.size());
    for (const CellValue& text : formulaTexts) formulas.push_back(isFormulaText(text));
    return formulas;
}

bool isFormulaText(const CellValue& formulaText) {
    return formulaText.kind() == CellValue::Kind::Text && formulaText.asText().starts_with(u'=');
}

std::optional<DataExtent> SheetLine::dataExtent() {
    const RangeRef line = cells(0, length_);
    const auto found = findData(deref(line), cells(0, 1), cells(length_ - 1, 1), xl::byRows);
    if (!found) return std::nullopt;
    auto position = [&](const RangeRef& cell) {
        return (column_ ? deref(cell).row() : deref(cell).column()) - start_;
    };
    return DataExtent{position(found->first), position(found->second)};
}

std::optional<std::pair<RangeRef, RangeRef>> findData(Range& block, const RangeRef& first,
                                                      const RangeRef& last, int32_t searchOrder) {
    const CellValue any = CellValue::text(u"*");
    RangeRef lastFound = block.findIn(any, first, xl::formulas, searchOrder, xl::previous);
    if (!lastFound) return std::nullopt;
    RangeRef firstFound = block.findIn(any, last, xl::formulas, searchOrder, xl::next);
    return std::make_pair(std::move(firstFound), std::move(lastFound));
}

}  // namespace kanvelion
