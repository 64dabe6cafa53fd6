#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "host/scenario/ScenarioScript.h"

namespace kanvelion::standin {
namespace {

using namespace std::string_literals;

struct MalformedCase {
    const char* name;
    std::string source;
    int line;
    const char* message;
};

class MalformedScript : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedScript, NamesTheLineAndTheFault) {
    try {
        parseScript(GetParam().source);
        FAIL() << "parsed";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.lineNumber(), GetParam().line);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    testing::Values(
        MalformedCase{"unknownCommand", "connect\n\nfrobnicate\n", 3,
                      "unknown command 'frobnicate'"},
        MalformedCase{"unterminatedText", "put A1 \"abc\n", 1, "unterminated text"},
        MalformedCase{"badEscape", "put A1 \"a\\qb\"\n", 1, "unknown escape in text"},
        MalformedCase{"badReference", "put A0 1\n", 1, "bad reference 'A0'"},
        MalformedCase{"badValue", "put A1 twelve\n", 1, "bad value 'twelve'"},
        MalformedCase{"badDate", "put A1 date:2024-13-01\n", 1, "bad date 'date:2024-13-01'"},
        MalformedCase{"missingArgument", "put A1\n", 1, "missing argument to 'put'"},
        MalformedCase{"extraArgument", "connect now\n", 1, "too many arguments to 'connect'"},
        MalformedCase{"badAnswer", "answer ok maybe\n", 1, "expected ok|cancel, got 'maybe'"},
        MalformedCase{"badClick", "click 7\n", 1, "expected 1|2|3|4|5|h, got '7'"},
        MalformedCase{"activeOutside", "select A1:A5 B1\n", 1,
                      "the active cell lies outside the selection"},
        MalformedCase{"fillFromBlock", "down A1:A2 1\n", 1, "expected one cell, got 'A1:A2'"},
        MalformedCase{"splitUnquoted", "split , keep ok\n", 1, "expected a quoted text, got ','"},
        MalformedCase{"failBadCount", "fail Value 0\n", 1, "expected a call count N ≥ 1"},
        MalformedCase{"failCountBeyond32Bits", "fail Value 4294967297\n", 1,
                      "call count N above 2147483647"},
        MalformedCase{"currencyBeyondItsRange", "put A1 currency:922337203685478\n", 1,
                      "bad currency 'currency:922337203685478'"},
        MalformedCase{"currencyBeyondInt64", "put A1 currency:99999999999999999999\n", 1,
                      "bad currency 'currency:99999999999999999999'"},
        MalformedCase{"currencyJustBeyondTheMinimum", "put A1 currency:-922337203685477.5809\n", 1,
                      "bad currency 'currency:-922337203685477.5809'"},
        MalformedCase{"dayTheMonthLacks", "put A1 date:2024-02-31\n", 1,
                      "bad date 'date:2024-02-31'"},
        MalformedCase{"negativeHour", "put A1 date:2024-01-05T-1:00:00\n", 1,
                      "bad date 'date:2024-01-05T-1:00:00'"},
        MalformedCase{"shortYear", "put A1 date:24-01-05\n", 1, "bad date 'date:24-01-05'"},
        MalformedCase{"escapeWithoutAfter", "escape 3\n", 1, "missing argument to 'escape'"},
        MalformedCase{"escapeBadCount", "escape after 0\n", 1,
                      "expected: escape after N [behind KEY], N ≥ 1"},
        MalformedCase{"escapeBehindTwoKeys", "escape after 3 behind AB\n", 1,
                      "expected: escape after N behind KEY, KEY one of A to Z or 0 to 9"},
        MalformedCase{"escapeBehindNothing", "escape after 3 behind\n", 1,
                      "expected: escape after N behind KEY, KEY one of A to Z or 0 to 9"},
        MalformedCase{"nulInText", "put A1 \"a\0b\"\n"s, 1, "a NUL character in a text"},
        MalformedCase{"nulInWord", "connect\nput A1\0 1\n"s, 2, "a NUL character in a word"},
        MalformedCase{"downPastTheEdge", "down A1048576 1 2\n", 1,
                      "the values run past the sheet's edge"},
        MalformedCase{"rightPastTheEdge", "right XFD1 1 2\n", 1,
                      "the values run past the sheet's edge"},
        MalformedCase{"blockTooLarge", "put A:B 1\n", 1, "block too large for the stand-in"},
        MalformedCase{"ribbonClickWithoutId", "ribbon-click\n", 1,
                      "missing argument to 'ribbon-click'"},
        MalformedCase{"ribbonWithArgument", "ribbon tab\n", 1, "too many arguments to 'ribbon'"},
        MalformedCase{"loadBehaviorOutOfRange", "load-behavior 17\n", 1,
                      "expected a LoadBehavior from 0 to 16"},
        MalformedCase{"overlongQuote", "put A1 \"a\xC0\xA2\n", 1, "invalid UTF-8: bytes C0"},
        MalformedCase{"truncatedSequence", "connect\nput A1 \"\xE3\x81\"\n", 2,
                      "invalid UTF-8: bytes E3 81 22"},
        MalformedCase{"surrogate", "put A1 \"\xED\xA0\x80\"\n", 1, "invalid UTF-8: bytes ED A0"},
        MalformedCase{"beyondUnicode", "put A1 \"\xF4\x90\x80\x80\"\n", 1,
                      "invalid UTF-8: bytes F4 90"},
        MalformedCase{"loneContinuation", "put A1 \"\x80\"\n", 1, "invalid UTF-8: bytes 80"},
        MalformedCase{"nulInSplitText", "split \"a\\u0000b\" keep ok\n", 1,
                      "a NUL in a split text"},
        MalformedCase{"excelVersionWithoutMinor", "excel-version 16\n", 1,
                      "expected an Excel version MAJOR.MINOR such as 16.0, got '16'"},
        MalformedCase{"formulaWithoutEquals", "formula A1 \"A2*2\"\n", 1,
                      "a formula starts with \"=\""},
        MalformedCase{"formulaUnquoted", "formula A1 =A2\n", 1,
                      "expected a quoted text, got '=A2'"},
        MalformedCase{"formulaBadValue", "formula A1 \"=A2\" five\n", 1, "bad value 'five'"},
        MalformedCase{"calculationUnknown", "calculation off\n", 1,
                      "expected automatic|manual|semiautomatic, got 'off'"},
        MalformedCase{"heightOfCells", "height A2:A3 30\n", 1, "expected whole rows"},
        MalformedCase{"heightTooHigh", "height 2:2 410\n", 1,
                      "expected a height of 0 to 409 points"},
        MalformedCase{"widthOfRows", "width 2:2 10\n", 1, "expected whole columns"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(ScenarioScript, KeepsTheLineAsWrittenAndSkipsComments) {
    const auto commands = parseScript("# set-up\n\nput A1 \"x # y\"   # trailing\r\nconnect\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].lineNumber, 3);
    EXPECT_EQ(commands[0].text, "put A1 \"x # y\"   # trailing");
    const auto& put = std::get<command::Put>(commands[0].action);
    EXPECT_EQ(put.value, CellValue::text(u"x # y"));
    EXPECT_EQ(commands[1].lineNumber, 4);
}

TEST(ScenarioScript, ReadsFailureArguments) {
    const auto commands = parseScript(
        "fail Value\nfail Delete 2\nfail Find -2147024809 \"bad\"\nfail Add 3 1004 \"x\"\n");
    ASSERT_EQ(commands.size(), 4u);
    auto failure = [&](int i) { return std::get<command::Fail>(commands[i].action); };
    EXPECT_EQ(failure(0).nth, 1);
    EXPECT_EQ(failure(0).number, 1004);
    EXPECT_EQ(failure(1).nth, 2);
    EXPECT_EQ(failure(2).nth, 1);
    EXPECT_EQ(failure(2).number, -2147024809);
    EXPECT_EQ(failure(2).description, u"bad");
    EXPECT_EQ(failure(3).nth, 3);
    EXPECT_EQ(failure(3).description, u"x");
}

TEST(ScenarioScript, ReadsTheEscapeReadCountAndTheKeyBefore) {
    const auto commands = parseScript("escape after 17\nescape after 2 behind Q\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(std::get<command::Escape>(commands[0].action).afterReads, 17);
    EXPECT_EQ(std::get<command::Escape>(commands[0].action).keyBefore, std::nullopt);
    EXPECT_EQ(std::get<command::Escape>(commands[1].action).keyBefore, 'Q');
}

TEST(ScenarioScript, SkipsALeadingByteOrderMark) {
    const auto commands = parseScript(
        "\xEF\xBB\xBF"
        "connect\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, "connect");
}

TEST(ScenarioScript, ReadsFormulasWithTheirValuesAndTheCalculationMode) {
    const auto commands = parseScript(
        "formula B1:B2 \"=A1 & \\\"x\\\"\" \"1x\"\nformula C1 \"=A1*2\"\n"
        "calculation manual\ncalculation semiautomatic\n");
    ASSERT_EQ(commands.size(), 4u);
    const auto& withValue = std::get<command::Formula>(commands[0].action);
    EXPECT_EQ(withValue.area, (Area{1, 2, 2, 2}));
    EXPECT_EQ(withValue.formula, u"=A1 & \"x\"");
    EXPECT_EQ(withValue.value, CellValue::text(u"1x"));
    EXPECT_TRUE(std::get<command::Formula>(commands[1].action).value.isEmpty());
    EXPECT_EQ(std::get<command::Calculation>(commands[2].action).mode, -4135);
    EXPECT_EQ(std::get<command::Calculation>(commands[3].action).mode, 2);
}

struct ValueCase {
    const char* written;
    bool quoted;
    CellValue expected;
};

TEST(ScenarioScript, ReadsEveryKindOfValue) {
    const ValueCase cases[] = {
        {"12.5", false, CellValue::number(12.5)},
        {"-3", false, CellValue::number(-3)},
        {"1e20", false, CellValue::number(1e20)},
        {"empty", false, CellValue()},
        {"#DIV/0!", false, CellValue::error(CellValue::errDiv0)},
        {"date:2024-01-05", false, CellValue::date(45296)},
        {"date:2024-01-05T12:00:00", false, CellValue::date(45296.5)},
        {"bool:false", false, CellValue::boolean(false)},
        {"currency:-1.25", false, CellValue::currency(-12500)},
        {"currency:922337203685477.5807", false, CellValue::currency(INT64_MAX)},
        {"currency:-922337203685477.5808", false, CellValue::currency(INT64_MIN)},
        {"date:2024-02-29T23:59:59", false, CellValue::date(45351 + 86399.0 / 86400)},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(
            parseValue(std::u16string(c.written, c.written + std::strlen(c.written)), c.quoted),
            c.expected)
            << c.written;
    }
}

}  // namespace
}  // namespace kanvelion::standin
