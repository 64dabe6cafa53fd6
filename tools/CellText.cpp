// The runtime's text form of values in the Japanese locale: numbers with up to 15
// significant digits ("0.1", "1E+20", "1E-05"), dates as "2024/01/05 9:05:00", booleans
// as "True" / "False".

#include <cmath>
#include <cstdio>
#include <string>

#include "CellValue.h"
#include "HostError.h"
#include "SerialDate.h"

namespace kanvelion {

namespace {

std::u16string widen(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::string numberText(double value) {
    if (value == 0.0) return "0";  // also -0
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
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
        const CivilDate date = civilFromSerial(static_cast<int64_t>(wholeDays));
        std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", date.year, date.month, date.day);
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
        case CellValue::Kind::Empty:
            return {};
        case CellValue::Kind::Text:
            return value.asText();
        case CellValue::Kind::Number:
            return widen(numberText(value.asDouble()));
        case CellValue::Kind::Date:
            return widen(dateText(value.asDouble()));
        case CellValue::Kind::Currency:
            return widen(currencyDigits(value.asCurrency()));
        case CellValue::Kind::Boolean:
            return value.asBoolean() ? u"True" : u"False";
        case CellValue::Kind::Error:
            break;
    }
    runtime_error::throwTypeMismatch();
}

}  // namespace kanvelion
