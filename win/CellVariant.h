#pragma once

// Conversions between host results (VARIANTs) and the portable values, as the language
// runtime makes them: a failed conversion is a HostError (13 type mismatch, 6 overflow).

#include <cstdint>
#include <string>

#include "tools/CellValue.h"
#include "win/Variant.h"

namespace kanvelion::win {

// A cell's Value: empty, numbers, dates, currency, booleans, texts and the host's error
// values; anything else is a type mismatch.
CellValue cellValueOf(const Variant& value);
Variant variantOf(const CellValue& value);

int32_t int32Of(const Variant& value);
std::u16string textOf(const Variant& value);

}  // namespace kanvelion::win
