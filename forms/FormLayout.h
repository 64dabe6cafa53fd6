#pragma once

// The designed appearance of a dialog: what a renderer needs to draw it and what the
// tests check. Lengths are points; positions are within the parent control.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kanvelion {

enum class ControlKind {
    Label,
    TextBox,
    Frame,
    OptionButton,
    CommandButton,
    MultiPage,
    Page,
    Image
};

// A colour as the forms package stores it: 0x00BBGGRR, or 0x800000nn for system colour nn.
using FormColor = uint32_t;

namespace form_color {
inline constexpr FormColor systemFlag = 0x80000000u;
inline constexpr FormColor windowBackground = systemFlag | 5;
inline constexpr FormColor windowText = systemFlag | 8;
inline constexpr FormColor buttonFace = systemFlag | 15;
inline constexpr FormColor buttonText = systemFlag | 18;
inline constexpr FormColor white = 0x00FFFFFFu;
inline constexpr FormColor darkBlue = 0x008B0000u;
inline constexpr FormColor navy = 0x00800000u;

constexpr bool isSystem(FormColor color) {
    return (color & systemFlag) != 0;
}
constexpr int systemIndex(FormColor color) {
    return static_cast<int>(color & 0xFFu);
}
constexpr FormColor rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | (green << 8) | (static_cast<FormColor>(blue) << 16);
}
}  // namespace form_color

struct FormFont {
    std::u16string face{};
    double points = 0;
    bool japaneseCharset = true;  // the Shift JIS character set; false: the Western one

    bool operator==(const FormFont&) const = default;
};

struct FormBounds {
    double left = 0, top = 0, width = 0, height = 0;

    bool operator==(const FormBounds&) const = default;
};

struct FormControl {
    std::u16string name{};
    ControlKind kind = ControlKind::Label;
    FormBounds bounds{};
    int tabIndex = 0;  // within the parent
    FormFont font{};
    FormColor foreColor = form_color::buttonText;
    FormColor backColor = form_color::buttonFace;
    std::u16string text{};     // caption, label text (lines joined by CR LF) or initial text
    std::u16string picture{};  // an image's resource name; empty when it shows none
    bool isDefault = false;    // the command button that Enter presses
    std::vector<FormControl>
        children{};  // a frame's buttons, a multi-page's pages, a page's controls
};

struct FormLayout {
    std::u16string name{};
    std::u16string caption{};
    double width = 0, height = 0;  // the inside of the window
    FormFont font{};
    FormColor backColor = form_color::buttonFace;
    std::vector<FormControl> controls{};

    // Depth-first search by name; nullptr when there is none.
    const FormControl* find(const std::u16string& controlName) const;
};

// Whether a label has room for more than one line. One that has not is never wrapped, so
// that no second line hides below its box.
bool hasRoomForLines(const FormControl& label);

// The lines of a label's text, joined as the forms package stores them.
std::u16string joinLines(std::initializer_list<std::u16string_view> lines);

}  // namespace kanvelion
