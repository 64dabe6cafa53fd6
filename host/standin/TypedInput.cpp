#include "host/standin/TypedInput.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "host/standin/ValueText.h"
#include "tools/SerialDate.h"

// Sources of the readings (each reading below names one, or is marked as a guess):
// [prefix] Microsoft Learn, "Range.PrefixCharacter property (Excel)": the prefix character is
//   "'" for a text label; it is no part of the value.
// [formula] Microsoft Support, "Overview of formulas in Excel": a formula begins with "="; the
//   "+" / "-" leads and "@" are what Excel keeps from Lotus 1-2-3 (team platform facts).
// [number] Microsoft Support, "Available number formats in Excel": General shows numbers as
//   typed; Excel keeps 15 digits (Microsoft Support, "Keep leading zeros": "Excel has a
//   maximum of 15 digits of precision").
// [value2] Microsoft Learn, "Range.Value2 property (Excel)": "The only difference between
//   this property and the Value property is that the Value2 property doesn't use the
//   Currency and Date data types": Value gives a currency-formatted cell as Currency and a
//   date- or time-formatted one as Date.
// [boolean] Microsoft Support, "TRUE function": "You can enter the value TRUE directly into
//   cells and formulas"; likewise FALSE ("FALSE function").
// [na] Microsoft Support, "NA function": "By entering #N/A in cells where you are missing
//   information…": #N/A typed is the error value.
// [locale] Microsoft, "Formatting Data in Excel with Various Regional Settings" (team
//   platform facts): Excel reads a text put through Value by the conventions of the call's
//   locale, 1033 here: month before day.

namespace kanvelion::standin {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A number without a sign: digits with optional thousands separators ("1,234"), an
// optional fraction, exponent and trailing "%". [number]
struct PlainNumber {
    std::string ascii;  // what strtod reads
    bool grouped = false;
    bool decimals = false;
    bool exponent = false;
    bool percent = false;
};

std::optional<PlainNumber> plainNumber(std::u16string_view text) {
    PlainNumber number;
    std::size_t i = 0;
    std::size_t groupDigits = 0;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == u','); ++i) {
        if (text[i] == u',') {
            if (number.ascii.empty() || (number.grouped && groupDigits != 3) ||
                (!number.grouped && groupDigits > 3))
                return std::nullopt;
            number.grouped = true;
            groupDigits = 0;
            continue;
        }
        number.ascii += static_cast<char>(text[i]);
        ++groupDigits;
    }
    if (number.grouped && groupDigits != 3) return std::nullopt;
    bool digits = !number.ascii.empty();
    if (i < text.size() && text[i] == u'.') {
        number.ascii += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, digits = number.decimals = true)
            number.ascii += static_cast<char>(text[i]);
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        number.exponent = true;
        number.ascii += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            number.ascii += static_cast<char>(text[i++]);
        const std::size_t exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) number.ascii += static_cast<char>(text[i]);
        if (i == exponentStart) return std::nullopt;
    }
    number.percent = i < text.size() && text[i] == u'%';
    if (number.percent) ++i;
    if (i != text.size()) return std::nullopt;
    return number;
}

struct NumberSyntax {
    bool negative = false;
    bool dollar = false;
    PlainNumber plain;
};

// A sign and a dollar sign in either order, each optional, then a plain number; a dollar
// amount takes no percent sign (a guess).
std::optional<NumberSyntax> numberSyntax(std::u16string_view text) {
    NumberSyntax syntax;
    bool signed_ = false;
    while (!text.empty()) {
        if (!signed_ && (text[0] == u'+' || text[0] == u'-')) {
            signed_ = true;
            syntax.negative = text[0] == u'-';
        } else if (!syntax.dollar && text[0] == u'$') {
            syntax.dollar = true;
        } else {
            break;
        }
        text.remove_prefix(1);
    }
    const auto plain = plainNumber(text);
    if (!plain || (syntax.dollar && plain->percent)) return std::nullopt;
    syntax.plain = *plain;
    return syntax;
}

struct NumberReading {
    double value;
    bool dollar;
    std::u16string format;
};

// Reads an unsigned decimal of 1 to maxDigits digits at text[i].
std::optional<int> field(std::u16string_view text, std::size_t& i, std::size_t maxDigits) {
    const std::size_t start = i;
    int value = 0;
    for (; i < text.size() && isDigit(text[i]) && i - start < maxDigits; ++i)
        value = value * 10 + (text[i] - u'0');
    if (i == start) return std::nullopt;
    return value;
}

bool expect(std::u16string_view text, std::size_t& i, char16_t c) {
    if (i >= text.size() || text[i] != c) return false;
    ++i;
    return true;
}

// A whole number and a fraction, "1 1/2" or "-0 3/16": the number with a fraction format
// whose "?"s match the denominator's digits (Microsoft Support, "Display numbers as
// fractions": type a fraction after a whole number and a space, "0 1/2" for one alone; the
// format is a guess).
std::optional<NumberReading> fractionText(std::u16string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) ++i;
    const auto whole = field(text, i, 9);
    if (!whole || !expect(text, i, u' ')) return std::nullopt;
    const auto numerator = field(text, i, 5);
    if (!numerator || !expect(text, i, u'/')) return std::nullopt;
    const std::size_t denominatorStart = i;
    const auto denominator = field(text, i, 5);
    if (!denominator || *denominator == 0 || i != text.size()) return std::nullopt;
    const std::u16string marks(i - denominatorStart, u'?');
    const double value = *whole + static_cast<double>(*numerator) / *denominator;
    return NumberReading{negative && value != 0 ? -value : value, false,
                         u"# " + marks + u"/" + marks};
}

// A number, blanks around it aside (a guess: Excel trims them, as LibreOffice does). The
// format the host gives a General cell with it shows it as typed: "0%" or "0.00%" with a
// percent sign, "$#,##0" or "$#,##0.00" after "$", "#,##0" or "#,##0.00" with thousands
// separators, "0.00E+00" with an exponent (all guesses at Excel's codes). Beyond the largest
// double Excel keeps the text typed (a guess).
std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

// Whether the text has a number's form, whatever its size: a sign before it makes no formula.
bool numberShaped(std::u16string_view text) {
    return fractionText(trimmed(text)) || numberSyntax(trimmed(text));
}

std::optional<NumberReading> numberText(std::u16string_view text) {
    text = trimmed(text);
    if (auto fraction = fractionText(text)) return fraction;
    const auto syntax = numberSyntax(text);
    if (!syntax) return std::nullopt;
    const PlainNumber& plain = syntax->plain;
    double value = std::strtod(plain.ascii.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    if (plain.percent) value /= 100;
    // Excel keeps no negative zero: "-0" is 0 (a guess).
    NumberReading reading{syntax->negative && value != 0 ? -value : value, syntax->dollar, u""};
    if (plain.percent)
        reading.format = plain.decimals ? u"0.00%" : u"0%";
    else if (syntax->dollar)
        reading.format = plain.decimals ? u"$#,##0.00" : u"$#,##0";
    else if (plain.exponent)
        reading.format = u"0.00E+00";
    else if (plain.grouped)
        reading.format = plain.decimals ? u"#,##0.00" : u"#,##0";
    return reading;
}

// The Value of a number typed: a dollar amount is Currency [value2], when it fits.
CellValue numberValue(const NumberReading& number) {
    constexpr double currencyLimit = 922337203685477.0;
    if (number.dollar && std::fabs(number.value) < currencyLimit)
        return CellValue::currency(std::llround(number.value * 10000));
    return CellValue::number(number.value);
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct DateFields {
    int year;
    int month;
    int day;
    bool yearTyped;
};

// "yyyy/m/d" or "yyyy-m-d" at the start of the text; i ends after it.
std::optional<DateFields> yearFirst(std::u16string_view text, std::size_t& i) {
    const auto year = field(text, i, 4);
    if (!year || i != 4 || i >= text.size() || (text[i] != u'/' && text[i] != u'-'))
        return std::nullopt;
    const char16_t separator = text[i++];
    const auto month = field(text, i, 2);
    if (!month || !expect(text, i, separator)) return std::nullopt;
    const auto day = field(text, i, 2);
    if (!day) return std::nullopt;
    return DateFields{*year, *month, *day, true};
}

// US English order [locale], "m/d/yyyy", "m/d/yy" or "m/d" (or with "-"): two-digit years
// 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999, Windows' default that Excel
// follows; without a year the clock's (standInYear).
std::optional<DateFields> monthFirst(std::u16string_view text, std::size_t& i) {
    const auto month = field(text, i, 2);
    if (!month || i >= text.size() || (text[i] != u'/' && text[i] != u'-')) return std::nullopt;
    const char16_t separator = text[i++];
    const auto day = field(text, i, 2);
    if (!day) return std::nullopt;
    if (!expect(text, i, separator)) return DateFields{standInYear, *month, *day, false};
    const std::size_t yearStart = i;
    auto year = field(text, i, 4);
    if (!year || (i - yearStart != 2 && i - yearStart != 4)) return std::nullopt;
    if (i - yearStart == 2) *year += *year < 30 ? 2000 : 1900;
    return DateFields{*year, *month, *day, true};
}

struct TimeReading {
    int seconds;
    std::u16string format;
};

bool equalsIgnoringCase(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i] >= u'a' && text[i] <= u'z' ? text[i] - 32 : text[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// "h:mm" or "h:mm:ss" to the end of the text, optionally with " AM" or " PM" (any case):
// the seconds since midnight and the time format (Microsoft Support, "Insert the current
// date and time in a cell" and "Format numbers as dates or times": h:mm, AM/PM; the codes
// given are guesses).
std::optional<TimeReading> timeText(std::u16string_view text, std::size_t i) {
    const auto hour = field(text, i, 2);
    if (!hour || !expect(text, i, u':')) return std::nullopt;
    const std::size_t minuteStart = i;
    const auto minute = field(text, i, 2);
    if (!minute || i - minuteStart != 2) return std::nullopt;
    int second = 0;
    bool seconds = false;
    if (i < text.size() && text[i] == u':') {
        const std::size_t secondStart = ++i;
        const auto read = field(text, i, 2);
        if (!read || i - secondStart != 2) return std::nullopt;
        second = *read;
        seconds = true;
    }
    int hours = *hour;
    const std::u16string_view rest = text.substr(i);
    const bool am = equalsIgnoringCase(rest, u" AM");
    const bool pm = equalsIgnoringCase(rest, u" PM");
    if (!rest.empty() && !am && !pm) return std::nullopt;
    if ((am || pm) && (hours < 1 || hours > 12)) return std::nullopt;
    if (am && hours == 12) hours = 0;
    if (pm && hours < 12) hours += 12;
    if (hours > 23 || *minute > 59 || second > 59) return std::nullopt;
    std::u16string format = seconds ? u"h:mm:ss" : u"h:mm";
    if (am || pm) format += u" AM/PM";
    return TimeReading{hours * 3600 + *minute * 60 + second, format};
}

// A date for locale 1033 [locale], optionally followed by " " and a time, or a time alone,
// as a Date [value2] with the format that shows it: "m/d/yyyy" for a date typed with its
// year, "d-mmm" without, "m/d/yyyy h:mm" with a time (guesses at Excel's codes).
std::optional<TypedContent> dateText(std::u16string_view text) {
    if (const auto time = timeText(text, 0))
        return TypedContent{CellValue::date(time->seconds / 86400.0), false, time->format};
    std::size_t i = 0;
    auto date = yearFirst(text, i);
    if (!date) date = monthFirst(text, i = 0);
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 ||
        date->day > daysInMonth(date->year, date->month))
        return std::nullopt;
    const auto serial = static_cast<double>(serialFromCivil(date->year, date->month, date->day));
    if (i == text.size())
        return TypedContent{CellValue::date(serial), false,
                            date->yearTyped ? u"m/d/yyyy" : u"d-mmm"};
    if (!expect(text, i, u' ')) return std::nullopt;
    const auto time = timeText(text, i);
    if (!time) return std::nullopt;
    return TypedContent{CellValue::date(serial + time->seconds / 86400.0), false, u"m/d/yyyy h:mm"};
}

// A formula the host accepts: something after "=", parentheses balanced outside quotes,
// quotes closed.
bool acceptableFormula(std::u16string_view formula) {
    if (formula.size() < 2) return false;
    int depth = 0;
    bool quoted = false;
    for (char16_t c : formula.substr(1)) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')' && --depth < 0)
            return false;
    }
    return depth == 0 && !quoted;
}

// An error value typed by its name, in any case: #N/A [na]; the other six likewise, and
// the case, are guesses.
std::optional<int32_t> errorLiteral(std::u16string_view text) {
    if (text.empty() || text[0] != u'#') return std::nullopt;
    std::u16string upper(text);
    for (char16_t& c : upper) c = c >= u'a' && c <= u'z' ? c - 32 : c;
    return errorCode(upper);
}

// A value typed, with no format of its own.
TypedContent constant(CellValue value) {
    return TypedContent{std::move(value), false, u""};
}

}  // namespace

std::optional<TypedContent> readTypedInput(const std::u16string& text) {
    auto formula = [](std::u16string body) -> std::optional<TypedContent> {
        if (!acceptableFormula(body)) return std::nullopt;
        return TypedContent{CellValue::text(std::move(body)), true, u""};
    };
    if (text.empty()) return TypedContent{};
    if (text[0] == u'\'') return constant(CellValue::text(text.substr(1)));  // [prefix]
    if (text[0] == u'=') return formula(text);                               // [formula]
    const bool numeric = text[0] == u'@'
                             ? plainNumber(std::u16string_view(text).substr(1)).has_value()
                             : numberShaped(text);
    if (text.size() > 1 && (text[0] == u'+' || text[0] == u'-' || text[0] == u'@') && !numeric)
        return formula(text[0] == u'@' ? u"=" + text.substr(1) : u"=" + text);  // [formula]
    if (const auto number = numberText(text))
        return TypedContent{numberValue(*number), false, number->format};
    if (const auto error = errorLiteral(text)) return constant(CellValue::error(*error));
    if (equalsIgnoringCase(text, u"TRUE")) return constant(CellValue::boolean(true));
    if (equalsIgnoringCase(text, u"FALSE")) return constant(CellValue::boolean(false));
    if (auto date = dateText(text)) return date;
    // Anything else stays the text typed: full-width digits ("１２３") and currency signs other
    // than "$" ("¥500") among them (a guess for a Japanese Excel, whose input method may
    // narrow them).
    return constant(CellValue::text(text));
}

TypedContent readTypedText(const std::u16string& text) {
    if (text.empty()) return TypedContent{};
    return constant(CellValue::text(text));
}

}  // namespace kanvelion::standin
