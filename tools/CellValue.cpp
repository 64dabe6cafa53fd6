#include "CellValue.h"

#include "HostError.h"

namespace kanvelion {

double CellValue::numericValue() const {
    switch (kind()) {
        case Kind::Number:
        case Kind::Date:
            return asDouble();
        case Kind::Currency:
            return static_cast<double>(asCurrency()) / 10000.0;
        case Kind::Boolean:
            return asBoolean() ? -1.0 : 0.0;
        case Kind::Empty:
            return 0.0;
        case Kind::Text:
        case Kind::Error:
            break;
    }
    runtime_error::throwTypeMismatch();
}

std::size_t textLength(const CellValue& value) {
    switch (value.kind()) {
        case CellValue::Kind::Empty:
            return 0;
        case CellValue::Kind::Text:
            return value.asText().size();
        default:
            return textForm(value).size();
    }
}

bool valuesEqual(const CellValue& left, const CellValue& right) {
    using Kind = CellValue::Kind;
    if (left.kind() == Kind::Error || right.kind() == Kind::Error)
        runtime_error::throwTypeMismatch();

    const bool leftText = left.kind() == Kind::Text;
    const bool rightText = right.kind() == Kind::Text;
    if (leftText && rightText) return left.asText() == right.asText();
    // Empty stands for "" against a text and for 0 against a number.
    if (leftText) return right.isEmpty() && left.asText().empty();
    if (rightText) return left.isEmpty() && right.asText().empty();
    return left.numericValue() == right.numericValue();
}

}  // namespace kanvelion
