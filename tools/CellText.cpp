// The runtime's text form of values in the Japanese locale: numbers with up to 15
// significant digits ("0.1", "1E+20", "1E-05"), dates as "2024/01/05 9:05:00", booleans
// as "True" / "False".

#include "CellValue.h"
#include "HostError.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kanvelion {

namespace {

std::u16string widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string numberText(double value) {
    if (value == 0.0) return "0";  // also -0
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::string currencyText(int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths)
                                        : static_cast<uint64_t>(tenThousandths);
    std::string text = std::to_string(magnitude / 10000);
    if (uint64_t fraction = magnitude % 10000; fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
        std::string decimals = digits;
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += "." + decimals;
    }
    return negative ? "-" + text : text;
}

// Days since 1899-12-30 to a civil date (proleptic Gregorian).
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

std::string dateText(double serial) {
    double wholeDays = std::trunc(serial);
    int64_t seconds = std::llround(std::fabs(serial - wholeDays) * 86400.0);
    if (seconds == 86400) {
        seconds = 0;
        wholeDays += serial < 0 ? -1 : 1;
    }
    std::string text;
    char buffer[32];
    const bool hasDate = wholeDays != 0;
    if (hasDate) {
        int year = 0, month = 0, day = 0;
        civilFromSerial(static_cast<int64_t>(wholeDays), year, month, day);
        std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", year, month, day);
        text = buffer;
    }
    if (seconds != 0 || !hasDate) {
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
        text += hasDate ? std::string(" ") + buffer : std::string(buffer);
    }
    return text;
}

}  // namespace

std::u16string textForm(const CellValue& value) {
    switch (value.kind()) {
        case CellValue::Kind::Empty: return {};
        case CellValue::Kind::Text: return value.asText();
        case CellValue::Kind::Number: return widen(numberText(value.asDouble()));
        case CellValue::Kind::Date: return widen(dateText(value.asDouble()));
        case CellValue::Kind::Currency: return widen(currencyText(value.asCurrency()));
        case CellValue::Kind::Boolean: return value.asBoolean() ? u"True" : u"False";
        case CellValue::Kind::Error: break;
    }
    runtime_error::throwTypeMismatch();
}

}  // namespace kanvelion
