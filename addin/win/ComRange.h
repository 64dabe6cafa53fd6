#pragma once

// The host's ranges and borders over IDispatch; Range members by dispatch identifier where
// a public source gives it, the others by name.

#include <oaidl.h>

#include "tools/HostOperations.h"
#include "win/DispatchObject.h"

namespace kanvelion::win {

class ComRange : public Range, public DispatchObject<ComRange> {
public:
    using DispatchObject::DispatchObject;

    CellValue value() override;
    void putValue(const std::u16string& text) override;
    ValueBlock values() override;
    void putValues(const ValueBlock& block) override;
    std::optional<bool> hasFormula() override;
    WorksheetRef worksheet() override;
    RangeRef entireRow() override;
    RangeRef entireColumn() override;
    int32_t count() override;
    void select() override;
    std::u16string address() override;
    int32_t column() override;
    int32_t row() override;
    RangeRef columns() override;
    RangeRef rows() override;
    RangeRef offset(int32_t rowOffset, int32_t columnOffset) override;
    RangeRef resize(int32_t rowSize, int32_t columnSize) override;
    void activate() override;
    RangeRef find(const CellValue& what, const RangeRef& after, int32_t searchDirection,
                  int32_t lookAt) override;
    RangeRef findIn(const CellValue& what, const RangeRef& after, int32_t lookIn,
                    int32_t searchOrder, int32_t searchDirection) override;
    BordersRef borders() override;
    void putNumberFormatLocal(const std::u16string& format) override;
    std::optional<std::u16string> numberFormat() override;
    void putNumberFormat(const std::u16string& format) override;
    void deleteCells() override;
    void insert() override;
    void copyTo(const RangeRef& destination) override;
    ValueBlock formulas() override;
    void putFormulas(const ValueBlock& block) override;
    RangeRef item(int32_t index) override;
    RangeRef item(int32_t row, int32_t column) override;
};

class ComBorders : public Borders, private DispatchObject<ComBorders> {
public:
    using DispatchObject::DispatchObject;
    BorderRef item(int32_t edge) override;
};

class ComBorder : public Border, private DispatchObject<ComBorder> {
public:
    using DispatchObject::DispatchObject;
    void putLineStyle(int32_t style) override;
};

// A range over a host object; nullptr for Nothing.
RangeRef rangeOf(ComPtr<IDispatch> object);
// One of our own ranges as an argument of a host member (Find's After, Union's); nullptr
// goes as Nothing.
Variant rangeArgument(const RangeRef& range);

}  // namespace kanvelion::win
