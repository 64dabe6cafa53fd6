#pragma once

// What drawing a form needs for one screen resolution: lengths in pixels, and the fonts and
// brushes of the layout, each created once and deleted with this object.

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "forms/FormLayout.h"

namespace kanvelion::win {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiObjectDeleter>;

class FormResources {
public:
    explicit FormResources(int dpi);

    int dpi() const { return dpi_; }
    // Points at this resolution, rounded to whole pixels.
    int pixelsX(double points) const;
    int pixelsY(double points) const;
    // A control's rectangle; origin is its parent's inside in pixels. Edges are rounded
    // separately so that neighbours in points stay neighbours in pixels.
    RECT pixels(const FormBounds& bounds, POINT origin) const;

    HFONT font(const FormFont& wanted);
    // A label's text with its lines broken where a reader would break them (forms/LineBreak.h)
    // to fit `width` pixels in the label's font.
    std::u16string brokenLines(const FormControl& label, int width);
    HBRUSH brush(FormColor color);
    static COLORREF color(FormColor color);

private:
    int dpi_;
    std::map<std::tuple<std::u16string, double, bool>, GdiObject> fonts_;
    std::map<COLORREF, GdiObject> brushes_;
};

}  // namespace kanvelion::win
