#include "host/standin/StandInRange.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "host/standin/CellSearch.h"
#include "host/standin/StandInApplication.h"
#include "host/standin/TypedInput.h"
#include "host/standin/ValueText.h"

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

// The edge a Borders index names; nothing for the inside lines.
std::optional<Edge> edgeOfIndex(int32_t index) {
    static constexpr Edge edges[] = {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right};
    if (index < xl::edgeLeft || index > xl::edgeRight) return std::nullopt;
    return edges[index - xl::edgeLeft];
}

const char* borderName(int32_t index) {
    if (index == xl::insideVertical) return "inside-vertical";
    if (index == xl::insideHorizontal) return "inside-horizontal";
    return edgeName(*edgeOfIndex(index));
}

std::string lineEvent(const std::vector<Area>& areas, int32_t index, int32_t style) {
    std::string line = "line " + toUtf8(areasName(areas)) + " " + borderName(index);
    if (style == xl::lineStyleNone) return line + " none";
    if (style != xl::continuous) return line + " " + std::to_string(style);
    return line;
}

// "array 3x2": a block in call lines, by its size only.
std::string blockSize(const ValueBlock& block) {
    return "array " + std::to_string(block.rows()) + "x" + std::to_string(block.columns());
}

// A block in event lines, as an array constant: {1,"a";2,"b"}; one value as it is.
std::string blockText(const ValueBlock& block) {
    if (block.rows() == 1 && block.columns() == 1) return valueToken(block.at(0, 0));
    std::string text = "{";
    for (int32_t row = 0; row < block.rows(); ++row) {
        for (int32_t column = 0; column < block.columns(); ++column) {
            if (column > 0) text += ',';
            text += valueToken(block.at(row, column));
        }
        text += row + 1 < block.rows() ? ";" : "}";
    }
    return text;
}

// Positions first .. last of rows or columns, each span once, in order; nothing when two
// areas overlap.
std::optional<std::vector<std::pair<int32_t, int32_t>>> spansOf(const std::vector<Area>& areas,
                                                                bool rows) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const Area& area : areas)
        spans.emplace_back(rows ? area.top : area.left, rows ? area.bottom : area.right);
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first <= spans[i - 1].second) return std::nullopt;
    return spans;
}

}  // namespace

std::string qualifiedName(const Sheet& sheet, const Area& area) {
    return toUtf8(sheet.name() + u"!" + areaName(area));
}

std::string qualifiedName(const Sheet& sheet, const std::vector<Area>& areas) {
    return toUtf8(sheet.name() + u"!" + areasName(areas));
}

std::string StandInRange::callName() const {
    const char* kind = view_ == RangeView::Rows      ? "Rows("
                       : view_ == RangeView::Columns ? "Columns("
                                                     : "Range(";
    return kind + toUtf8(sheetName() + u"!" + areasName(areas_)) + ")";
}

RangeRef StandInRange::make(const Area& area, RangeView view) const {
    return std::make_shared<StandInRange>(host_, sheet_, area, view);
}

void StandInRange::requireActiveSheet(Call& call) const {
    if (host_->activeSheetRef() != sheet_) call.fail(applicationDefined, applicationDefinedText);
}

void StandInRange::requirePutSize(Call& call) const {
    for (const Area& area : areas_)
        if (area.cellCount() > cellsPerPut) call.fail(applicationDefined, applicationDefinedText);
}

namespace {

// What a put of `text` leaves in a cell, as typed input; nothing when the host refuses it
// there (a formula it cannot read, in a cell without the text format). A General cell takes
// the number format that shows the input as typed; a cell with a format of its own keeps it
// (a guess).
std::optional<CellContent> typedInto(Sheet& sheet, const CellContent& cell,
                                     const std::u16string& text, uint16_t textFormat) {
    CellContent result = cell;
    result.formula.clear();
    result.value = CellValue();
    if (text.empty()) return result;
    const auto typed =
        cell.format == textFormat ? std::optional(readTypedText(text)) : readTypedInput(text);
    if (!typed) return std::nullopt;
    if (typed->formula)
        result.formula = typed->value.asText();
    else
        result.value = typed->value;
    if (cell.format == 0 && !typed->format.empty())
        result.format = sheet.formatIndex(typed->format);
    return result;
}

// What a put of `value` leaves in a cell: a text is read as typed input, any other value
// is kept as it is.
std::optional<CellContent> putInto(Sheet& sheet, const CellContent& cell, const CellValue& value,
                                   uint16_t textFormat) {
    if (value.kind() == CellValue::Kind::Text)
        return typedInto(sheet, cell, value.asText(), textFormat);
    CellContent result = cell;
    result.formula.clear();
    result.value = value;
    return result;
}

}  // namespace

// The value of a block of several cells is an array, which is no one value: the call
// gives it, and the caller's conversion fails with a type mismatch.
CellValue StandInRange::value() {
    Call call(host_->calls, *this, "Value");
    if (area().cellCount() != 1) {
        const ValueBlock block = readBlock(call);
        if (host_->calls.shown()) call.returnsDescribed(blockSize(block));
        runtime_error::throwTypeMismatch();
    }
    const CellContent* content = sheet_->at(area().topLeft());
    host_->cellsRead(1);
    return call.returns(content ? content->value : CellValue());
}

void StandInRange::putValue(const std::u16string& text) {
    Call call(host_->calls, *this, "Value", assigned(text));
    const uint16_t textFormat = sheet_->formatIndex(u"@");
    if (text.empty()) {
        for (const Area& area : areas_) {
            sheet_->updateStored(area, [](CellContent& cell) {
                cell.value = CellValue();
                cell.formula.clear();
            });
        }
    } else {
        requirePutSize(call);
        // Refused unless every cell takes the text.
        if (!readTypedInput(text)) {
            for (const Area& area : areas_) {
                for (int32_t row = area.top; row <= area.bottom; ++row) {
                    for (int32_t column = area.left; column <= area.right; ++column) {
                        const CellContent* cell = sheet_->at({row, column});
                        if (!cell || cell->format != textFormat)
                            call.fail(applicationDefined, applicationDefinedText);
                    }
                }
            }
        }
        for (const Area& area : areas_)
            sheet_->update(area, [&](CellContent& cell) {
                cell = *typedInto(*sheet_, cell, text, textFormat);
            });
    }
    call.done();
    host_->event("write " + toUtf8(areasName(areas_)) + " " + quoted(text));
}

ValueBlock StandInRange::readBlock(Call& call) const {
    const Area& block = area();
    if (block.cellCount() > cellsPerPut) call.fail(applicationDefined, applicationDefinedText);
    ValueBlock values(block.rowCount(), block.columnCount());
    for (auto cell = sheet_->nextStored(block, block.topLeft(), true); cell;
         cell = sheet_->nextStored(block, cell->position, false)) {
        values.at(cell->position.row - block.top, cell->position.column - block.left) =
            cell->content->value;
    }
    host_->cellsRead(block.cellCount());
    return values;
}

// Of a range of several areas, the first area's values (a guess at the host).
ValueBlock StandInRange::values() {
    Call call(host_->calls, *this, "Value");
    ValueBlock block = readBlock(call);
    if (block.rows() == 1 && block.columns() == 1)
        call.returns(block.at(0, 0));
    else if (host_->calls.shown())
        call.returnsDescribed(blockSize(block));
    return block;
}

// Guesses at the host, beyond a block of the range's size: every area takes the block from
// its top-left cell; a block of one row (column) repeats down (across) the area, cells
// beyond a larger block get #N/A, and values beyond the area are dropped. A text that the
// host cannot read as typed input in its cell fails the put before any cell changes.
void StandInRange::putValues(const ValueBlock& block) {
    const bool one = block.rows() == 1 && block.columns() == 1;
    if (one && block.at(0, 0).kind() == CellValue::Kind::Text) {
        putValue(block.at(0, 0).asText());  // the same call as a put of that text
        return;
    }
    Call call(host_->calls, *this, "Value",
              [&] { return " = " + (one ? describe(block.at(0, 0)) : blockSize(block)); });
    if (block.rows() < 1 || block.columns() < 1)
        call.fail(runtime_error::typeMismatch, runtime_error::typeMismatchText);
    requirePutSize(call);
    const uint16_t textFormat = sheet_->formatIndex(u"@");
    auto valueFor = [&](const Area& area, CellPos cell) {
        const int32_t row = block.rows() == 1 ? 0 : cell.row - area.top;
        const int32_t column = block.columns() == 1 ? 0 : cell.column - area.left;
        return row < block.rows() && column < block.columns() ? block.at(row, column)
                                                              : CellValue::error(CellValue::errNA);
    };
    for (const Area& area : areas_) {
        for (int32_t row = area.top; row <= area.bottom; ++row) {
            for (int32_t column = area.left; column <= area.right; ++column) {
                const CellContent* cell = sheet_->at({row, column});
                if (!putInto(*sheet_, cell ? *cell : CellContent(), valueFor(area, {row, column}),
                             textFormat))
                    call.fail(applicationDefined, applicationDefinedText);
            }
        }
    }
    for (const Area& area : areas_) {
        for (int32_t row = area.top; row <= area.bottom; ++row) {
            for (int32_t column = area.left; column <= area.right; ++column) {
                sheet_->update(areaOf({row, column}), [&](CellContent& cell) {
                    cell = *putInto(*sheet_, cell, valueFor(area, {row, column}), textFormat);
                });
            }
        }
    }
    call.done();
    host_->event("write " + toUtf8(areasName(areas_)) + " " + blockText(block));
}

std::optional<bool> StandInRange::hasFormula() {
    Call call(host_->calls, *this, "HasFormula");
    int64_t cells = 0, formulas = 0;
    for (const Area& area : areas_) {
        cells += area.cellCount();
        for (auto cell = sheet_->nextStored(area, area.topLeft(), true); cell;
             cell = sheet_->nextStored(area, cell->position, false))
            formulas += cell->content->isFormula() ? 1 : 0;
    }
    const std::optional<bool> all = formulas == 0       ? std::optional(false)
                                    : formulas == cells ? std::optional(true)
                                                        : std::nullopt;
    return call.returns(all);
}

WorksheetRef StandInRange::worksheet() {
    Call call(host_->calls, *this, "Worksheet");
    return call.returns(WorksheetRef(std::make_shared<StandInWorksheet>(host_, sheet_)));
}

RangeRef StandInRange::entireRow() {
    Call call(host_->calls, *this, "EntireRow");
    std::vector<Area> rows;
    for (const Area& area : areas_) rows.push_back({area.top, 1, area.bottom, maxColumns});
    return call.returns(RangeRef(std::make_shared<StandInRange>(host_, sheet_, rows)));
}

RangeRef StandInRange::entireColumn() {
    Call call(host_->calls, *this, "EntireColumn");
    std::vector<Area> columns;
    for (const Area& area : areas_) columns.push_back({1, area.left, maxRows, area.right});
    return call.returns(RangeRef(std::make_shared<StandInRange>(host_, sheet_, columns)));
}

int32_t StandInRange::count() {
    Call call(host_->calls, *this, "Count");
    int64_t counted = 0;
    for (const Area& area : areas_)
        counted += view_ == RangeView::Rows      ? area.rowCount()
                   : view_ == RangeView::Columns ? area.columnCount()
                                                 : area.cellCount();
    if (counted > std::numeric_limits<int32_t>::max())
        call.fail(host_error::overflow, host_error::overflowText);
    return call.returns(static_cast<int32_t>(counted));
}

void StandInRange::select() {
    Call call(host_->calls, *this, "Select");
    requireActiveSheet(call);
    // The selection here is one block (a limit of the stand-in).
    if (areas_.size() > 1) call.fail(applicationDefined, applicationDefinedText);
    sheet_->selection = area();
    sheet_->activeCell = area().topLeft();
    call.done();
    host_->event("select " + toUtf8(areaName(area())));
}

std::u16string StandInRange::address() {
    Call call(host_->calls, *this, "Address");
    return call.returns(absoluteAreasName(areas_));
}

int32_t StandInRange::column() {
    Call call(host_->calls, *this, "Column");
    return call.returns(area().left);
}

int32_t StandInRange::row() {
    Call call(host_->calls, *this, "Row");
    return call.returns(area().top);
}

RangeRef StandInRange::columns() {
    Call call(host_->calls, *this, "Columns");
    return call.returns(make(area(), RangeView::Columns));
}

RangeRef StandInRange::rows() {
    Call call(host_->calls, *this, "Rows");
    return call.returns(make(area(), RangeView::Rows));
}

RangeRef StandInRange::offset(int32_t rowOffset, int32_t columnOffset) {
    Call call(host_->calls, *this, "Offset", passed(rowOffset, columnOffset));
    const Area moved = shifted(area(), rowOffset, columnOffset);
    if (!insideSheet(moved)) call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(moved, RangeView::Cells));
}

RangeRef StandInRange::resize(int32_t rowSize, int32_t columnSize) {
    Call call(host_->calls, *this, "Resize", passed(rowSize, columnSize));
    const Area sized{area().top, area().left, area().top + rowSize - 1,
                     area().left + columnSize - 1};
    if (rowSize < 1 || columnSize < 1 || !insideSheet(sized))
        call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(sized, RangeView::Cells));
}

void StandInRange::activate() {
    Call call(host_->calls, *this, "Activate");
    requireActiveSheet(call);
    if (!sheet_->selection.contains(area())) sheet_->selection = area();
    sheet_->activeCell = area().topLeft();
    call.done();
    host_->event("activate " + toUtf8(areaName(area())));
}

RangeRef StandInRange::find(const CellValue& what, const RangeRef& after, int32_t searchDirection,
                            int32_t lookAt) {
    Call call(host_->calls, *this, "Find", passed(what, after, searchDirection, lookAt));
    if (lookAt != 0 && lookAt != xl::whole && lookAt != xl::part)
        call.fail(applicationDefined, applicationDefinedText);
    if (lookAt != 0) host_->lookAt = lookAt;
    return search(call, what, after, searchDirection);
}

RangeRef StandInRange::findIn(const CellValue& what, const RangeRef& after, int32_t lookIn,
                              int32_t searchOrder, int32_t searchDirection) {
    Call call(host_->calls, *this, "Find",
              passed(what, after, lookIn, searchOrder, searchDirection));
    if (lookIn != 0 && lookIn != xl::values && lookIn != xl::formulas)
        call.fail(applicationDefined, applicationDefinedText);
    if (searchOrder != 0 && searchOrder != xl::byRows && searchOrder != xl::byColumns)
        call.fail(applicationDefined, applicationDefinedText);
    if (lookIn != 0) host_->lookIn = lookIn;
    if (searchOrder != 0) host_->searchOrder = searchOrder;
    return search(call, what, after, searchDirection);
}

// 0 stands for an argument left out: the direction defaults, the others keep the last one.
RangeRef StandInRange::search(Call& call, const CellValue& what, const RangeRef& after,
                              int32_t searchDirection) {
    CellSearch search;
    search.area = area();
    search.after = area().topLeft();
    if (after) {
        const auto* afterRange = dynamic_cast<const StandInRange*>(after.get());
        if (!afterRange || afterRange->sheet_ != sheet_ ||
            !area().contains(afterRange->area().topLeft()))
            call.fail(applicationDefined, applicationDefinedText);
        search.after = afterRange->area().topLeft();
    }
    if (searchDirection != 0 && searchDirection != xl::next && searchDirection != xl::previous)
        call.fail(applicationDefined, applicationDefinedText);
    try {
        search.what = textForm(what);
    } catch (const HostError& error) {
        call.fail(error);
    }
    search.whole = host_->lookAt == xl::whole;
    search.values = host_->lookIn == xl::values;
    search.byColumns = host_->searchOrder == xl::byColumns;
    search.backwards = searchDirection == xl::previous;
    const auto found = searchCells(*sheet_, search);
    return call.returns(found ? make(areaOf(*found), RangeView::Cells) : RangeRef());
}

BordersRef StandInRange::borders() {
    Call call(host_->calls, *this, "Borders");
    return call.returns(BordersRef(std::make_shared<StandInBorders>(host_, sheet_, areas_)));
}

void StandInRange::putFormat(Call& call, const std::u16string& format) {
    const uint16_t index = sheet_->formatIndex(format == generalFormat ? u"" : format);
    if (index != 0) requirePutSize(call);
    for (const Area& area : areas_) {
        if (index == 0)
            sheet_->updateStored(area, [](CellContent& cell) { cell.format = 0; });
        else
            sheet_->update(area, [index](CellContent& cell) { cell.format = index; });
    }
    call.done();
    host_->event("format " + toUtf8(areasName(areas_)) + " " + quoted(format));
}

void StandInRange::putNumberFormatLocal(const std::u16string& format) {
    Call call(host_->calls, *this, "NumberFormatLocal", assigned(format));
    putFormat(call, format);
}

// The stand-in plays an English Excel: NumberFormat and NumberFormatLocal name the same
// formats, General among them.
void StandInRange::putNumberFormat(const std::u16string& format) {
    Call call(host_->calls, *this, "NumberFormat", assigned(format));
    putFormat(call, format);
}

std::optional<std::u16string> StandInRange::numberFormat() {
    Call call(host_->calls, *this, "NumberFormat");
    std::optional<uint16_t> common;
    bool several = false;
    for (const Area& area : areas_) {
        // Cells that hold nothing are General; counted by the stored ones.
        int64_t stored = 0;
        for (auto cell = sheet_->nextStored(area, area.topLeft(), true); cell && !several;
             cell = sheet_->nextStored(area, cell->position, false)) {
            ++stored;
            several = common && *common != cell->content->format;
            common = cell->content->format;
        }
        if (stored < area.cellCount()) {
            several = several || (common && *common != 0);
            common = 0;
        }
        if (several) break;
    }
    if (several) return call.returns(std::optional<std::u16string>());
    const std::u16string& format = sheet_->formatText(common.value_or(0));
    return call.returns(
        std::optional<std::u16string>(format.empty() ? std::u16string(generalFormat) : format));
}

// Only whole rows and whole columns can be deleted here (a limit of the stand-in). The
// areas of a range go at once, as if deleted one at a time from the last, so what lies
// below (right of) each closes up; areas that overlap are refused (a guess at the host).
void StandInRange::deleteCells() {
    Call call(host_->calls, *this, "Delete");
    auto whole = [this](bool (Area::*test)() const) {
        return std::all_of(areas_.begin(), areas_.end(),
                           [test](const Area& a) { return (a.*test)(); });
    };
    const bool rows = whole(&Area::wholeRows);
    if (!rows && !whole(&Area::wholeColumns)) call.fail(applicationDefined, applicationDefinedText);
    const auto spans = spansOf(areas_, rows);
    if (!spans) call.fail(applicationDefined, applicationDefinedText);
    for (auto span = spans->rbegin(); span != spans->rend(); ++span) {
        if (rows)
            sheet_->deleteRows(span->first, span->second - span->first + 1);
        else
            sheet_->deleteColumns(span->first, span->second - span->first + 1);
    }
    call.done();
    const Area& first = area();
    if (areas_.size() == 1 && rows && first.rowCount() == 1)
        host_->event("delete row " + std::to_string(first.top));
    else if (areas_.size() == 1 && !rows && first.columnCount() == 1)
        host_->event("delete column " + toUtf8(columnName(first.left)));
    else
        host_->event((rows ? "delete rows " : "delete columns ") + toUtf8(areasName(areas_)));
}

// Only whole rows and whole columns can be inserted here (a limit of the stand-in). The
// areas go in as if one at a time from the last, as a Delete of several areas goes (a guess
// at the host); areas that overlap are refused. The new lines are blank: Excel gives them
// the formats of the line before (Microsoft Learn, "Range.Insert method": CopyOrigin),
// which the stand-in leaves out.
void StandInRange::insert() {
    Call call(host_->calls, *this, "Insert");
    const bool rows =
        std::all_of(areas_.begin(), areas_.end(), [](const Area& a) { return a.wholeRows(); });
    if (!rows &&
        !std::all_of(areas_.begin(), areas_.end(), [](const Area& a) { return a.wholeColumns(); }))
        call.fail(applicationDefined, applicationDefinedText);
    const auto spans = spansOf(areas_, rows);
    if (!spans) call.fail(applicationDefined, applicationDefinedText);
    std::vector<std::pair<int32_t, int32_t>> inserted;
    for (const auto& [first, last] : *spans) inserted.emplace_back(first, last - first + 1);
    if (rows)
        sheet_->insertRows(inserted);
    else
        sheet_->insertColumns(inserted);
    call.done();
    host_->event((rows ? "insert rows " : "insert columns ") + toUtf8(areasName(areas_)));
}

namespace {

// A formula copied into another workbook: each reference to a sheet names the workbook it
// came from, "=Sheet2!A1" becoming "=[Book1]Sheet2!A1" (Microsoft Support, "Create an
// external reference (link) to a cell range in another workbook": the form of such a
// reference; that Excel writes it on a copy is a guess).
std::u16string linkedFormula(const std::u16string& formula, const std::u16string& book) {
    std::u16string linked;
    std::size_t done = 0;
    for (std::size_t bang = formula.find(u'!'); bang != std::u16string::npos;
         bang = formula.find(u'!', bang + 1)) {
        std::size_t start = bang;
        if (start > 0 && formula[start - 1] == u'\'') {
            start = formula.rfind(u'\'', start - 2);
            if (start == std::u16string::npos) continue;
            ++start;
        } else {
            while (start > 0 && formula[start - 1] != u'=' && formula[start - 1] != u'(' &&
                   formula[start - 1] != u',' && formula[start - 1] != u'+' &&
                   formula[start - 1] != u'-' && formula[start - 1] != u'*' &&
                   formula[start - 1] != u'/' && formula[start - 1] != u' ' &&
                   formula[start - 1] != u'&' && formula[start - 1] != u':')
                --start;
        }
        if (start < done || formula[start] == u'[') continue;
        linked += formula.substr(done, start - done) + u"[" + book + u"]";
        done = start;
    }
    return linked + formula.substr(done);
}

}  // namespace

std::u16string StandInRange::sheetName() const {
    return host_->sheetLabel(*sheet_);
}

// The first area goes to the block of its size from the destination's top-left cell, with
// every value, formula, number format and line (Microsoft Learn, "Range.Copy method"); whole
// rows (columns) with their heights (widths).
void StandInRange::copyTo(const RangeRef& destination) {
    Call call(host_->calls, *this, "Copy", passed(destination));
    const auto* target = dynamic_cast<const StandInRange*>(destination.get());
    if (!target || areas_.size() > 1) call.fail(applicationDefined, applicationDefinedText);
    const CellPos to = target->area().topLeft();
    const Area& from = area();
    if (int64_t{to.row} + from.rowCount() - 1 > maxRows ||
        int64_t{to.column} + from.columnCount() - 1 > maxColumns)
        call.fail(applicationDefined, applicationDefinedText);
    const std::optional<std::u16string> fromBook = host_->bookOf(*sheet_);
    const bool otherBook = fromBook != host_->bookOf(*target->sheet_);
    target->sheet_->copyFrom(*sheet_, from, to, [&](const std::u16string& formula) {
        return otherBook && fromBook ? linkedFormula(formula, *fromBook) : formula;
    });
    for (const auto& book : host_->addedBooks)
        if (book->sheet == target->sheet_) book->saved = false;
    call.done();
    const Area landed{to.row, to.column, to.row + from.rowCount() - 1,
                      to.column + from.columnCount() - 1};
    host_->event("copy " + toUtf8(sheetName() + u"!" + areaName(from)) + " to " +
                 toUtf8(target->sheetName() + u"!" + areaName(landed)));
}

// A formula's text; a constant as its value, an empty cell as the empty text (a guess:
// Excel gives constants as the text they were typed as).
ValueBlock StandInRange::formulas() {
    Call call(host_->calls, *this, "Formula");
    const Area& block = area();
    if (block.cellCount() > cellsPerPut) call.fail(applicationDefined, applicationDefinedText);
    ValueBlock texts(block.rowCount(), block.columnCount());
    for (int32_t row = 0; row < texts.rows(); ++row)
        for (int32_t column = 0; column < texts.columns(); ++column)
            texts.at(row, column) = CellValue::text(u"");
    for (auto cell = sheet_->nextStored(block, block.topLeft(), true); cell;
         cell = sheet_->nextStored(block, cell->position, false)) {
        const CellContent& content = *cell->content;
        texts.at(cell->position.row - block.top, cell->position.column - block.left) =
            content.isFormula() ? CellValue::text(content.formula) : content.value;
    }
    if (texts.rows() == 1 && texts.columns() == 1)
        call.returns(texts.at(0, 0));
    else if (host_->calls.shown())
        call.returnsDescribed(blockSize(texts));
    return texts;
}

// Each text of a block of the first area's size, read as typed input. A formula keeps the
// value its cell showed: the stand-in does not calculate.
void StandInRange::putFormulas(const ValueBlock& block) {
    Call call(host_->calls, *this, "Formula", [&] { return " = " + blockSize(block); });
    const Area& target = area();
    if (block.rows() != target.rowCount() || block.columns() != target.columnCount())
        call.fail(applicationDefined, applicationDefinedText);
    const uint16_t textFormat = sheet_->formatIndex(u"@");
    auto textAt = [&](int32_t row, int32_t column) {
        const CellValue& value = block.at(row - target.top, column - target.left);
        return value.kind() == CellValue::Kind::Text ? value.asText() : textForm(value);
    };
    for (int32_t row = target.top; row <= target.bottom; ++row) {
        for (int32_t column = target.left; column <= target.right; ++column) {
            const CellContent* cell = sheet_->at({row, column});
            if (!typedInto(*sheet_, cell ? *cell : CellContent(), textAt(row, column), textFormat))
                call.fail(applicationDefined, applicationDefinedText);
        }
    }
    for (int32_t row = target.top; row <= target.bottom; ++row) {
        for (int32_t column = target.left; column <= target.right; ++column) {
            sheet_->update(areaOf({row, column}), [&](CellContent& cell) {
                const CellValue shown = cell.value;
                cell = *typedInto(*sheet_, cell, textAt(row, column), textFormat);
                if (cell.isFormula()) cell.value = shown;
            });
        }
    }
    call.done();
    host_->event("formula-put " + toUtf8(areaName(target)) + " " + blockText(block));
}

RangeRef StandInRange::item(int32_t index) {
    Call call(host_->calls, *this, "Item", passed(index));
    const int64_t i = int64_t{index} - 1;
    Area picked;
    if (view_ == RangeView::Rows) {
        picked = shifted({area().top, area().left, area().top, area().right}, i, 0);
    } else if (view_ == RangeView::Columns) {
        picked = shifted({area().top, area().left, area().bottom, area().left}, 0, i);
    } else {
        const int64_t width = area().columnCount();
        const int64_t rowStep = i >= 0 ? i / width : (i - width + 1) / width;
        picked = shifted(areaOf(area().topLeft()), rowStep, i - rowStep * width);
    }
    if (!insideSheet(picked)) call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(picked, view_));
}

RangeRef StandInRange::item(int32_t row, int32_t column) {
    Call call(host_->calls, *this, "Item", passed(row, column));
    const Area picked = shifted(areaOf(area().topLeft()), int64_t{row} - 1, int64_t{column} - 1);
    if (!insideSheet(picked)) call.fail(applicationDefined, applicationDefinedText);
    return call.returns(make(picked, RangeView::Cells));
}

std::string StandInBorders::callName() const {
    return "Borders(" + qualifiedName(*sheet_, areas_) + ")";
}

BorderRef StandInBorders::item(int32_t edge) {
    Call call(host_->calls, *this, "Item", passed(edge));
    if ((edge < xl::edgeLeft || edge > xl::edgeRight) && edge != xl::insideVertical &&
        edge != xl::insideHorizontal)
        call.fail(applicationDefined, applicationDefinedText);
    return call.returns(BorderRef(std::make_shared<StandInBorder>(host_, sheet_, areas_, edge)));
}

std::string StandInBorder::callName() const {
    return "Border(" + qualifiedName(*sheet_, areas_) + "," + borderName(index_) + ")";
}

void StandInBorder::putLineStyle(int32_t style) {
    Call call(host_->calls, *this, "LineStyle", assigned(style));
    // An edge of a block is the line along its cells on that side. The verticals inside a
    // block are, cell by cell, the right line of every column but the last and the left
    // line of every column but the first. Excel draws one line between two rows; the
    // horizontals inside a block are kept as the top line of every row but the first, where
    // that cell's own top edge puts it (a guess at which of the two cells holds it: it
    // looks the same). Lines put on a block of several cells are kept for the block; those
    // of one cell in the cell.
    // Each area of a range is ruled as a block of its own.
    struct Side {
        Area area;
        Edge edge;
        bool block;  // the lines are kept for a block
    };
    std::vector<Side> sides;
    for (const Area& whole : areas_) {
        const bool block = whole.cellCount() > 1;
        auto side = [&](Edge edge, Area area) {
            if (edge == Edge::Left) area.right = area.left;
            if (edge == Edge::Right) area.left = area.right;
            if (edge == Edge::Top) area.bottom = area.top;
            if (edge == Edge::Bottom) area.top = area.bottom;
            sides.push_back({area, edge, block});
        };
        if (const auto edge = edgeOfIndex(index_)) {
            side(*edge, whole);
        } else if (index_ == xl::insideHorizontal) {
            if (whole.rowCount() > 1)
                sides.push_back(
                    {Area{whole.top + 1, whole.left, whole.bottom, whole.right}, Edge::Top, block});
        } else if (whole.columnCount() > 1) {
            sides.push_back(
                {Area{whole.top, whole.left, whole.bottom, whole.right - 1}, Edge::Right, block});
            sides.push_back(
                {Area{whole.top, whole.left + 1, whole.bottom, whole.right}, Edge::Left, block});
        }
    }
    for (const auto& [area, edge, block] : sides) {
        const auto bit = static_cast<uint8_t>(1u << static_cast<int>(edge));
        if (style == xl::lineStyleNone) {
            if (!sheet_->removeBlockLines(area, bit))
                call.fail(applicationDefined, applicationDefinedText);
            sheet_->updateStored(
                area, [bit](CellContent& cell) { cell.lines &= static_cast<uint8_t>(~bit); });
        } else if (block) {
            sheet_->addBlockLines(area, bit);
        } else {
            sheet_->update(area, [bit](CellContent& cell) { cell.lines |= bit; });
        }
    }
    call.done();
    host_->event(lineEvent(areas_, index_, style));
}

}  // namespace kanvelion::standin
