#include "host/com/CellVariant.h"

#include "tools/HostError.h"
#include "win/CellVariant.h"

namespace kanvelion::com {

Variant variantOfCell(const CellValue& value) {
    return win::variantOf(value);
}

std::optional<CellValue> cellOfVariant(const VARIANT& value) {
    try {
        return win::cellValueOf(Variant::copyOf(value));
    } catch (const HostError&) {
        return std::nullopt;
    }
}

}  // namespace kanvelion::com
