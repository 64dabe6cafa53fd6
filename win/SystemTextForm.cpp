// The runtime's text form of a value, from the system's own conversions in the user's
// locale: the add-in shows what the language runtime would.

#include "tools/CellValue.h"
#include "win/Bstr.h"
#include "win/ComFailure.h"

namespace kanvelion {

namespace {

template <class Conversion>
std::u16string converted(Conversion conversion) {
    win::Bstr text;
    win::throwIfFailed(conversion(text.receive()));
    return text.text();
}

}  // namespace

std::u16string textForm(const CellValue& value) {
    switch (value.kind()) {
        case CellValue::Kind::Empty:
            return {};
        case CellValue::Kind::Text:
            return value.asText();
        case CellValue::Kind::Number:
            return converted([&](BSTR* text) {
                return VarBstrFromR8(value.asDouble(), LOCALE_USER_DEFAULT, 0, text);
            });
        case CellValue::Kind::Date:
            return converted([&](BSTR* text) {
                return VarBstrFromDate(value.asDouble(), LOCALE_USER_DEFAULT, 0, text);
            });
        case CellValue::Kind::Currency:
            return converted([&](BSTR* text) {
                CY amount;
                amount.int64 = value.asCurrency();
                return VarBstrFromCy(amount, LOCALE_USER_DEFAULT, 0, text);
            });
        case CellValue::Kind::Boolean:
            return converted([&](BSTR* text) {
                return VarBstrFromBool(value.asBoolean() ? VARIANT_TRUE : VARIANT_FALSE,
                                       LOCALE_USER_DEFAULT, 0, text);
            });
        case CellValue::Kind::Error:
            break;
    }
    runtime_error::throwTypeMismatch();
}

}  // namespace kanvelion
