#pragma once

// Ranges of the stand-in workbook: positional (a sheet, one block or several, and how it
// is viewed), so a reference keeps its address when rows or columns are deleted.

#include <memory>
#include <vector>

#include "host/standin/HostState.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

enum class RangeView { Cells, Rows, Columns };

class StandInRange : public Range, public Named {
public:
    StandInRange(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet, Area area,
                 RangeView view)
        : host_(std::move(host)), sheet_(std::move(sheet)), areas_{area}, view_(view) {}
    // Several areas (at least one), viewed as cells.
    StandInRange(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet,
                 std::vector<Area> areas)
        : host_(std::move(host)),
          sheet_(std::move(sheet)),
          areas_(std::move(areas)),
          view_(RangeView::Cells) {}

    // The first area: what members that look at one block see (Row, Offset, Find, …).
    const Area& area() const { return areas_.front(); }
    const std::vector<Area>& areas() const { return areas_; }
    const std::shared_ptr<Sheet>& sheet() const { return sheet_; }
    std::string callName() const override;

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

private:
    RangeRef make(const Area& area, RangeView view) const;
    // Fails the call unless the range's sheet is the active one (Select, Activate).
    void requireActiveSheet(Call& call) const;
    void requirePutSize(Call& call) const;
    // The sheet's name in call and event lines: with its workbook's in brackets when that is
    // not the user's.
    std::u16string sheetName() const;
    // A number format on every cell of the areas, and its event line.
    void putFormat(Call& call, const std::u16string& format);
    // The first area's values, as one Value call reads them.
    ValueBlock readBlock(Call& call) const;
    // Find with the host's kept LookIn, LookAt and SearchOrder, after the call set them.
    RangeRef search(Call& call, const CellValue& what, const RangeRef& after,
                    int32_t searchDirection);

    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
    RangeView view_;
};

// The borders of a range's areas: each area is ruled as a block of its own.
class StandInBorders : public Borders, public Named {
public:
    StandInBorders(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet,
                   std::vector<Area> areas)
        : host_(std::move(host)), sheet_(std::move(sheet)), areas_(std::move(areas)) {}
    std::string callName() const override;
    BorderRef item(int32_t edge) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
};

// One edge of each block (xlEdgeLeft .. xlEdgeRight) or the lines inside it
// (xlInsideVertical, xlInsideHorizontal).
class StandInBorder : public Border, public Named {
public:
    StandInBorder(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet,
                  std::vector<Area> areas, int32_t index)
        : host_(std::move(host)),
          sheet_(std::move(sheet)),
          areas_(std::move(areas)),
          index_(index) {}
    std::string callName() const override;
    void putLineStyle(int32_t style) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
    int32_t index_;
};

// "Sheet1!A1:A5"; several areas "Sheet1!2:3,5:5"
std::string qualifiedName(const Sheet& sheet, const Area& area);
std::string qualifiedName(const Sheet& sheet, const std::vector<Area>& areas);

}  // namespace kanvelion::standin
