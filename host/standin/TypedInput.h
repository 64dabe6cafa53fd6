#pragma once

// What the host makes of a text put into a cell's Value, as if the user had typed it.

#include <optional>
#include <string>

#include "tools/CellValue.h"

namespace kanvelion::standin {

struct TypedContent {
    CellValue value;  // a formula's text is a Text value
    bool formula = false;
};

// A formula ("=…", or "+" / "-" / "@" before anything but a plain number), a number, a
// boolean, a date, the empty cell for "", else the text itself. Nothing for a formula the
// host would refuse.
std::optional<TypedContent> readTypedInput(const std::u16string& text);

}  // namespace kanvelion::standin
