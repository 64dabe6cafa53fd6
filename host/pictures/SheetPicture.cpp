#include "host/pictures/SheetPicture.h"

#include <algorithm>

#include "host/standin/ValueText.h"
#include "tools/CellValue.h"

namespace kanvelion::pictures {

using standin::CellPos;
using standin::Edge;

namespace {

constexpr Colour gridColour = "#C0C0C0";
constexpr Colour headerColour = "#D4D0C8";  // the window system's button face
constexpr Colour headerShadow = "#808080";
constexpr Colour selectedHeaderColour = "#B4B0A8";
constexpr Colour selectionColour = "#C8D4EC";
constexpr int cellTextSize = 12;
constexpr int headerTextSize = 11;
constexpr int textPadding = 3;
constexpr int lineThickness = 2;  // the lines the tools draw
constexpr int selectionThickness = 2;
constexpr int fillHandle = 5;  // the square at the selection's bottom-right corner

// Texts sit on the cell's bottom, numbers go right, booleans and error values in the middle.
Anchor anchorOf(const CellValue& value) {
    switch (value.kind()) {
        case CellValue::Kind::Text:
            return Anchor::Start;
        case CellValue::Kind::Boolean:
        case CellValue::Kind::Error:
            return Anchor::Middle;
        default:
            return Anchor::End;
    }
}

std::u16string shownText(const CellValue& value) {
    return value.kind() == CellValue::Kind::Error ? standin::errorName(value.asErrorCode())
                                                  : textForm(value);
}

}  // namespace

SheetPicture::SheetPicture(const standin::Sheet& sheet, const SheetGeometry& geometry, int width,
                           int height)
    : sheet_(sheet),
      geometry_(geometry),
      rows_((height - geometry.columnHeaderHeight + geometry.rowHeight - 1) / geometry.rowHeight),
      columns_(
          1 + (width - geometry.rowHeaderWidth - geometry.columnAWidth + geometry.columnWidth - 1) /
                  geometry.columnWidth) {}

void SheetPicture::draw(MvgCanvas& canvas) const {
    const std::vector<CellText> texts = cellTexts();
    drawCells(canvas);
    drawGrid(canvas, texts);
    drawHeaders(canvas);
    drawTexts(canvas, texts);
    drawLines(canvas);
    drawSelection(canvas);
}

int SheetPicture::left(int column) const {
    if (column == 1) return geometry_.rowHeaderWidth;
    return geometry_.rowHeaderWidth + geometry_.columnAWidth + (column - 2) * geometry_.columnWidth;
}

bool SheetPicture::isBlank(CellPos cell) const {
    const standin::CellContent* content = sheet_.at(cell);
    return !content || content->value.isEmpty();
}

std::vector<SheetPicture::CellText> SheetPicture::cellTexts() const {
    std::vector<CellText> texts;
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            if (!isBlank({row, column}))
                texts.push_back(cellText({row, column}, sheet_.at({row, column})->value));
        }
    }
    return texts;
}

// A text longer than its cell runs on over the empty cells to its right, as far as the
// next filled one; anything else stays inside its cell.
SheetPicture::CellText SheetPicture::cellText(CellPos cell, const CellValue& value) const {
    const std::u16string shown = shownText(value);
    const Anchor anchor = anchorOf(value);
    int x = left(cell.column) + textPadding;
    int roomRight = left(cell.column + 1) - textPadding;
    if (anchor == Anchor::End) x = roomRight;
    if (anchor == Anchor::Middle) x = (left(cell.column) + left(cell.column + 1)) / 2;
    if (anchor == Anchor::Start) {
        int next = cell.column + 1;
        while (next <= columns_ && isBlank({cell.row, next})) ++next;
        // Running on to the picture's edge, the edge cuts it.
        roomRight = next > columns_ ? x + static_cast<int>(emWidth(shown) * cellTextSize)
                                    : left(next) - textPadding;
    }
    const double roomEms =
        static_cast<double>(roomRight - left(cell.column) - textPadding) / cellTextSize;
    std::u16string fitting(fittingStart(shown, roomEms));
    const int width = static_cast<int>(emWidth(fitting) * cellTextSize);
    const int right = anchor == Anchor::Start ? x + width
                      : anchor == Anchor::End ? x
                                              : x + width / 2;
    return {cell, std::move(fitting), anchor, x, right};
}

bool SheetPicture::hidesLineRightOf(const std::vector<CellText>& texts, CellPos cell) const {
    const int line = left(cell.column + 1) - 1;
    return std::any_of(texts.begin(), texts.end(), [&](const CellText& text) {
        return text.cell.row == cell.row && text.cell.column <= cell.column && text.right > line;
    });
}

void SheetPicture::drawCells(MvgCanvas& canvas) const {
    const standin::Area& selection = sheet_.selection;
    if (selection.cellCount() == 1) return;  // a single selected cell is the active one, white
    const int bottom = std::min(selection.bottom, rows_ + 1);
    const int right = std::min(selection.right, columns_ + 1);
    canvas.fill(left(selection.left), top(selection.top), left(right + 1), top(bottom + 1),
                selectionColour);
    const CellPos active = sheet_.activeCell;
    canvas.fill(left(active.column), top(active.row), left(active.column + 1), top(active.row + 1),
                "white");
}

void SheetPicture::drawGrid(MvgCanvas& canvas, const std::vector<CellText>& texts) const {
    for (int row = 1; row <= rows_; ++row) {
        const int line = top(row + 1) - 1;
        canvas.fill(geometry_.rowHeaderWidth, line, canvas.width(), line + 1, gridColour);
        for (int column = 1; column <= columns_; ++column) {
            if (hidesLineRightOf(texts, {row, column})) continue;
            const int x = left(column + 1) - 1;
            canvas.fill(x, top(row), x + 1, top(row + 1), gridColour);
        }
    }
}

void SheetPicture::drawHeaders(MvgCanvas& canvas) const {
    const int headerBottom = geometry_.columnHeaderHeight;
    const int headerRight = geometry_.rowHeaderWidth;
    const standin::Area& selection = sheet_.selection;
    canvas.fill(0, 0, canvas.width(), headerBottom, headerColour);
    canvas.fill(0, 0, headerRight, canvas.height(), headerColour);
    const TextStyle label{.size = headerTextSize, .anchor = Anchor::Middle};
    for (int column = 1; column <= columns_; ++column) {
        const int x = left(column), next = left(column + 1);
        if (column >= selection.left && column <= selection.right) {
            canvas.fill(x, 0, next, headerBottom, selectedHeaderColour);
        }
        canvas.fill(next - 1, 0, next, headerBottom, headerShadow);
        canvas.text((x + next) / 2, headerBottom - 5, standin::columnName(column), label);
    }
    for (int row = 1; row <= rows_; ++row) {
        const int y = top(row), next = top(row + 1);
        if (row >= selection.top && row <= selection.bottom)
            canvas.fill(0, y, headerRight, next, selectedHeaderColour);
        canvas.fill(0, next - 1, headerRight, next, headerShadow);
        std::u16string number;
        for (char digit : std::to_string(row)) number += static_cast<char16_t>(digit);
        canvas.text(headerRight / 2, next - 5, number, label);
    }
    canvas.fill(0, headerBottom - 1, canvas.width(), headerBottom, headerShadow);
    canvas.fill(headerRight - 1, 0, headerRight, canvas.height(), headerShadow);
}

void SheetPicture::drawTexts(MvgCanvas& canvas, const std::vector<CellText>& texts) const {
    for (const CellText& text : texts) {
        canvas.text(text.x, top(text.cell.row + 1) - 4, text.text,
                    {.size = cellTextSize, .anchor = text.anchor});
    }
}

// A line lies on the grid line between two cells, one pixel into each.
void SheetPicture::drawLines(MvgCanvas& canvas) const {
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            const standin::CellContent* content = sheet_.at({row, column});
            if (!content || content->lines == 0) continue;
            const int x0 = left(column) - 1, x1 = left(column + 1) - 1;
            const int y0 = top(row) - 1, y1 = top(row + 1) - 1;
            if (content->hasLine(Edge::Left))
                canvas.fill(x0, y0, x0 + lineThickness, y1 + lineThickness, "black");
            if (content->hasLine(Edge::Right))
                canvas.fill(x1, y0, x1 + lineThickness, y1 + lineThickness, "black");
            if (content->hasLine(Edge::Top))
                canvas.fill(x0, y0, x1 + lineThickness, y0 + lineThickness, "black");
            if (content->hasLine(Edge::Bottom))
                canvas.fill(x0, y1, x1 + lineThickness, y1 + lineThickness, "black");
        }
    }
}

void SheetPicture::drawSelection(MvgCanvas& canvas) const {
    const standin::Area& selection = sheet_.selection;
    const int x0 = left(selection.left) - 1, y0 = top(selection.top) - 1;
    const int x1 = left(std::min(selection.right, columns_ + 1) + 1) + 1;
    const int y1 = top(std::min(selection.bottom, rows_ + 1) + 1) + 1;
    canvas.frame(x0, y0, x1, y1, "black", selectionThickness);
    canvas.fill(x1 - 4, y1 - 4, x1 - 4 + fillHandle + 2, y1 - 4 + fillHandle + 2, "white");
    canvas.fill(x1 - 3, y1 - 3, x1 - 3 + fillHandle, y1 - 3 + fillHandle, "black");
}

}  // namespace kanvelion::pictures
