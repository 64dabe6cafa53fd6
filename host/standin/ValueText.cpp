#include "host/standin/ValueText.h"

#include "host/Transcript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kanvelion::standin {

namespace {

// Civil date of a count of days since 1899-12-30.
void civilFromSerial(int64_t serial, int& year, int& month, int& day) {
    const int64_t z = serial + 693899;  // days since 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::string numberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::u16string errorName(int32_t code) {
    switch (code) {
    case CellValue::errNull: return u"#NULL!";
    case CellValue::errDiv0: return u"#DIV/0!";
    case CellValue::errValue: return u"#VALUE!";
    case CellValue::errRef: return u"#REF!";
    case CellValue::errName: return u"#NAME?";
    case CellValue::errNum: return u"#NUM!";
    case CellValue::errNA: return u"#N/A";
    }
    return fromUtf8("#ERR" + std::to_string(code));
}

std::string dateText(double serial) {
    int64_t days = static_cast<int64_t>(std::floor(serial));
    int64_t seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    if (seconds == 86400) {
        seconds = 0;
        ++days;
    }
    int year = 0, month = 0, day = 0;
    civilFromSerial(days, year, month, day);
    char buffer[40];
    if (seconds == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day,
                      static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                      static_cast<int>(seconds % 60));
    }
    return buffer;
}

std::string currencyText(int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths)
                                        : static_cast<uint64_t>(tenThousandths);
    std::string text = std::to_string(magnitude / 10000);
    if (const uint64_t fraction = magnitude % 10000; fraction != 0) {
        std::string digits = std::to_string(fraction + 10000).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return negative ? "-" + text : text;
}

std::string valueToken(const CellValue& value) {
    switch (value.kind()) {
    case CellValue::Kind::Empty: return "empty";
    case CellValue::Kind::Number: return numberText(value.asDouble());
    case CellValue::Kind::Date: return "date:" + dateText(value.asDouble());
    case CellValue::Kind::Currency: return "currency:" + currencyText(value.asCurrency());
    case CellValue::Kind::Boolean: return value.asBoolean() ? "bool:true" : "bool:false";
    case CellValue::Kind::Text: return quoted(value.asText());
    case CellValue::Kind::Error: return toUtf8(errorName(value.asErrorCode()));
    }
    return {};
}

std::string stateValue(const CellContent& content) {
    const CellValue& value = content.value;
    if (content.formula) return "formula " + quoted(value.asText());
    switch (value.kind()) {
    case CellValue::Kind::Empty: return {};
    case CellValue::Kind::Number: return "number " + numberText(value.asDouble());
    case CellValue::Kind::Date: return "date " + dateText(value.asDouble());
    case CellValue::Kind::Currency: return "currency " + currencyText(value.asCurrency());
    case CellValue::Kind::Boolean: return value.asBoolean() ? "bool true" : "bool false";
    case CellValue::Kind::Text: return "text " + quoted(value.asText());
    case CellValue::Kind::Error: return "error " + toUtf8(errorName(value.asErrorCode()));
    }
    return {};
}

}  // namespace kanvelion::standin
