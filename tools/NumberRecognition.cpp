#include "NumberRecognition.h"

#include <cstddef>

namespace kanvelion {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A full-width form (U+FF01 to U+FF5E, U+3000) as its ASCII character, which a Japanese
// Excel may read it as; any other character as it is.
char16_t narrow(char16_t c) {
    if (c >= u'\uFF01' && c <= u'\uFF5E') return static_cast<char16_t>(c - 0xFEE0);
    return c == u'\u3000' ? u' ' : c;
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

bool equalsIgnoringCase(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = narrow(text[i]);
        if ((c >= u'a' && c <= u'z' ? c - 32 : c) != upper[i]) return false;
    }
    return true;
}

}  // namespace

bool showsAsWrittenNumber(std::u16string_view text) {
    constexpr std::size_t generalCharacters = 11;
    constexpr std::size_t precision = 15;
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative) ++i;
    const bool dollar = i < text.size() && text[i] == u'$';
    if (dollar && negative) return false;
    if (dollar) ++i;
    const std::size_t integerStart = i;
    std::size_t digits = 0;
    std::size_t groupDigits = 0;
    bool grouped = false;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == u','); ++i) {
        if (text[i] == u',') {
            if (digits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3)) return false;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        ++digits;
        ++groupDigits;
    }
    if (digits == 0 || (grouped && groupDigits != 3)) return false;
    const bool leadingZero = text[integerStart] == u'0';
    if (leadingZero && digits > 1) return false;
    std::size_t fraction = 0;
    bool zero = leadingZero;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fraction)
            zero = zero && text[i] == u'0';
        if (fraction == 0 || text[i - 1] == u'0' || grouped || dollar) return false;
    }
    const bool percent = i < text.size() && text[i] == u'%';
    if (percent && (fraction > 0 || grouped || dollar)) return false;
    if (percent) ++i;
    if (i != text.size() || (negative && zero) || digits + fraction > precision) return false;
    if (!grouped && !percent && !dollar && text.size() > generalCharacters) return false;
    return !dollar || grouped || digits <= 3;
}

bool staysAsWrittenText(std::u16string_view text) {
    for (const char16_t c : text) {
        if (isDigit(narrow(c))) return false;
    }
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isBlank(narrow(text[first]))) ++first;
    while (end > first && isBlank(narrow(text[end - 1]))) --end;
    if (first == end) return !text.empty();
    const std::u16string_view word = text.substr(first, end - first);
    switch (narrow(word.front())) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\'':
        case u'#':
            return false;
        default:
            break;
    }
    return !equalsIgnoringCase(word, u"TRUE") && !equalsIgnoringCase(word, u"FALSE");
}

}  // namespace kanvelion
