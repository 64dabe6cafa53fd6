#include "host/pictures/WindowPictures.h"

#include <algorithm>

namespace kanvelion::pictures {

namespace {

constexpr Colour face = "#D4D0C8";
constexpr Colour shadow = "#808080";
constexpr Colour darkShadow = "#404040";
constexpr Colour captionColour = "#0A246A";
constexpr int textSize = 12;

struct Box {
    int left, top, right, bottom;
};

// The raised edge of a window or a push button: light above and left, dark below and right.
void raised(MvgCanvas& canvas, const Box& box) {
    canvas.fill(box.left, box.top, box.right, box.bottom, darkShadow);
    canvas.fill(box.left, box.top, box.right - 1, box.bottom - 1, "white");
    canvas.fill(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, shadow);
    canvas.fill(box.left + 1, box.top + 1, box.right - 2, box.bottom - 2, face);
}

void pushButton(MvgCanvas& canvas, const Box& box, std::u16string_view caption, bool isDefault) {
    Box edge = box;
    if (isDefault) {
        canvas.frame(box.left, box.top, box.right, box.bottom, "black", 1);
        edge = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    }
    raised(canvas, edge);
    canvas.text((box.left + box.right) / 2, box.bottom - 5, caption,
                {.size = textSize, .anchor = Anchor::Middle});
}

}  // namespace

void drawQuestion(MvgCanvas& canvas, std::u16string_view title, std::u16string_view text) {
    constexpr int edge = 3, titleHeight = 18, margin = 10, buttonWidth = 64, buttonHeight = 21,
                  gap = 8;
    const int textWidth = static_cast<int>(emWidth(text) * textSize);
    const int width = 2 * edge + 2 * margin + std::max(textWidth, 2 * buttonWidth + gap);
    const int height = 2 * edge + titleHeight + margin + textSize + 2 + margin + buttonHeight + gap;
    const int top = (canvas.height() - height) / 2;
    const Box box{canvas.width() - width - 2, top, canvas.width() - 2, top + height};
    raised(canvas, box);

    const int titleTop = box.top + edge, titleBottom = titleTop + titleHeight;
    canvas.fill(box.left + edge, titleTop, box.right - edge, titleBottom, captionColour);
    canvas.text(box.left + edge + 4, titleBottom - 5, title, {.size = 11, .colour = "white"});
    const Box close{box.right - edge - 18, titleTop + 2, box.right - edge - 2, titleBottom - 2};
    raised(canvas, close);
    canvas.text((close.left + close.right) / 2, close.bottom - 3, u"×",
                {.size = 11, .anchor = Anchor::Middle});

    const int textBaseline = titleBottom + margin + textSize;
    canvas.text(box.left + edge + margin, textBaseline, text, {.size = textSize});

    const int buttonsLeft = (box.left + box.right - 2 * buttonWidth - gap) / 2;
    const int buttonTop = box.bottom - edge - gap - buttonHeight;
    pushButton(canvas,
               {buttonsLeft, buttonTop, buttonsLeft + buttonWidth, buttonTop + buttonHeight}, u"OK",
               true);
    const int cancelLeft = buttonsLeft + buttonWidth + gap;
    pushButton(canvas, {cancelLeft, buttonTop, cancelLeft + buttonWidth, buttonTop + buttonHeight},
               u"キャンセル", false);
}

void drawCaptionButton(MvgCanvas& canvas, std::u16string_view caption) {
    constexpr int margin = 1, padding = 2;
    canvas.fill(0, 0, canvas.width(), canvas.height(), face);
    const Box button{margin, margin, canvas.width() - margin, canvas.height() - margin};
    canvas.fill(button.left, button.top, button.right, button.bottom, shadow);
    canvas.fill(button.left, button.top, button.right - 1, button.bottom - 1, "white");
    canvas.fill(button.left + 1, button.top + 1, button.right - 1, button.bottom - 1, face);

    const int size = std::min(textSize, button.bottom - button.top - 6);
    const double room = button.right - button.left - 2 * padding;
    const double natural = emWidth(caption) * size;
    const TextStyle style{
        .size = size, .anchor = Anchor::Middle, .squeeze = std::min(1.0, room / natural)};
    const int baseline = (button.top + button.bottom + size) / 2 - 1;
    canvas.text((button.left + button.right) / 2, baseline, caption, style);
}

}  // namespace kanvelion::pictures
