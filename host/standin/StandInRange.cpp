#include "host/standin/StandInRange.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "host/standin/CellSearch.h"
#include "host/standin/TypedInput.h"

namespace kanvelion::standin {

namespace {

using runtime_error::applicationDefined;
using runtime_error::applicationDefinedText;

bool insideSheet(const Area& area) {
    return area.top >= 1 && area.left >= 1 && area.bottom <= maxRows && area.right <= maxColumns;
}

Area shifted(const Area& area, int64_t rows, int64_t columns) {
    auto move = [](int32_t position, int64_t by) {
        const int64_t moved = position + by;
        return moved < 0 || moved > std::numeric_limits<int32_t>::max()
                   ? 0
                   : static_cast<int32_t>(moved);
    };
    return {move(area.top, rows), move(area.left, columns), move(area.bottom, rows),
            move(area.right, columns)};
}

// The edge a Borders index names; nothing for the inside verticals.
std::optional<Edge> edgeOfIndex(int32_t index) {
    static constexpr Edge edges[] = {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right};
    if (index < xl::edgeLeft || index > xl::edgeRight) return std::nullopt;
    return edges[index - xl::edgeLeft];
}

const char* borderName(int32_t index) {
    const auto edge = edgeOfIndex(index);
    return edge ? edgeName(*edge) : "inside-vertical";
}

std::string lineEvent(const Area& area, int32_t index, int32_t style) {
    std::string line = "line " + toUtf8(areaName(area)) + " " + borderName(index);
    if (style == xl::lineStyleNone) return line + " none";
    if (style != xl::continuous) return line + " " + std::to_string(style);
    return line;
}

}  // namespace

std::string qualifiedName(const Sheet& sheet, const Area& area) {
    return toUtf8(sheet.name() + u"!" + areaName(area));
}

std::string StandInRange::callName() const {
    const char* kind = view_ == RangeView::Rows      ? "Rows("
                       : view_ == RangeView::Columns ? "Columns("
                                                     : "Range(";
    return kind + qualifiedName(*sheet_, area_) + ")";
}

RangeRef StandInRange::make(const Area& area, RangeView view) const {
    return std::make_shared<StandInRange>(host_, sheet_, area, view);
}

void StandInRange::requireActiveSheet(Call& call) const {
    if (host_->active != sheet_) call.fail(applicationDefined, applicationDefinedText);
}

void StandInRange::requirePutSize(Call& call) const {
    if (area_.cellCount() > cellsPerPut) call.fail(applicationDefined, applicationDefinedText);
}

CellValue StandInRange::value() {
    Call call(host_->calls, *this, "Value");
    if (area_.cellCount() != 1)
        call.fail(runtime_error::typeMismatch, runtime_error::typeMismatchText);
    const CellContent* content = sheet_->at(area_.topLeft());
    host_->cellRead();
    return call.returns(content ? content->value : CellValue());
}

void StandInRange::putValue(const std::u16string& text) {
    Call call(host_->calls, *this, "Value", assigned(text));
    const uint16_t textFormat = sheet_->formatIndex(u"@");
    if (text.empty()) {
        sheet_->updateStored(area_, [](CellContent& cell) {
            cell.value = CellValue();
            cell.formula = false;
        });
    } else {
        requirePutSize(call);
        const auto typed = readTypedInput(text);
        if (!typed) {
            // Refused unless every cell takes the text as text.
            for (int32_t row = area_.top; row <= area_.bottom; ++row) {
                for (int32_t column = area_.left; column <= area_.right; ++column) {
                    const CellContent* cell = sheet_->at({row, column});
                    if (!cell || cell->format != textFormat)
                        call.fail(applicationDefined, applicationDefinedText);
                }
            }
        }
        sheet_->update(area_, [&](CellContent& cell) {
            if (cell.format == textFormat) {
                cell.value = CellValue::text(text);
                cell.formula = false;
            } else {
                cell.value = typed->value;
                cell.formula = typed->formula;
            }
        });
    }
    call.done();
    host_->event("write " + toUtf8(areaName(area_)) + " " + quoted(text));
}

int32_t StandInRange::count() {
    Call call(host_->calls, *this, "Count");
    int64_t counted = view_ == RangeView::Rows      ? area_.rowCount()
                      : view_ == RangeView::Columns ? area_.columnCount()
                                                    : area_.cellCount();
    if (counted > std::numeric_limits<int32_t>::max())
        call.fail(host_error::overflow, host_error::overflowText);
    return call.returns(static_cast<int32_t>(counted));
}

void StandInRange::select() {
    Call call(host_->calls, *this, "Select");
    requireActiveSheet(call);
    sheet_->selection = area_;
    sheet_->activeCell = area_.topLeft();
    call.done();
    host_->event("select " + toUtf8(areaName(area_)));
}

std::u16string StandInRange::address() {
    Call call(host_->calls, *this, "Address");
    return call.returns(absoluteName(area_));
}

int32_t StandInRange::column() {
    Call call(host_->calls, *this, "Column");
    return call.returns(area_.left);
}

int32_t StandInRange::row() {
    Call call(host_->calls, *this, "Row");
    return call.returns(area_.top);
}

RangeRef StandInRange::columns() {
    Call call(host_->calls, *this, "Columns");
    return call.returns(make(area_, RangeView::Columns));
}

RangeRef StandInRange::rows() {
    Call call(host_->calls, *this, "Rows");
    return call.returns(make(area_, RangeView::Rows));
}

RangeRef StandInRange::offset(int32_t rowOffset, int32_t columnOffset) {
    Call call(host_->calls, *this, "Offset", passed(rowOffset, columnOffset));
    const Area moved = shifted(area_, rowOffset, columnOffset);
    if (!insideSheet(moved)) call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(moved, RangeView::Cells));
}

RangeRef StandInRange::resize(int32_t rowSize, int32_t columnSize) {
    Call call(host_->calls, *this, "Resize", passed(rowSize, columnSize));
    const Area sized{area_.top, area_.left, area_.top + rowSize - 1, area_.left + columnSize - 1};
    if (rowSize < 1 || columnSize < 1 || !insideSheet(sized))
        call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(sized, RangeView::Cells));
}

void StandInRange::activate() {
    Call call(host_->calls, *this, "Activate");
    requireActiveSheet(call);
    if (!sheet_->selection.contains(area_)) sheet_->selection = area_;
    sheet_->activeCell = area_.topLeft();
    call.done();
    host_->event("activate " + toUtf8(areaName(area_)));
}

RangeRef StandInRange::find(const CellValue& what, const RangeRef& after, int32_t searchDirection,
                            int32_t lookAt) {
    Call call(host_->calls, *this, "Find", passed(what, after, searchDirection, lookAt));
    CellSearch search;
    search.area = area_;
    search.after = area_.topLeft();
    if (after) {
        const auto* afterRange = dynamic_cast<const StandInRange*>(after.get());
        if (!afterRange || afterRange->sheet_ != sheet_ ||
            !area_.contains(afterRange->area_.topLeft()))
            call.fail(applicationDefined, applicationDefinedText);
        search.after = afterRange->area_.topLeft();
    }
    // 0 stands for an argument left out: the direction defaults, LookAt keeps the last one.
    if (searchDirection != 0 && searchDirection != xl::next && searchDirection != xl::previous)
        call.fail(applicationDefined, applicationDefinedText);
    if (lookAt != 0 && lookAt != xl::whole && lookAt != xl::part)
        call.fail(applicationDefined, applicationDefinedText);
    try {
        search.what = textForm(what);
    } catch (const HostError& error) {
        call.fail(error);
    }
    if (lookAt != 0) host_->lookAt = lookAt;
    search.whole = host_->lookAt == xl::whole;
    search.backwards = searchDirection == xl::previous;
    const auto found = searchCells(*sheet_, search);
    return call.returns(found ? make(areaOf(*found), RangeView::Cells) : RangeRef());
}

BordersRef StandInRange::borders() {
    Call call(host_->calls, *this, "Borders");
    return call.returns(BordersRef(std::make_shared<StandInBorders>(host_, sheet_, area_)));
}

void StandInRange::putNumberFormatLocal(const std::u16string& format) {
    Call call(host_->calls, *this, "NumberFormatLocal", assigned(format));
    const uint16_t index = sheet_->formatIndex(format);
    if (index == 0) {
        sheet_->updateStored(area_, [](CellContent& cell) { cell.format = 0; });
    } else {
        requirePutSize(call);
        sheet_->update(area_, [index](CellContent& cell) { cell.format = index; });
    }
    call.done();
    host_->event("format " + toUtf8(areaName(area_)) + " " + quoted(format));
}

void StandInRange::deleteCells() {
    Call call(host_->calls, *this, "Delete");
    // Only whole rows and whole columns can be deleted here (a limit of the stand-in).
    std::string line;
    if (area_.wholeRows()) {
        sheet_->deleteRows(area_.top, area_.rowCount());
        line = area_.rowCount() == 1 ? "delete row " + std::to_string(area_.top)
                                     : "delete rows " + toUtf8(areaName(area_));
    } else if (area_.wholeColumns()) {
        sheet_->deleteColumns(area_.left, area_.columnCount());
        line = area_.columnCount() == 1 ? "delete column " + toUtf8(columnName(area_.left))
                                        : "delete columns " + toUtf8(areaName(area_));
    } else {
        call.fail(applicationDefined, applicationDefinedText);
    }
    call.done();
    host_->event(line);
}

RangeRef StandInRange::item(int32_t index) {
    Call call(host_->calls, *this, "Item", passed(index));
    const int64_t i = int64_t{index} - 1;
    Area picked;
    if (view_ == RangeView::Rows) {
        picked = shifted({area_.top, area_.left, area_.top, area_.right}, i, 0);
    } else if (view_ == RangeView::Columns) {
        picked = shifted({area_.top, area_.left, area_.bottom, area_.left}, 0, i);
    } else {
        const int64_t width = area_.columnCount();
        const int64_t rowStep = i >= 0 ? i / width : (i - width + 1) / width;
        picked = shifted(areaOf(area_.topLeft()), rowStep, i - rowStep * width);
    }
    if (!insideSheet(picked)) call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(picked, view_));
}

RangeRef StandInRange::item(int32_t row, int32_t column) {
    Call call(host_->calls, *this, "Item", passed(row, column));
    const Area picked = shifted(areaOf(area_.topLeft()), int64_t{row} - 1, int64_t{column} - 1);
    if (!insideSheet(picked)) call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(picked, RangeView::Cells));
}

std::string StandInBorders::callName() const {
    return "Borders(" + qualifiedName(*sheet_, area_) + ")";
}

BorderRef StandInBorders::item(int32_t edge) {
    Call call(host_->calls, *this, "Item", passed(edge));
    if ((edge < xl::edgeLeft || edge > xl::edgeRight) && edge != xl::insideVertical)
        call.fail(applicationDefined, applicationDefinedText);
    return call.returns(BorderRef(std::make_shared<StandInBorder>(host_, sheet_, area_, edge)));
}

std::string StandInBorder::callName() const {
    return "Border(" + qualifiedName(*sheet_, area_) + "," + borderName(index_) + ")";
}

void StandInBorder::putLineStyle(int32_t style) {
    Call call(host_->calls, *this, "LineStyle", assigned(style));
    // An edge of a block is the line along its cells on that side. The verticals inside a
    // block are, cell by cell, the right line of every column but the last and the left
    // line of every column but the first. Lines put on a block of several cells are kept
    // for the block; those of one cell in the cell.
    std::vector<std::pair<Area, Edge>> sides;
    auto side = [&](Edge edge, Area area) {
        if (edge == Edge::Left) area.right = area.left;
        if (edge == Edge::Right) area.left = area.right;
        if (edge == Edge::Top) area.bottom = area.top;
        if (edge == Edge::Bottom) area.top = area.bottom;
        sides.emplace_back(area, edge);
    };
    if (const auto edge = edgeOfIndex(index_)) {
        side(*edge, area_);
    } else if (area_.columnCount() > 1) {
        sides.emplace_back(Area{area_.top, area_.left, area_.bottom, area_.right - 1}, Edge::Right);
        sides.emplace_back(Area{area_.top, area_.left + 1, area_.bottom, area_.right}, Edge::Left);
    }
    for (const auto& [area, edge] : sides) {
        const auto bit = static_cast<uint8_t>(1u << static_cast<int>(edge));
        if (style == xl::lineStyleNone) {
            if (!sheet_->removeBlockLines(area, bit))
                call.fail(applicationDefined, applicationDefinedText);
            sheet_->updateStored(
                area, [bit](CellContent& cell) { cell.lines &= static_cast<uint8_t>(~bit); });
        } else if (area_.cellCount() > 1) {
            sheet_->addBlockLines(area, bit);
        } else {
            sheet_->update(area, [bit](CellContent& cell) { cell.lines |= bit; });
        }
    }
    call.done();
    host_->event(lineEvent(area_, index_, style));
}

}  // namespace kanvelion::standin
