#pragma once

// The top-left corner of a worksheet as the host shows it on screen: column letters and
// row numbers, the grid, the cells' values, their lines, the selection and the active cell.

#include <vector>

#include "host/pictures/MvgCanvas.h"
#include "host/standin/Sheet.h"

namespace kanvelion::pictures {

// Pixel sizes of the sheet's parts.
struct SheetGeometry {
    int columnWidth = 64;
    int columnAWidth = 64;
    int rowHeight = 18;
    int rowHeaderWidth = 26;      // the row numbers on the left
    int columnHeaderHeight = 18;  // the column letters on top
};

class SheetPicture {
public:
    SheetPicture(const standin::Sheet& sheet, const SheetGeometry& geometry, int width, int height);

    // Draws as many rows and columns as the canvas holds, the last ones cut by its edge.
    void draw(MvgCanvas& canvas) const;

private:
    struct CellText {
        standin::CellPos cell;
        std::u16string text;  // what fits
        Anchor anchor;
        int x;      // where the anchor puts it
        int right;  // where the drawn text ends
    };

    int left(int column) const;
    int top(int row) const {
        return geometry_.columnHeaderHeight + (row - 1) * geometry_.rowHeight;
    }
    bool isBlank(standin::CellPos cell) const;
    std::vector<CellText> cellTexts() const;
    CellText cellText(standin::CellPos cell, const CellValue& value) const;
    // Whether a text runs over the grid line right of that cell, hiding it.
    bool hidesLineRightOf(const std::vector<CellText>& texts, standin::CellPos cell) const;

    void drawCells(MvgCanvas& canvas) const;
    void drawGrid(MvgCanvas& canvas, const std::vector<CellText>& texts) const;
    void drawHeaders(MvgCanvas& canvas) const;
    void drawTexts(MvgCanvas& canvas, const std::vector<CellText>& texts) const;
    void drawLines(MvgCanvas& canvas) const;
    void drawSelection(MvgCanvas& canvas) const;

    const standin::Sheet& sheet_;
    SheetGeometry geometry_;
    int rows_, columns_;  // visible, the last one maybe in part
};

}  // namespace kanvelion::pictures
