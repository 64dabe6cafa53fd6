#pragma once

// Which typed texts Excel reads as numbers under locale 1033, the locale every call into
// it passes: the string split writes such a part as typed, signed or not, and gives the
// text format only to parts that Excel would otherwise read as a formula.

#include <string_view>

namespace kanvelion {

// An optional sign and dollar sign ("-$" or "$-" not both), then digits with optional
// thousands separators in groups of three, an optional fraction, an optional exponent
// (without separators), and an optional closing percent sign; finite in a double.
bool readsAsNumber(std::u16string_view text);

}  // namespace kanvelion
