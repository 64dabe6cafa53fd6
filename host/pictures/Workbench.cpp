#include "host/pictures/Workbench.h"

#include <stdexcept>

#include "host/pictures/WindowPictures.h"
#include "host/standin/StandInRange.h"

namespace kanvelion::pictures {

using standin::CellPos;

void require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error(what);
}

Workbench::File Workbench::openNowhere() {
    File file(std::fopen("/dev/null", "w"));
    require(file != nullptr, "cannot open /dev/null");
    return file;
}

Workbench::Workbench()
    : nowhere_(openNowhere()), transcript_(nowhere_.get()), host_(transcript_), tools_(user_) {
    tools_.pubApplication = host_.application();
}

void Workbench::column(CellPos first, std::initializer_list<const char16_t*> texts) {
    for (const char16_t* text : texts) {
        if (*text != u'\0') host_.putCell(standin::areaOf(first), CellValue::text(text));
        ++first.row;
    }
}

const standin::Sheet& Workbench::sheet() {
    const auto cell =
        std::dynamic_pointer_cast<standin::StandInRange>(host_.application()->activeCell());
    require(cell != nullptr, "no active cell");
    return *cell->sheet();
}

void Workbench::requireText(CellPos cell, const std::u16string& text) {
    const standin::CellContent* content = sheet().at(cell);
    require(
        content && content->value == CellValue::text(text),
        "cell " + standin::toUtf8(standin::cellName(cell)) + " is not " + standin::toUtf8(text));
}

void Workbench::draw(MvgCanvas& canvas, const SheetGeometry& geometry) {
    SheetPicture(sheet(), geometry, canvas.width(), canvas.height()).draw(canvas);
}

void Workbench::drawFirstQuestion(MvgCanvas& canvas, const SheetGeometry& geometry,
                                  void (PublicProc::*tool)(), const std::u16string& expected) {
    user_.photographFirstQuestion([&](const std::u16string& text, const std::u16string& title) {
        draw(canvas, geometry);
        drawQuestion(canvas, title, text);
    });
    (tools_.*tool)();
    require(!user_.questions().empty() && user_.questions().front() == expected,
            "the tool did not ask " + standin::toUtf8(expected));
}

}  // namespace kanvelion::pictures
