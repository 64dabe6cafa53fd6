#pragma once

// The parts of the window system that the help pictures show: a message box asking a
// question, and a caption button of a command bar.

#include <string_view>

#include "host/pictures/MvgCanvas.h"

namespace kanvelion::pictures {

// A message box with OK and キャンセル, over the right part of the canvas, upright in the middle.
void drawQuestion(MvgCanvas& canvas, std::u16string_view title, std::u16string_view text);

// The whole canvas is the bar; the button fills it but for a narrow margin.
void drawCaptionButton(MvgCanvas& canvas, std::u16string_view caption);

}  // namespace kanvelion::pictures
