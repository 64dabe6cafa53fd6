#include "ScenarioScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>

#include "host/Transcript.h"
#include "host/standin/BarSlots.h"
#include "host/standin/HostState.h"
#include "host/standin/ValueText.h"
#include "tools/HostOperations.h"
#include "tools/SerialDate.h"

namespace kanvelion::standin {

namespace {

struct Token {
    std::u16string text;
    bool quoted = false;
};

const std::u16string defaultFailureText =
    u"アプリケーション定義またはオブジェクト定義のエラーです。";

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

std::string narrow(const std::u16string& text) {
    return toUtf8(text);
}

// Splits a line into words and quoted texts.
std::vector<Token> tokenize(const std::u16string& line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char16_t c = line[i];
        if (c == u' ' || c == u'\t' || c == u'\r') {
            ++i;
        } else if (c == u'"') {
            Token token{u"", true};
            for (++i;; ++i) {
                if (i >= line.size()) throw ScriptError(lineNumber, "unterminated text");
                char16_t d = line[i];
                if (d == u'"') break;
                if (d == u'\0') throw ScriptError(lineNumber, "a NUL character in a text");
                if (d != u'\\') {
                    token.text += d;
                    continue;
                }
                if (++i >= line.size()) throw ScriptError(lineNumber, "unterminated text");
                switch (line[i]) {
                    case u'"':
                        token.text += u'"';
                        break;
                    case u'\\':
                        token.text += u'\\';
                        break;
                    case u'n':
                        token.text += u'\n';
                        break;
                    case u'r':
                        token.text += u'\r';
                        break;
                    case u't':
                        token.text += u'\t';
                        break;
                    case u'u': {
                        int code = 0;
                        for (int k = 1; k <= 4; ++k) {
                            int digit = i + k < line.size() ? hexDigit(line[i + k]) : -1;
                            if (digit < 0) throw ScriptError(lineNumber, "bad \\u escape");
                            code = code * 16 + digit;
                        }
                        token.text += static_cast<char16_t>(code);
                        i += 4;
                        break;
                    }
                    default:
                        throw ScriptError(lineNumber, "unknown escape in text");
                }
            }
            ++i;
            tokens.push_back(std::move(token));
        } else {
            Token token;
            while (i < line.size() && line[i] != u' ' && line[i] != u'\t' && line[i] != u'\r') {
                if (line[i] == u'\0') throw ScriptError(lineNumber, "a NUL character in a word");
                token.text += line[i++];
            }
            // A word starting with "#" begins a comment, unless it is an error value.
            if (token.text[0] == u'#' && !errorCode(token.text)) break;
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

bool parseInteger(const std::u16string& text, int64_t& value) {
    const std::string ascii = narrow(text);
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return error == std::errc() && end == ascii.data() + ascii.size() && !ascii.empty();
}

bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return !stream.fail() && stream.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// "YYYY-MM-DD" or "YYYY-MM-DDThh:mm:ss", every field its full width of digits, every field
// in its range (a day the month does not have included).
std::optional<double> parseDate(const std::string& text) {
    static constexpr std::string_view dateTimeShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != 10 && text.size() != dateTimeShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (dateTimeShape[i] == 'd' ? !digit : text[i] != dateTimeShape[i]) return std::nullopt;
    }
    auto field = [&](std::size_t at, std::size_t width) {
        return text.size() < at + width ? 0 : std::stoi(text.substr(at, width));
    };
    const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    return static_cast<double>(serialFromCivil(year, month, day)) +
           (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Digits with up to four decimals, within the currency type's range of ±2^63 ten-thousandths.
std::optional<int64_t> parseCurrency(const std::string& text) {
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (fraction.size() > 4 || fraction.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const bool negative = !whole.empty() && whole[0] == '-';
    if (negative) whole.erase(0, 1);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    fraction.resize(4, '0');
    uint64_t wholeUnits = 0;
    const auto [end, error] =
        std::from_chars(whole.data(), whole.data() + whole.size(), wholeUnits);
    if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
    const uint64_t fractionUnits = std::stoull(fraction);
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (wholeUnits > (limit - fractionUnits) / 10000) return std::nullopt;
    const uint64_t units = wholeUnits * 10000 + fractionUnits;
    return static_cast<int64_t>(negative ? 0 - units : units);
}

class LineParser {
public:
    LineParser(std::vector<Token> tokens, int lineNumber)
        : tokens_(std::move(tokens)), lineNumber_(lineNumber) {}

    [[noreturn]] void fail(const std::string& what) const { throw ScriptError(lineNumber_, what); }

    std::size_t count() const { return tokens_.size(); }
    const Token& at(std::size_t i) const { return tokens_.at(i); }
    std::string verb() const { return narrow(tokens_[0].text); }

    void expectCount(std::size_t least, std::size_t most) const {
        if (tokens_.size() - 1 < least) fail("missing argument to '" + verb() + "'");
        if (tokens_.size() - 1 > most) fail("too many arguments to '" + verb() + "'");
    }
    std::u16string text(std::size_t i) const {
        if (!tokens_[i].quoted)
            fail("expected a quoted text, got '" + narrow(tokens_[i].text) + "'");
        return tokens_[i].text;
    }
    std::u16string name(std::size_t i) const { return tokens_[i].text; }
    Area area(std::size_t i) const {
        if (tokens_[i].quoted) fail("expected a reference, got a text");
        auto parsed = parseReference(tokens_[i].text);
        if (!parsed) fail("bad reference '" + narrow(tokens_[i].text) + "'");
        return *parsed;
    }
    // A block the stand-in sets up in one go.
    Area block(std::size_t i) const {
        const Area parsed = area(i);
        if (parsed.cellCount() > cellsPerPut) fail("block too large for the stand-in");
        return parsed;
    }
    CellPos cell(std::size_t i) const {
        Area parsed = area(i);
        if (parsed.top != parsed.bottom || parsed.left != parsed.right) {
            fail("expected one cell, got '" + narrow(tokens_[i].text) + "'");
        }
        return {parsed.top, parsed.left};
    }
    CellValue value(std::size_t i) const {
        try {
            return parseValue(tokens_[i].text, tokens_[i].quoted);
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
    }
    std::string word(std::size_t i, std::initializer_list<const char*> choices) const {
        return word(i, std::vector<const char*>(choices));
    }
    std::string word(std::size_t i, const std::vector<const char*>& choices) const {
        const std::string given = narrow(tokens_[i].text);
        for (const char* choice : choices) {
            if (!tokens_[i].quoted && given == choice) return given;
        }
        std::string expected;
        for (const char* choice : choices)
            expected += std::string(expected.empty() ? "" : "|") + choice;
        fail("expected " + expected + ", got '" + given + "'");
    }

private:
    std::vector<Token> tokens_;
    int lineNumber_;
};

ScriptAction parseCommand(const LineParser& p) {
    using namespace command;
    const std::string verb = p.verb();
    if (verb == "sheet" || verb == "chart") {
        p.expectCount(1, 1);
        return AddSheet{p.name(1), verb == "chart"};
    }
    if (verb == "use") {
        p.expectCount(1, 1);
        return UseSheet{p.name(1)};
    }
    if (verb == "no-workbook") {
        p.expectCount(0, 0);
        return NoWorkbook{};
    }
    if (verb == "delete-sheet") {
        p.expectCount(1, 1);
        return DeleteSheet{p.name(1)};
    }
    if (verb == "put") {
        p.expectCount(2, 2);
        return Put{p.block(1), p.value(2)};
    }
    if (verb == "formula") {
        p.expectCount(2, 3);
        const std::u16string formula = p.text(2);
        if (formula.empty() || formula[0] != u'=') p.fail("a formula starts with \"=\"");
        return Formula{p.block(1), formula, p.count() > 3 ? p.value(3) : CellValue()};
    }
    if (verb == "calculation") {
        p.expectCount(1, 1);
        const std::string mode = p.word(1, {"automatic", "manual", "semiautomatic"});
        return Calculation{mode == "automatic" ? xl::calculationAutomatic
                           : mode == "manual"  ? xl::calculationManual
                                               : xl::calculationSemiautomatic};
    }
    if (verb == "down" || verb == "right") {
        p.expectCount(2, SIZE_MAX);
        Fill fill{p.cell(1), verb == "down", {}};
        for (std::size_t i = 2; i < p.count(); ++i) fill.values.push_back(p.value(i));
        const int64_t last = int64_t{fill.downwards ? fill.start.row : fill.start.column} +
                             static_cast<int64_t>(fill.values.size()) - 1;
        if (last > (fill.downwards ? maxRows : maxColumns))
            p.fail("the values run past the sheet's edge");
        return fill;
    }
    if (verb == "format") {
        p.expectCount(2, 2);
        return Format{p.block(1), p.text(2)};
    }
    // Excel's limits: rows up to 409 points high, columns up to 255 characters wide
    // (Microsoft, "Excel specifications and limits").
    if (verb == "height" || verb == "width") {
        p.expectCount(2, 2);
        const bool rows = verb == "height";
        const Area lines = p.area(1);
        if (rows ? !lines.wholeRows() : !lines.wholeColumns())
            p.fail(rows ? "expected whole rows" : "expected whole columns");
        const CellValue size = p.value(2);
        if (size.kind() != CellValue::Kind::Number || size.asDouble() < 0 ||
            size.asDouble() > (rows ? 409 : 255))
            p.fail(rows ? "expected a height of 0 to 409 points"
                        : "expected a width of 0 to 255 characters");
        return LineSize{rows, rows ? lines.top : lines.left, rows ? lines.bottom : lines.right,
                        size.asDouble()};
    }
    if (verb == "lines") {
        p.expectCount(2, SIZE_MAX);
        Lines lines{p.block(1), {}};
        for (std::size_t i = 2; i < p.count(); ++i) {
            const std::string edge = p.word(i, {"left", "top", "bottom", "right"});
            lines.edges.push_back(edge == "left"     ? Edge::Left
                                  : edge == "top"    ? Edge::Top
                                  : edge == "bottom" ? Edge::Bottom
                                                     : Edge::Right);
        }
        return lines;
    }
    if (verb == "select") {
        p.expectCount(1, 2);
        const Area area = p.area(1);
        const CellPos active = p.count() == 3 ? p.cell(2) : CellPos{area.top, area.left};
        if (active.row < area.top || active.row > area.bottom || active.column < area.left ||
            active.column > area.right) {
            p.fail("the active cell lies outside the selection");
        }
        return Select{area, active};
    }
    if (verb == "answer") {
        p.expectCount(1, SIZE_MAX);
        Answer answer;
        for (std::size_t i = 1; i < p.count(); ++i)
            answer.ok.push_back(p.word(i, {"ok", "cancel"}) == "ok");
        return answer;
    }
    if (verb == "split") {
        p.expectCount(3, 3);
        const std::string choice = p.word(2, {"keep", "drop"});
        const std::string ending = p.word(3, {"ok", "cancel", "close"});
        // No user can type a NUL into the dialog's edit box.
        if (p.text(1).find(u'\0') != std::u16string::npos) p.fail("a NUL in a split text");
        return Split{p.text(1), choice == "keep", ending == "ok" ? 0 : ending == "cancel" ? 1 : 2};
    }
    if (verb == "fail") {
        p.expectCount(1, 4);
        Fail failure{p.name(1), 1, 1004, defaultFailureText};
        std::size_t next = 2;
        const bool withError = p.count() >= 4 && p.at(p.count() - 1).quoted;
        if (p.count() - next > (withError ? 2u : 0u)) {
            int64_t nth = 0;
            if (!parseInteger(p.name(next), nth) || nth < 1) p.fail("expected a call count N ≥ 1");
            if (nth > INT32_MAX) p.fail("call count N above 2147483647");
            failure.nth = static_cast<int>(nth);
            ++next;
        }
        if (withError) {
            int64_t number = 0;
            if (!parseInteger(p.name(next), number) || number < INT32_MIN || number > INT32_MAX) {
                p.fail("expected an error number");
            }
            failure.number = static_cast<int32_t>(number);
            failure.description = p.text(next + 1);
            next += 2;
        }
        if (next != p.count()) p.fail("expected: fail MEMBER [N] [NUMBER \"DESCRIPTION\"]");
        return failure;
    }
    if (verb == "bar-add") {
        p.expectCount(1, 1);
        return BarAdd{p.name(1)};
    }
    if (verb == "connect") {
        p.expectCount(0, 0);
        return Connect{};
    }
    if (verb == "disconnect") {
        p.expectCount(1, 1);
        return Disconnect{p.word(1, {"user", "shutdown"}) == "user"};
    }
    if (verb == "bar-remove-button") {
        p.expectCount(1, 1);
        return BarRemoveButton{p.name(1)};
    }
    if (verb == "bar-delete") {
        p.expectCount(0, 0);
        return BarDelete{};
    }
    if (verb == "click") {
        p.expectCount(1, 1);
        std::vector<const char*> words;
        for (const BarSlot& slot : barSlots) words.push_back(slot.word);
        const std::string which = p.word(1, words);
        const auto slot = std::find_if(barSlots.begin(), barSlots.end(),
                                       [&](const BarSlot& s) { return which == s.word; });
        return Click{std::u16string(slot->tag)};
    }
    if (verb == "escape") {
        p.expectCount(2, 4);
        p.word(1, {"after"});
        int64_t reads = 0;
        if (!parseInteger(p.name(2), reads) || reads < 1 || reads > INT32_MAX)
            p.fail("expected: escape after N [behind KEY], N ≥ 1");
        Escape escape{static_cast<int>(reads), std::nullopt};
        if (p.count() > 3) {
            p.word(3, {"behind"});
            const std::u16string key = p.count() > 4 ? p.name(4) : u"";
            const bool letterOrDigit = key.size() == 1 && ((key[0] >= u'A' && key[0] <= u'Z') ||
                                                           (key[0] >= u'0' && key[0] <= u'9'));
            if (!letterOrDigit || p.at(4).quoted)
                p.fail("expected: escape after N behind KEY, KEY one of A to Z or 0 to 9");
            escape.keyBefore = static_cast<char>(key[0]);
        }
        return escape;
    }
    if (verb == "state") {
        p.expectCount(0, 0);
        return State{};
    }
    if (verb == "ribbon") {
        p.expectCount(0, 0);
        return Ribbon{};
    }
    if (verb == "ribbon-click") {
        p.expectCount(1, 1);
        return RibbonClick{p.name(1)};
    }
    if (verb == "ribbon-invoke") {
        p.expectCount(2, 2);
        return RibbonInvoke{p.name(1), p.name(2)};
    }
    if (verb == "load-behavior") {
        p.expectCount(1, 1);
        int64_t value = 0;
        if (!parseInteger(p.name(1), value) || value < 0 || value > 16)
            p.fail("expected a LoadBehavior from 0 to 16");
        return LoadBehavior{static_cast<int32_t>(value)};
    }
    if (verb == "excel-version") {
        p.expectCount(1, 1);
        const std::string version = narrow(p.name(1));
        const std::size_t point = version.find('.');
        const auto digits = [&](std::size_t from, std::size_t to) {
            return from < to && to - from <= 3 &&
                   version.find_first_not_of("0123456789", from) >= to;
        };
        if (p.at(1).quoted || point == std::string::npos || !digits(0, point) ||
            !digits(point + 1, version.size()))
            p.fail("expected an Excel version MAJOR.MINOR such as 16.0, got '" + version + "'");
        return ExcelVersion{p.name(1)};
    }
    p.fail("unknown command '" + verb + "'");
}

}  // namespace

CellValue parseValue(const std::u16string& token, bool quoted) {
    if (quoted) return CellValue::text(token);
    const std::string word = narrow(token);
    if (word == "empty") return CellValue();
    if (auto code = errorCode(token)) return CellValue::error(*code);
    if (word.rfind("date:", 0) == 0) {
        if (auto serial = parseDate(word.substr(5))) return CellValue::date(*serial);
        throw std::invalid_argument("bad date '" + word + "'");
    }
    if (word.rfind("bool:", 0) == 0) {
        if (word == "bool:true" || word == "bool:false")
            return CellValue::boolean(word == "bool:true");
        throw std::invalid_argument("bad boolean '" + word + "'");
    }
    if (word.rfind("currency:", 0) == 0) {
        if (auto units = parseCurrency(word.substr(9))) return CellValue::currency(*units);
        throw std::invalid_argument("bad currency '" + word + "'");
    }
    double number = 0;
    if (parseDouble(word, number)) return CellValue::number(number);
    throw std::invalid_argument("bad value '" + word + "'");
}

namespace {

// The bytes of the first sequence that is not well-formed UTF-8 (RFC 3629: no overlong
// forms, no surrogates, nothing beyond U+10FFFF), as hexadecimal; nothing when all are.
std::optional<std::string> invalidUtf8(const std::string& text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        // The second byte's range where the lead byte narrows it.
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        std::size_t good = length == 0 ? 0 : 1;
        while (good > 0 && good < length && i + good < text.size()) {
            const unsigned char next = byte(i + good);
            if (good == 1 ? next < low || next > high : next < 0x80 || next > 0xBF) break;
            ++good;
        }
        if (good == length && length > 0) {
            i += length;
            continue;
        }
        std::string bytes;
        for (std::size_t k = i; k < text.size() && k <= i + good; ++k) {
            static constexpr char hex[] = "0123456789ABCDEF";
            bytes += std::string(bytes.empty() ? "" : " ") + hex[byte(k) >> 4] + hex[byte(k) & 15];
        }
        return bytes;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& source) {
    std::vector<ScriptCommand> commands;
    // A byte-order mark that an editor put before the first line.
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const bool marked = source.starts_with(byteOrderMark);
    std::istringstream lines(marked ? source.substr(byteOrderMark.size()) : source);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto bytes = invalidUtf8(line))
            throw ScriptError(lineNumber, "invalid UTF-8: bytes " + *bytes);
        std::vector<Token> tokens = tokenize(fromUtf8(line), lineNumber);
        if (tokens.empty()) continue;
        LineParser parser(std::move(tokens), lineNumber);
        if (parser.at(0).quoted) parser.fail("a line starts with a command, not a text");
        const std::size_t end = line.find_last_not_of(" \t");
        commands.push_back({lineNumber, line.substr(0, end + 1), parseCommand(parser)});
    }
    return commands;
}

}  // namespace kanvelion::standin
