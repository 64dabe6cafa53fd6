#include "addin/win/ComRange.h"

#include "addin/win/ComApplication.h"
#include "addin/win/ComIds.h"
#include "tools/HostError.h"
#include "win/CellVariant.h"
#include "win/Dispatcher.h"

namespace kanvelion::win {

Variant rangeArgument(const RangeRef& range) {
    const auto* ours = dynamic_cast<const ComRange*>(range.get());
    return Variant::dispatch(ours ? ours->object() : nullptr);
}

RangeRef rangeOf(ComPtr<IDispatch> object) {
    if (!object) return nullptr;
    return std::make_shared<ComRange>(std::move(object));
}

CellValue ComRange::value() {
    return cellValueOf(getProperty(object(), dispid::value));
}

void ComRange::putValue(const std::u16string& text) {
    putProperty(object(), dispid::value, Variant::text(text));
}

// Value, not Value2: dates stay dates and currency currency, as one cell's Value gives them.
ValueBlock ComRange::values() {
    return valueBlockOf(getProperty(object(), dispid::value));
}

void ComRange::putValues(const ValueBlock& block) {
    putProperty(object(), dispid::value, variantOf(block));
}

// True, False, or Null when only some cells hold a formula.
std::optional<bool> ComRange::hasFormula() {
    const Variant answer = getNamed(L"HasFormula");
    if (answer.type() == VT_NULL) return std::nullopt;
    if (answer.type() != VT_BOOL) runtime_error::throwTypeMismatch();
    return V_BOOL(&answer.get()) != VARIANT_FALSE;
}

WorksheetRef ComRange::worksheet() {
    ComPtr<IDispatch> sheet = objectOf(getNamed(L"Worksheet"));
    if (!sheet) return nullptr;
    return std::make_shared<ComWorksheet>(std::move(sheet));
}

RangeRef ComRange::entireRow() {
    return rangeOf(objectOf(getNamed(L"EntireRow")));
}

RangeRef ComRange::entireColumn() {
    return rangeOf(objectOf(getNamed(L"EntireColumn")));
}

int32_t ComRange::count() {
    return int32Of(getProperty(object(), dispid::count));
}

void ComRange::select() {
    callMethod(object(), dispid::select);
}

std::u16string ComRange::address() {
    return textOf(getProperty(object(), dispid::address));
}

int32_t ComRange::column() {
    return int32Of(getProperty(object(), dispid::column));
}

int32_t ComRange::row() {
    return int32Of(getProperty(object(), dispid::row));
}

RangeRef ComRange::columns() {
    return rangeOf(objectOf(getProperty(object(), dispid::columns)));
}

RangeRef ComRange::rows() {
    return rangeOf(objectOf(getProperty(object(), dispid::rows)));
}

RangeRef ComRange::offset(int32_t rowOffset, int32_t columnOffset) {
    return rangeOf(objectOf(getProperty(
        object(), dispid::offset, {Variant::int32(rowOffset), Variant::int32(columnOffset)})));
}

RangeRef ComRange::resize(int32_t rowSize, int32_t columnSize) {
    return rangeOf(objectOf(getProperty(object(), dispid::resize,
                                        {Variant::int32(rowSize), Variant::int32(columnSize)})));
}

void ComRange::activate() {
    callMethod(object(), dispid::activate);
}

RangeRef ComRange::find(const CellValue& what, const RangeRef& after, int32_t searchDirection,
                        int32_t lookAt) {
    // The named arguments' identifiers are the host's to give: asked once, by name.
    const std::vector<DISPID>& ids = memberIds({L"Find", L"After", L"SearchDirection", L"LookAt"});
    return rangeOf(objectOf(getProperty(object(), dispid::find, {variantOf(what)},
                                        {{ids[1], rangeArgument(after)},
                                         {ids[2], Variant::int32(searchDirection)},
                                         {ids[3], Variant::int32(lookAt)}})));
}

RangeRef ComRange::findIn(const CellValue& what, const RangeRef& after, int32_t lookIn,
                          int32_t searchOrder, int32_t searchDirection) {
    const std::vector<DISPID>& ids =
        memberIds({L"Find", L"After", L"LookIn", L"SearchOrder", L"SearchDirection"});
    return rangeOf(objectOf(getProperty(object(), dispid::find, {variantOf(what)},
                                        {{ids[1], rangeArgument(after)},
                                         {ids[2], Variant::int32(lookIn)},
                                         {ids[3], Variant::int32(searchOrder)},
                                         {ids[4], Variant::int32(searchDirection)}})));
}

BordersRef ComRange::borders() {
    ComPtr<IDispatch> borders = objectOf(getProperty(object(), dispid::borders));
    if (!borders) return nullptr;
    return std::make_shared<ComBorders>(std::move(borders));
}

void ComRange::putNumberFormatLocal(const std::u16string& format) {
    putProperty(object(), dispid::numberFormatLocal, Variant::text(format));
}

std::optional<std::u16string> ComRange::numberFormat() {
    const Variant format = getProperty(object(), dispid::numberFormat);
    if (format.type() == VT_NULL) return std::nullopt;
    return textOf(format);
}

void ComRange::putNumberFormat(const std::u16string& format) {
    putProperty(object(), dispid::numberFormat, Variant::text(format));
}

void ComRange::deleteCells() {
    callNamed(L"Delete");
}

void ComRange::insert() {
    callNamed(L"Insert");
}

void ComRange::copyTo(const RangeRef& destination) {
    callMethod(object(), memberId(L"Copy"), {rangeArgument(destination)});
}

ValueBlock ComRange::formulas() {
    return valueBlockOf(getNamed(L"Formula"));
}

void ComRange::putFormulas(const ValueBlock& block) {
    putNamed(L"Formula", variantOf(block));
}

RangeRef ComRange::item(int32_t index) {
    return rangeOf(objectOf(getProperty(object(), DISPID_VALUE, {Variant::int32(index)})));
}

RangeRef ComRange::item(int32_t row, int32_t column) {
    return rangeOf(objectOf(
        getProperty(object(), DISPID_VALUE, {Variant::int32(row), Variant::int32(column)})));
}

BorderRef ComBorders::item(int32_t edge) {
    ComPtr<IDispatch> border =
        objectOf(getProperty(object(), DISPID_VALUE, {Variant::int32(edge)}));
    if (!border) return nullptr;
    return std::make_shared<ComBorder>(std::move(border));
}

void ComBorder::putLineStyle(int32_t style) {
    putProperty(object(), dispid::lineStyle, Variant::int32(style));
}

}  // namespace kanvelion::win
