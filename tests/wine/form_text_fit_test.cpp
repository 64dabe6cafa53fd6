// Every text of both dialogs fits its box at the resolutions of today's screens, measured
// with the fonts the renderer picks (IPAGothic where Japanese Windows has MS UI Gothic): a
// label's lines, a button's caption beside its margins, an option's beside its circle, a
// frame's caption on its edge and the help pages' tabs along the strip; a label that other
// controls cover further down only as far as the first of them. Every line must fit whole,
// so that the system splits no word: those the layout breaks itself, and the overview
// paragraphs as the renderer breaks them between phrases.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "forms/UserForm1.h"
#include "forms/UserFormh.h"
#include "forms/win/FormResources.h"
#include "win/Bstr.h"

namespace kanvelion::win {
namespace {

constexpr int resolutions[] = {96, 120, 144, 168, 192};

// The help pages' overviews, paragraphs that the renderer breaks.
const std::set<std::u16string> paragraphs = {u"Label2", u"Label3", u"Label4", u"Label5", u"Label6"};

// Margins in pixels at 96 dpi, scaled with the resolution: a push button's edge and the room
// its focus rectangle takes, an option's circle and the gap after it, a frame's caption
// indent on each side.
constexpr int buttonMarginX = 4, buttonMarginY = 2, optionCircle = 13, optionGap = 4,
              frameIndent = 8;
constexpr double tabPadding = 1.5;  // points, as the renderer pads the tabs' captions

std::string utf8(const std::u16string& text) {
    std::string converted;
    for (char16_t c : text) {
        if (c < 0x80) {
            converted += static_cast<char>(c);
        } else if (c < 0x800) {
            converted += static_cast<char>(0xC0 | (c >> 6));
            converted += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            converted += static_cast<char>(0xE0 | (c >> 12));
            converted += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            converted += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return converted;
}

// Empty lines at the end show nothing.
std::u16string withoutEmptyEnd(std::u16string text) {
    while (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
    return text;
}

class TextFit {
public:
    explicit TextFit(int dpi) : resources_(dpi), dc_(GetDC(nullptr)) {}
    ~TextFit() { ReleaseDC(nullptr, dc_); }
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    void check(const std::vector<FormControl>& controls) {
        for (const FormControl& control : controls) {
            checkOne(control, shownHeight(control, controls));
            check(control.children);
        }
    }

private:
    int scaled(int pixels96) const { return MulDiv(pixels96, resources_.dpi(), 96); }

    // The text's extent in the control's font, its lines unwrapped.
    SIZE measure(const FormControl& control, const std::u16string& text) {
        HGDIOBJ previous = SelectObject(dc_, resources_.font(control.font));
        RECT box{0, 0, 0, 0};
        DrawTextW(dc_, wide(text), static_cast<int>(text.size()), &box,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc_, previous);
        return {box.right - box.left, box.bottom - box.top};
    }

    // The text as shown, its extent and the room it has.
    void expectWithin(const FormControl& control, const std::u16string& text, SIZE extent,
                      SIZE room) {
        EXPECT_LE(extent.cx, room.cx)
            << utf8(control.name) << " at " << resources_.dpi() << " dpi is too narrow for\n"
            << utf8(text);
        EXPECT_LE(extent.cy, room.cy)
            << utf8(control.name) << " at " << resources_.dpi() << " dpi is too low for\n"
            << utf8(text);
    }

    // A label shows down to the first sibling that lies over it further down: an overview's
    // text must end above the pictures and steps on its page.
    static double shownHeight(const FormControl& control,
                              const std::vector<FormControl>& siblings) {
        const FormBounds& own = control.bounds;
        double height = own.height;
        for (const FormControl& sibling : siblings) {
            const FormBounds& other = sibling.bounds;
            const bool over = other.left < own.left + own.width &&
                              own.left < other.left + other.width && other.top > own.top &&
                              other.top < own.top + own.height;
            if (&sibling != &control && control.kind == ControlKind::Label && over)
                height = std::min(height, other.top - own.top);
        }
        return height;
    }

    void checkOne(const FormControl& control, double shownPoints) {
        FormBounds shown = control.bounds;
        shown.height = shownPoints;
        const RECT box = resources_.pixels(shown, POINT{0, 0});
        const SIZE room{box.right - box.left, box.bottom - box.top};
        switch (control.kind) {
            case ControlKind::Label: {
                const std::u16string lines = withoutEmptyEnd(
                    paragraphs.count(control.name) ? resources_.brokenLines(control, room.cx)
                                                   : control.text);
                expectWithin(control, lines, measure(control, lines), room);
                break;
            }
            case ControlKind::CommandButton:
                expectWithin(
                    control, control.text, measure(control, control.text),
                    {room.cx - 2 * scaled(buttonMarginX), room.cy - 2 * scaled(buttonMarginY)});
                break;
            case ControlKind::OptionButton:
                expectWithin(control, control.text, measure(control, control.text),
                             {room.cx - scaled(optionCircle + optionGap), room.cy});
                break;
            case ControlKind::Frame:
                expectWithin(control, control.text, measure(control, control.text),
                             {room.cx - 2 * scaled(frameIndent), room.cy});
                break;
            case ControlKind::MultiPage:
                checkTabs(control, room);
                break;
            default:
                break;
        }
    }

    // The system's tab strip of that width, font and the renderer's padding lays the tabs out:
    // the last one must end inside it, or the strip would scroll.
    void checkTabs(const FormControl& multiPage, SIZE room) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
        InitCommonControlsEx(&classes);
        HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_POPUP, 0, 0, room.cx, room.cy,
                                    nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(tabs, nullptr);
        SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(resources_.font(multiPage.font)),
                     FALSE);
        SendMessageW(tabs, TCM_SETPADDING, 0,
                     MAKELPARAM(resources_.pixelsX(tabPadding), resources_.pixelsY(tabPadding)));
        int count = 0;
        for (const FormControl& page : multiPage.children) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(wide(page.text));
            SendMessageW(tabs, TCM_INSERTITEMW, count++, reinterpret_cast<LPARAM>(&item));
        }
        RECT last{};
        SendMessageW(tabs, TCM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
        DestroyWindow(tabs);
        EXPECT_LE(last.right, room.cx) << utf8(multiPage.name) << " at " << resources_.dpi()
                                       << " dpi does not show all its tabs";
    }

    FormResources resources_;
    HDC dc_;
};

TEST(FormTextFit, EveryTextOfBothDialogsFitsAtEveryResolution) {
    for (int dpi : resolutions) {
        TextFit fit(dpi);
        fit.check(UserForm1::layout().controls);
        fit.check(UserFormh::layout().controls);
    }
}

}  // namespace
}  // namespace kanvelion::win
