#pragma once

// A cell value as the host's Value gives it through automation, and back.

#include <optional>

#include "tools/CellValue.h"
#include "win/Variant.h"

namespace kanvelion::com {

using win::Variant;

// Empty → VT_EMPTY, number → VT_R8, date → VT_DATE, currency → VT_CY, boolean → VT_BOOL,
// text → VT_BSTR, error value → VT_ERROR 0x800A0000 | code.
Variant variantOfCell(const CellValue& value);

// The reverse, accepting any numeric type as a number; nothing for a type a cell cannot
// hold (an object, an array).
std::optional<CellValue> cellOfVariant(const VARIANT& value);

}  // namespace kanvelion::com
