#pragma once

// A fresh stand-in workbook with the tools attached, for drawing one picture. Its
// transcript goes nowhere; the pictures are all that is wanted of the run.

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "host/Transcript.h"
#include "host/pictures/MvgCanvas.h"
#include "host/pictures/PictureUser.h"
#include "host/pictures/SheetPicture.h"
#include "host/standin/StandInHost.h"
#include "tools/PublicProc.h"

namespace kanvelion::pictures {

// Stops the run with std::runtime_error: a picture would not show what it must.
void require(bool condition, const std::string& what);

class Workbench {
public:
    Workbench();

    PublicProc& tools() { return tools_; }
    PictureUser& user() { return user_; }

    // Texts from `first` downwards; an empty one leaves its cell blank.
    void column(standin::CellPos first, std::initializer_list<const char16_t*> texts);
    void select(const standin::Area& area, standin::CellPos active) {
        host_.selectArea(area, active);
    }

    const standin::Sheet& sheet();  // the active worksheet as it stands
    void requireText(standin::CellPos cell, const std::u16string& text);

    void draw(MvgCanvas& canvas, const SheetGeometry& geometry);
    // Runs the tool and draws the sheet with the tool's first question on it, as it is asked.
    void drawFirstQuestion(MvgCanvas& canvas, const SheetGeometry& geometry,
                           void (PublicProc::*tool)(), const std::u16string& expected);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;
    static File openNowhere();

    File nowhere_;
    standin::Transcript transcript_;
    standin::StandInHost host_;
    PictureUser user_;
    PublicProc tools_;
};

}  // namespace kanvelion::pictures
