#pragma once

// What the host makes of a text put into a cell's Value, as if the user had typed it, by
// the conventions of locale 1033 (US English), which every call into it passes.

#include <optional>
#include <string>

#include "tools/CellValue.h"

namespace kanvelion::standin {

// The year the stand-in's clock shows: Excel completes a date typed without its year ("1/2")
// with the current year; the stand-in's is fixed so that transcripts stay the same from one
// year to the next.
inline constexpr int standInYear = 2026;

struct TypedContent {
    CellValue value;  // a formula's text is a Text value
    bool formula = false;
    // The number format the host gives a General cell that takes this input, so that it
    // shows as typed ("0%", "#,##0", "m/d/yyyy"); empty for none.
    std::u16string format;
};

// A text typed into a General cell: after a leading apostrophe the rest as a text; a formula
// ("=…", or "+" / "-" / "@" before anything but a number); an error value; a boolean; a
// number (with signs, "$", thousands separators, a fraction, an exponent, "%" or as a
// fraction "1 1/2", blanks around it); a date or time; the empty cell for ""; else the text
// itself. Nothing for a formula the host would refuse. Each reading names its source in
// TypedInput.cpp or is marked there as a guess.
std::optional<TypedContent> readTypedInput(const std::u16string& text);

// A text typed into a text-formatted ("@") cell: the text itself, apostrophe and all. Excel
// keeps a text-formatted cell's input as typed (Microsoft Support, "Available number formats
// in Excel": Text "displays the content exactly as you type it, even when you type
// numbers"); whether a leading apostrophe is still a prefix there no public source says, and
// the stand-in keeps it (a guess; the split never relies on it).
TypedContent readTypedText(const std::u16string& text);

}  // namespace kanvelion::standin
