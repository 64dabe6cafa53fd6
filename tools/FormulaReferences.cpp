#include "FormulaReferences.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace kanvelion {

namespace {

// The largest sheet, Excel 2007 on (Microsoft Support, "Excel specifications and limits").
constexpr int32_t largestRows = 1048576;
constexpr int32_t largestColumns = 16384;

// Functions whose value depends on their arguments alone. Names as Range.Formula writes them;
// functions newer than Excel 2007 carry the prefix "_xlfn.", which is taken off first.
constexpr std::u16string_view argumentsOnly[]{
    u"ABS",         u"AND",       u"ASC",      u"AVERAGE",    u"AVERAGEIF",   u"AVERAGEIFS",
    u"CEILING",     u"CHAR",      u"CHOOSE",   u"CLEAN",      u"CODE",        u"CONCAT",
    u"CONCATENATE", u"COUNT",     u"COUNTA",   u"COUNTBLANK", u"COUNTIF",     u"COUNTIFS",
    u"DATE",        u"DATEVALUE", u"DAY",      u"DBCS",       u"DOLLAR",      u"EXACT",
    u"FALSE",       u"FIND",      u"FINDB",    u"FIXED",      u"FLOOR",       u"HLOOKUP",
    u"HOUR",        u"IF",        u"IFERROR",  u"IFNA",       u"IFS",         u"INDEX",
    u"INT",         u"ISBLANK",   u"ISERR",    u"ISERROR",    u"ISEVEN",      u"ISLOGICAL",
    u"ISNA",        u"ISNONTEXT", u"ISNUMBER", u"ISODD",      u"ISTEXT",      u"JIS",
    u"LEFT",        u"LEFTB",     u"LEN",      u"LENB",       u"LOOKUP",      u"LOWER",
    u"MATCH",       u"MAX",       u"MID",      u"MIDB",       u"MIN",         u"MINUTE",
    u"MOD",         u"MONTH",     u"N",        u"NOT",        u"NUMBERVALUE", u"OR",
    u"PROPER",      u"REPLACE",   u"REPLACEB", u"REPT",       u"RIGHT",       u"RIGHTB",
    u"ROUND",       u"ROUNDDOWN", u"ROUNDUP",  u"SEARCH",     u"SEARCHB",     u"SECOND",
    u"SUBSTITUTE",  u"SUM",       u"SUMIF",    u"SUMIFS",     u"SWITCH",      u"T",
    u"TEXT",        u"TEXTJOIN",  u"TRIM",     u"TRUE",       u"UPPER",       u"VALUE",
    u"VLOOKUP",     u"XLOOKUP",   u"XMATCH",   u"YEAR"};

bool isLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isNameCharacter(char16_t c) {
    return isLetter(c) || isDigit(c) || c == u'_' || c == u'.' || c == u'\\' || c == u'$' ||
           c == u'?';
}

char16_t upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// One side of a reference, "$C$5", "C" or "$5": a column, a row, or both (0: none).
struct Corner {
    int32_t column = 0;
    int32_t row = 0;
};

// Reads a side of a reference at `at`, moving `at` past it; nothing when the text there is
// none (more letters or digits than a sheet has).
std::optional<Corner> readCorner(std::u16string_view text, std::size_t& at) {
    std::size_t pos = at;
    Corner corner;
    if (pos < text.size() && text[pos] == u'$') ++pos;
    int64_t column = 0;
    for (std::size_t letters = 0; pos < text.size() && isLetter(text[pos]); ++pos) {
        if (++letters > 3) return std::nullopt;
        column = column * 26 + (upper(text[pos]) - u'A' + 1);
    }
    if (column > largestColumns) return std::nullopt;
    corner.column = static_cast<int32_t>(column);
    if (column > 0 && pos < text.size() && text[pos] == u'$') ++pos;
    int64_t row = 0;
    for (std::size_t digits = 0; pos < text.size() && isDigit(text[pos]); ++pos) {
        if (++digits > 7) return std::nullopt;
        row = row * 10 + (text[pos] - u'0');
    }
    if (row > largestRows) return std::nullopt;
    corner.row = static_cast<int32_t>(row);
    if (column == 0 && row == 0) return std::nullopt;
    at = pos;
    return corner;
}

// Whether a reference ends at `at`: no more of a word, nor a call.
bool endsThere(std::u16string_view text, std::size_t at) {
    return at == text.size() || (!isNameCharacter(text[at]) && text[at] != u'(');
}

// The reference at `at` ("C5", "B2:D9", "C:E", "3:5", with or without "$"), moving `at` past
// it; nothing when the word there is none.
std::optional<CellBlock> readReference(std::u16string_view text, std::size_t& at) {
    std::size_t pos = at;
    const std::optional<Corner> first = readCorner(text, pos);
    if (!first) return std::nullopt;
    Corner last = *first;
    if (pos < text.size() && text[pos] == u':') {
        ++pos;
        const std::optional<Corner> second = readCorner(text, pos);
        if (!second) return std::nullopt;
        last = *second;
    } else if (!first->column || !first->row) {
        return std::nullopt;  // a column or row alone is a name or a number
    }
    if (!endsThere(text, pos)) return std::nullopt;
    const bool hasColumns = first->column && last.column;
    const bool hasRows = first->row && last.row;
    if ((first->column != 0) != (last.column != 0) || (first->row != 0) != (last.row != 0))
        return std::nullopt;
    at = pos;
    return CellBlock{hasRows ? std::min(first->row, last.row) : 1,
                     hasColumns ? std::min(first->column, last.column) : 1,
                     hasRows ? std::max(first->row, last.row) : largestRows,
                     hasColumns ? std::max(first->column, last.column) : largestColumns};
}

}  // namespace

std::optional<std::vector<CellBlock>> formulaReferences(const std::u16string& formula) {
    std::vector<CellBlock> blocks;
    const std::u16string_view text(formula);
    std::size_t at = text.starts_with(u'=') ? 1 : 0;
    while (at < text.size()) {
        const char16_t c = text[at];
        if (c == u'"') {
            // A string; "" inside it is one quote.
            const std::size_t close = [&] {
                std::size_t pos = at + 1;
                for (; pos < text.size(); ++pos) {
                    if (text[pos] != u'"') continue;
                    if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                        ++pos;
                        continue;
                    }
                    break;
                }
                return pos;
            }();
            at = close + 1;
            continue;
        }
        // A ':' left over joins what is not a plain reference ("INDEX(A:A,2):C5"), whose
        // block may hold cells neither side names.
        if (c == u'!' || c == u'[' || c == u'#' || c == u'\'' || c == u':') return std::nullopt;
        if (!isNameCharacter(c)) {
            ++at;
            continue;
        }
        if (const std::optional<CellBlock> block = readReference(text, at)) {
            blocks.push_back(*block);
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        if (isDigit(c) || c == u'.') {
            // A number, with its fraction and exponent: 1.5, 2E+10.
            if (end < text.size() && (text[end] == u'+' || text[end] == u'-') &&
                upper(text[end - 1]) == u'E')
                for (++end; end < text.size() && isDigit(text[end]);) ++end;
            at = end;
            continue;
        }
        std::u16string_view word = text.substr(at, end - at);
        if (word.starts_with(u"_xlfn.")) word.remove_prefix(6);
        std::u16string name;
        for (const char16_t letter : word) name += upper(letter);
        const bool call = end < text.size() && text[end] == u'(';
        const bool known = std::ranges::find(argumentsOnly, name) != std::end(argumentsOnly);
        // TRUE and FALSE stand alone as values too.
        if (!known || (!call && name != u"TRUE" && name != u"FALSE")) return std::nullopt;
        at = end;
    }
    return blocks;
}

}  // namespace kanvelion
