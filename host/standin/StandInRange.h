#pragma once

// Ranges of the stand-in workbook: positional (a sheet, a block and how it is viewed), so
// a reference keeps its address when rows or columns are deleted.

#include <memory>

#include "host/standin/HostState.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

enum class RangeView { Cells, Rows, Columns };

class StandInRange : public Range, public Named {
public:
    StandInRange(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet, Area area,
                 RangeView view)
        : host_(std::move(host)), sheet_(std::move(sheet)), area_(area), view_(view) {}

    const Area& area() const { return area_; }
    const std::shared_ptr<Sheet>& sheet() const { return sheet_; }
    std::string callName() const override;

    CellValue value() override;
    void putValue(const std::u16string& text) override;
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
    BordersRef borders() override;
    void putNumberFormatLocal(const std::u16string& format) override;
    void deleteCells() override;
    RangeRef item(int32_t index) override;
    RangeRef item(int32_t row, int32_t column) override;

private:
    RangeRef make(const Area& area, RangeView view) const;
    // Fails the call unless the range's sheet is the active one (Select, Activate).
    void requireActiveSheet(Call& call) const;
    void requirePutSize(Call& call) const;

    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
    Area area_;
    RangeView view_;
};

class StandInBorders : public Borders, public Named {
public:
    StandInBorders(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet, Area area)
        : host_(std::move(host)), sheet_(std::move(sheet)), area_(area) {}
    std::string callName() const override;
    BorderRef item(int32_t edge) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
    Area area_;
};

// One edge of a block (xlEdgeLeft .. xlEdgeRight) or the verticals inside it
// (xlInsideVertical).
class StandInBorder : public Border, public Named {
public:
    StandInBorder(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet, Area area,
                  int32_t index)
        : host_(std::move(host)), sheet_(std::move(sheet)), area_(area), index_(index) {}
    std::string callName() const override;
    void putLineStyle(int32_t style) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
    Area area_;
    int32_t index_;
};

// "Sheet1!A1:A5"
std::string qualifiedName(const Sheet& sheet, const Area& area);

}  // namespace kanvelion::standin
