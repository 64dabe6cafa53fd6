#include "host/standin/TypedInput.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/SerialDate.h"

namespace kanvelion::standin {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A number without a sign: digits with optional thousands separators ("1,234"), an
// optional fraction, exponent and trailing "%". Gives the ASCII form strtod reads, and
// whether a percent sign ends it.
std::optional<std::pair<std::string, bool>> plainNumber(std::u16string_view text) {
    std::string ascii;
    std::size_t i = 0;
    std::size_t groupDigits = 0;
    bool grouped = false;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == u','); ++i) {
        if (text[i] == u',') {
            if (ascii.empty() || (grouped && groupDigits != 3) || (!grouped && groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        ascii += static_cast<char>(text[i]);
        ++groupDigits;
    }
    if (grouped && groupDigits != 3) return std::nullopt;
    bool digits = !ascii.empty();
    if (i < text.size() && text[i] == u'.') {
        ascii += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, digits = true)
            ascii += static_cast<char>(text[i]);
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ascii += static_cast<char>(text[i++]);
        const std::size_t exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) ascii += static_cast<char>(text[i]);
        if (i == exponentStart) return std::nullopt;
    }
    const bool percent = i < text.size() && text[i] == u'%';
    if (percent) ++i;
    if (i != text.size()) return std::nullopt;
    return std::pair{ascii, percent};
}

struct NumberSyntax {
    bool negative = false;
    bool dollar = false;
    std::string ascii;
    bool percent = false;
};

// A sign and a dollar sign in either order, each optional, then a plain number; a dollar
// amount takes no percent sign.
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
    if (!plain || (syntax.dollar && plain->second)) return std::nullopt;
    syntax.ascii = plain->first;
    syntax.percent = plain->second;
    return syntax;
}

// Guess: Excel keeps a number beyond the largest double as the text typed.
std::optional<double> numberText(std::u16string_view text) {
    const auto syntax = numberSyntax(text);
    if (!syntax) return std::nullopt;
    double value = std::strtod(syntax->ascii.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    if (syntax->percent) value /= 100;
    return syntax->negative ? -value : value;
}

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

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct DateFields {
    int year;
    int month;
    int day;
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
    return DateFields{*year, *month, *day};
}

// US English order, "m/d/yyyy" or "m/d/yy" (or with "-"): two-digit years 00 to 29 are
// 2000 to 2029, 30 to 99 are 1930 to 1999, Windows' default that Excel follows.
std::optional<DateFields> monthFirst(std::u16string_view text, std::size_t& i) {
    const auto month = field(text, i, 2);
    if (!month || i >= text.size() || (text[i] != u'/' && text[i] != u'-')) return std::nullopt;
    const char16_t separator = text[i++];
    const auto day = field(text, i, 2);
    if (!day || !expect(text, i, separator)) return std::nullopt;
    const std::size_t yearStart = i;
    auto year = field(text, i, 4);
    if (!year || (i - yearStart != 2 && i - yearStart != 4)) return std::nullopt;
    if (i - yearStart == 2) *year += *year < 30 ? 2000 : 1900;
    return DateFields{*year, *month, *day};
}

// A date as Excel reads it for locale 1033, optionally followed by " h:mm" or " h:mm:ss".
std::optional<double> dateText(std::u16string_view text) {
    std::size_t i = 0;
    auto date = yearFirst(text, i);
    if (!date) date = monthFirst(text, i = 0);
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 ||
        date->day > daysInMonth(date->year, date->month))
        return std::nullopt;
    const int64_t serial = serialFromCivil(date->year, date->month, date->day);
    if (i == text.size()) return static_cast<double>(serial);
    if (!expect(text, i, u' ')) return std::nullopt;
    const auto hour = field(text, i, 2);
    if (!hour || !expect(text, i, u':')) return std::nullopt;
    const std::size_t minuteStart = i;
    const auto minute = field(text, i, 2);
    if (!minute || i - minuteStart != 2) return std::nullopt;
    int second = 0;
    if (i < text.size()) {
        if (!expect(text, i, u':')) return std::nullopt;
        const std::size_t secondStart = i;
        const auto read = field(text, i, 2);
        if (!read || i - secondStart != 2 || i != text.size()) return std::nullopt;
        second = *read;
    }
    if (*hour > 23 || *minute > 59 || second > 59) return std::nullopt;
    return static_cast<double>(serial) + (*hour * 3600 + *minute * 60 + second) / 86400.0;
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

bool equalsIgnoringCase(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i] >= u'a' && text[i] <= u'z' ? text[i] - 32 : text[i];
        if (c != upper[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<TypedContent> readTypedInput(const std::u16string& text) {
    auto formula = [](std::u16string body) -> std::optional<TypedContent> {
        if (!acceptableFormula(body)) return std::nullopt;
        return TypedContent{CellValue::text(std::move(body)), true};
    };
    if (text.empty()) return TypedContent{};
    if (text[0] == u'=') return formula(text);
    const bool number = text[0] == u'@'
                            ? plainNumber(std::u16string_view(text).substr(1)).has_value()
                            : numberSyntax(text).has_value();
    if (text.size() > 1 && (text[0] == u'+' || text[0] == u'-' || text[0] == u'@') && !number)
        return formula(text[0] == u'@' ? u"=" + text.substr(1) : u"=" + text);
    if (const auto number = numberText(text)) return TypedContent{CellValue::number(*number)};
    if (equalsIgnoringCase(text, u"TRUE")) return TypedContent{CellValue::boolean(true)};
    if (equalsIgnoringCase(text, u"FALSE")) return TypedContent{CellValue::boolean(false)};
    if (const auto date = dateText(text)) return TypedContent{CellValue::date(*date)};
    return TypedContent{CellValue::text(text)};
}

}  // namespace kanvelion::standin
