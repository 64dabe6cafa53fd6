#include "NumberRecognition.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace kanvelion {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads the digits of the integer part at text[i], with or without thousands separators,
// into ascii; false when a separator stands anywhere but between groups of three.
bool integerPart(std::u16string_view text, std::size_t& i, std::string& ascii, bool& grouped) {
    std::size_t groupDigits = 0;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == u','); ++i) {
        if (text[i] == u',') {
            const bool badGroup = grouped ? groupDigits != 3 : groupDigits == 0 || groupDigits > 3;
            if (badGroup) return false;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        ascii += static_cast<char>(text[i]);
        ++groupDigits;
    }
    return !grouped || groupDigits == 3;
}

}  // namespace

bool readsAsNumber(std::u16string_view text) {
    std::size_t i = 0;
    std::string ascii;
    bool sign = false;
    bool dollar = false;
    for (int lead = 0; lead < 2 && i < text.size(); ++lead) {
        if (!sign && (text[i] == u'+' || text[i] == u'-')) {
            sign = true;
            ascii += static_cast<char>(text[i++]);
        } else if (!dollar && text[i] == u'$') {
            dollar = true;
            ++i;
        }
    }
    bool grouped = false;
    if (!integerPart(text, i, ascii, grouped)) return false;
    bool digits = ascii.find_first_of("0123456789") != std::string::npos;
    if (i < text.size() && text[i] == u'.') {
        ascii += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, digits = true)
            ascii += static_cast<char>(text[i]);
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E') && !grouped && !dollar) {
        ascii += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ascii += static_cast<char>(text[i++]);
        const std::size_t exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) ascii += static_cast<char>(text[i]);
        if (i == exponentStart) return false;
    }
    if (i < text.size() && text[i] == u'%' && !dollar) ++i;
    if (i != text.size()) return false;
    // Excel keeps a text beyond the largest double as text.
    return std::isfinite(std::strtod(ascii.c_str(), nullptr));
}

}  // namespace kanvelion
