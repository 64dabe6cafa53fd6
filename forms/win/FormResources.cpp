#include "forms/win/FormResources.h"

#include <cmath>
#include <cwchar>

#include "forms/LineBreak.h"
#include "win/Bstr.h"

namespace kanvelion::win {

namespace {

// Every Japanese system has it; a face the machine lacks is drawn in it instead.
constexpr wchar_t fallbackFace[] = L"MS UI Gothic";

int CALLBACK foundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const std::u16string& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, wide(face), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, foundFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The screen's device context with a font chosen into it, for measuring texts.
class ScreenText {
public:
    explicit ScreenText(HFONT font) : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font)) {}
    ~ScreenText() {
        SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
    }
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;

    int width(std::u16string_view text) const {
        SIZE extent{};
        GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(text.data()),
                              static_cast<int>(text.size()), &extent);
        return extent.cx;
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

FormResources::FormResources(int dpi) : dpi_(dpi) {}

int FormResources::pixelsX(double points) const {
    return static_cast<int>(std::lround(points * dpi_ / 72));
}

int FormResources::pixelsY(double points) const {
    return static_cast<int>(std::lround(points * dpi_ / 72));
}

RECT FormResources::pixels(const FormBounds& bounds, POINT origin) const {
    return RECT{origin.x + pixelsX(bounds.left), origin.y + pixelsY(bounds.top),
                origin.x + pixelsX(bounds.left + bounds.width),
                origin.y + pixelsY(bounds.top + bounds.height)};
}

HFONT FormResources::font(const FormFont& wanted) {
    GdiObject& slot = fonts_[{wanted.face, wanted.points, wanted.japaneseCharset}];
    if (!slot) {
        LOGFONTW description{};
        // Whole pixels, never more than the points make at this resolution: a text rounded up
        // would grow against its box, which is rounded edge by edge, and wrap differently.
        description.lfHeight = -static_cast<LONG>(std::floor(wanted.points * dpi_ / 72 + 1e-6));
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = wanted.japaneseCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
        description.lfQuality = DEFAULT_QUALITY;
        if (installed(wanted.face)) {
            wcsncpy(description.lfFaceName, wide(wanted.face), LF_FACESIZE - 1);
        } else {
            wcsncpy(description.lfFaceName, fallbackFace, LF_FACESIZE - 1);
            description.lfCharSet = SHIFTJIS_CHARSET;
        }
        slot.reset(CreateFontIndirectW(&description));
    }
    return static_cast<HFONT>(slot.get());
}

std::u16string FormResources::brokenLines(const FormControl& label, int width) {
    const ScreenText screen(font(label.font));
    return breakLines(label.text, width,
                      [&](std::u16string_view text) { return screen.width(text); });
}

HBRUSH FormResources::brush(FormColor formColor) {
    const COLORREF resolved = color(formColor);
    GdiObject& slot = brushes_[resolved];
    if (!slot) slot.reset(CreateSolidBrush(resolved));
    return static_cast<HBRUSH>(slot.get());
}

COLORREF FormResources::color(FormColor formColor) {
    if (form_color::isSystem(formColor)) return GetSysColor(form_color::systemIndex(formColor));
    return static_cast<COLORREF>(formColor);
}

}  // namespace kanvelion::win
