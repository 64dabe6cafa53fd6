#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace kanvelion {

// A cell's value as the host's Value gives it. Dates are serial numbers (days since
// 1899-12-30, time as the fraction); currency is a scaled integer (units of 1/10000).
class CellValue {
public:
    enum class Kind { Empty, Number, Date, Currency, Boolean, Text, Error };

    // Host error codes of the error values (#NULL! … #N/A).
    enum ErrorCode : int32_t {
        errNull = 2000,
        errDiv0 = 2007,
        errValue = 2015,
        errRef = 2023,
        errName = 2029,
        errNum = 2036,
        errNA = 2042,
    };

    CellValue() = default;
    static CellValue number(double value) { return CellValue(value); }
    static CellValue date(double serial) { return CellValue(DateSerial{serial}); }
    static CellValue currency(int64_t tenThousandths) { return CellValue(tenThousandths); }
    static CellValue boolean(bool value) { return CellValue(value); }
    static CellValue text(std::u16string value) { return CellValue(std::move(value)); }
    static CellValue error(int32_t code) { return CellValue(code); }

    Kind kind() const { return static_cast<Kind>(payload_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }

    // Accessors for the kind at hand; asking another kind is a programming error.
    double asDouble() const {  // Number, Date
        return kind() == Kind::Date ? std::get<DateSerial>(payload_).serial
                                    : std::get<double>(payload_);
    }
    int64_t asCurrency() const { return std::get<int64_t>(payload_); }  // Currency
    bool asBoolean() const { return std::get<bool>(payload_); }         // Boolean
    const std::u16string& asText() const { return std::get<std::u16string>(payload_); }
    int32_t asErrorCode() const { return std::get<int32_t>(payload_); }  // Error

    // The numeric value of a number, date, currency or boolean (True is -1).
    double numericValue() const;

    friend bool operator==(const CellValue&,
                           const CellValue&) = default;  // representation, not the "=" rule

private:
    struct DateSerial {
        double serial;
        friend bool operator==(const DateSerial&, const DateSerial&) = default;
    };
    // One alternative per kind, in the order of Kind, so that the index is the kind: a block
    // read holds many values, and each byte counts.
    using Payload =
        std::variant<std::monostate, double, DateSerial, int64_t, bool, std::u16string, int32_t>;
    static_assert(std::variant_size_v<Payload> == static_cast<std::size_t>(Kind::Error) + 1);
    template <class T>
    explicit CellValue(T value) : payload_(std::move(value)) {}

    Payload payload_;
};

// The runtime's text form of a value (empty gives "", a text itself, numbers, dates,
// currency and booleans as the runtime converts them in the user's locale). An error
// value fails with a type mismatch. Natively this follows the Japanese locale; the
// Windows build links the system's conversion instead.
std::u16string textForm(const CellValue& value);

// The length of the text form, in UTF-16 code units.
std::size_t textLength(const CellValue& value);

// The runtime's "=" between two cell values: empty counts as 0 against a number and as
// "" against a text; numbers compare numerically; texts code unit by code unit; a number
// never equals a text; an error value on either side fails with a type mismatch.
bool valuesEqual(const CellValue& left, const CellValue& right);

}  // namespace kanvelion
