// Texts put into a cell's Value, read as typed input.

#include <gtest/gtest.h>
#include <optional>

#include "host/standin/TypedInput.h"
#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

struct TypedCase {
    std::u16string input;
    std::optional<TypedContent> expected;  // nothing: a formula the host refuses
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << standin::quoted(c.input);
}

TypedContent number(double value, std::u16string format = u"") {
    return {CellValue::number(value), false, std::move(format)};
}
TypedContent currency(int64_t tenThousandths, std::u16string format) {
    return {CellValue::currency(tenThousandths), false, std::move(format)};
}
TypedContent date(double serial, std::u16string format) {
    return {CellValue::date(serial), false, std::move(format)};
}
TypedContent text(std::u16string value) {
    return {CellValue::text(std::move(value)), false, u""};
}
TypedContent formula(std::u16string value) {
    return {CellValue::text(std::move(value)), true, u""};
}
TypedContent constant(CellValue value) {
    return {std::move(value), false, u""};
}

class ReadsTypedInput : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ReadsTypedInput, AsTheHostDoes) {
    const auto& c = GetParam();
    const auto read = readTypedInput(c.input);
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << toUtf8(c.input);
    if (!read) return;
    EXPECT_EQ(read->value, c.expected->value) << toUtf8(c.input);
    EXPECT_EQ(read->formula, c.expected->formula) << toUtf8(c.input);
    EXPECT_EQ(read->format, c.expected->format) << toUtf8(c.input);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadsTypedInput,
    ::testing::Values(
        TypedCase{u"12", number(12)}, TypedCase{u"-5", number(-5)}, TypedCase{u"+5", number(5)},
        TypedCase{u"1.5", number(1.5)}, TypedCase{u".5", number(0.5)},
        TypedCase{u"0001", number(1)}, TypedCase{u"1e3", number(1000, u"0.00E+00")},
        TypedCase{u"1E-2", number(0.01, u"0.00E+00")}, TypedCase{u"1,234", number(1234, u"#,##0")},
        TypedCase{u"12,345,678.5", number(12345678.5, u"#,##0.00")},
        TypedCase{u"5%", number(0.05, u"0%")}, TypedCase{u"-1,234%", number(-12.34, u"0%")},
        TypedCase{u"10.5%", number(0.105, u"0.00%")}, TypedCase{u"1,23", text(u"1,23")},
        TypedCase{u"1234,567", text(u"1234,567")}, TypedCase{u"12a", text(u"12a")},
        TypedCase{u"1e", text(u"1e")}, TypedCase{u".", text(u".")}, TypedCase{u" 12", number(12)},
        TypedCase{u"12 ", number(12)}, TypedCase{u" -5 ", number(-5)},
        TypedCase{u"1e400", text(u"1e400")}, TypedCase{u"-1e400", text(u"-1e400")},
        TypedCase{u"1e308", number(1e308, u"0.00E+00")},
        TypedCase{u"$1,000", currency(10000000, u"$#,##0")},
        TypedCase{u"-$5", currency(-50000, u"$#,##0")},
        TypedCase{u"$-5", currency(-50000, u"$#,##0")},
        TypedCase{u"+$1.5", currency(15000, u"$#,##0.00")}, TypedCase{u"$5%", text(u"$5%")},
        TypedCase{u"$$5", text(u"$$5")}, TypedCase{u"1 1/2", number(1.5, u"# ?/?")},
        TypedCase{u"-0 3/16", number(-0.1875, u"# ?\?/?\?")}, TypedCase{u"1 1/0", text(u"1 1/0")},
        TypedCase{u"１２３", text(u"１２３")}, TypedCase{u"¥500", text(u"¥500")}));

INSTANTIATE_TEST_SUITE_P(
    Formulas, ReadsTypedInput,
    ::testing::Values(TypedCase{u"=SUM(A1)", formula(u"=SUM(A1)")},
                      TypedCase{u"+A1", formula(u"=+A1")}, TypedCase{u"-abc", formula(u"=-abc")},
                      TypedCase{u"--5", formula(u"=--5")},
                      TypedCase{u"@SUM(A1)", formula(u"=SUM(A1)")},
                      TypedCase{u"=\"(\"", formula(u"=\"(\"")}, TypedCase{u"=", std::nullopt},
                      TypedCase{u"=SUM(A1", std::nullopt}, TypedCase{u"=A1)", std::nullopt},
                      TypedCase{u"=\"abc", std::nullopt}, TypedCase{u"+(", std::nullopt},
                      TypedCase{u"-", text(u"-")}, TypedCase{u"+", text(u"+")},
                      TypedCase{u"@", text(u"@")}, TypedCase{u"-1/2", formula(u"=-1/2")}));

INSTANTIATE_TEST_SUITE_P(
    OtherKinds, ReadsTypedInput,
    ::testing::Values(
        TypedCase{u"", TypedContent{}}, TypedCase{u"TRUE", constant(CellValue::boolean(true))},
        TypedCase{u"false", constant(CellValue::boolean(false))},
        TypedCase{u"True", constant(CellValue::boolean(true))},
        TypedCase{u"#N/A", constant(CellValue::error(CellValue::errNA))},
        TypedCase{u"#n/a", constant(CellValue::error(CellValue::errNA))},
        TypedCase{u"#DIV/0!", constant(CellValue::error(CellValue::errDiv0))},
        TypedCase{u"#NAME?", constant(CellValue::error(CellValue::errName))},
        TypedCase{u"#N/A!", text(u"#N/A!")}, TypedCase{u"'abc", text(u"abc")},
        TypedCase{u"'0001", text(u"0001")}, TypedCase{u"'=SUM(", text(u"=SUM(")},
        TypedCase{u"''a", text(u"'a")}, TypedCase{u"'", text(u"")},
        TypedCase{u"2024/1/5", date(45296, u"m/d/yyyy")},
        TypedCase{u"2024-01-05", date(45296, u"m/d/yyyy")},
        TypedCase{u"1900/3/1", date(61, u"m/d/yyyy")},
        TypedCase{u"2024/1/5 12:30", date(45296 + 0.5 + 30.0 / 1440, u"m/d/yyyy h:mm")},
        TypedCase{u"2024/1/5 6:00:36", date(45296 + 0.25 + 36.0 / 86400, u"m/d/yyyy h:mm")},
        TypedCase{u"2024/2/29", date(45351, u"m/d/yyyy")},
        TypedCase{u"2023/2/29", text(u"2023/2/29")}, TypedCase{u"2024/13/1", text(u"2024/13/1")},
        TypedCase{u"2024/1/5 24:00", text(u"2024/1/5 24:00")},
        TypedCase{u"2024/1-5", text(u"2024/1-5")}, TypedCase{u"abc", text(u"abc")},
        // US English order for locale 1033: month, day, year; without a year the clock's.
        TypedCase{u"1/5/2024", date(45296, u"m/d/yyyy")},
        TypedCase{u"1/13/2024", date(45304, u"m/d/yyyy")},
        TypedCase{u"01-13-2024", date(45304, u"m/d/yyyy")},
        TypedCase{u"13/1/2024", text(u"13/1/2024")}, TypedCase{u"2/29/2023", text(u"2/29/2023")},
        TypedCase{u"1/2/05", date(38354, u"m/d/yyyy")},
        TypedCase{u"1/2/30", date(10960, u"m/d/yyyy")},
        TypedCase{u"12/31/29 12:00", date(47483.5, u"m/d/yyyy h:mm")},
        TypedCase{u"1/2/305", text(u"1/2/305")}, TypedCase{u"1/2", date(46024, u"d-mmm")},
        TypedCase{u"3-4", date(46085, u"d-mmm")}, TypedCase{u"2/30", text(u"2/30")},
        TypedCase{u"12:30", date(0.5 + 30.0 / 1440, u"h:mm")},
        TypedCase{u"6:00:36", date(0.25 + 36.0 / 86400, u"h:mm:ss")},
        TypedCase{u"12:30 am", date(30.0 / 1440, u"h:mm AM/PM")},
        TypedCase{u"1:05 PM", date(13.0 / 24 + 5.0 / 1440, u"h:mm AM/PM")},
        TypedCase{u"13:05 PM", text(u"13:05 PM")}, TypedCase{u"12:3", text(u"12:3")},
        TypedCase{u"100-0001", text(u"100-0001")},
        TypedCase{u"03-1234-5678", text(u"03-1234-5678")}, TypedCase{u"重複", text(u"重複")}));

using TypedPut = StandInFixture;

TEST_F(TypedPut, KeepsTheTextInATextFormattedCell) {
    host.putFormat(*parseReference(u"B1:B2"), u"@");
    range("B1:B2")->putValue(u"=SUM(");
    EXPECT_EQ(valueAt("B1"), CellValue::text(u"=SUM("));
    range("B2")->putValue(u"12");
    EXPECT_EQ(valueAt("B2"), CellValue::text(u"12"));
    // A guess: the apostrophe stays, as everything else typed there does.
    range("B2")->putValue(u"'12");
    EXPECT_EQ(valueAt("B2"), CellValue::text(u"'12"));
}

TEST_F(TypedPut, GivesAGeneralCellTheFormatThatShowsTheInputAndKeepsAnOtherFormat) {
    range("A1")->putValue(u"10%");
    host.putFormat(*parseReference(u"A2"), u"0.00");
    range("A2")->putValue(u"10%");
    lines();
    host.printState();
    const std::vector<std::string> state = lines();
    ASSERT_GE(state.size(), 3u);
    EXPECT_EQ(state[1], "Sheet1!A1 number 0.1 format \"0%\"");
    EXPECT_EQ(state[2], "Sheet1!A2 number 0.1 format \"0.00\"");
}

TEST_F(TypedPut, ReadsTheApostropheAsAPrefixInAGeneralCell) {
    range("A1")->putValue(u"''0001");
    EXPECT_EQ(valueAt("A1"), CellValue::text(u"'0001"));
}

TEST_F(TypedPut, RefusedFormulaWritesNothing) {
    host.putCell(*parseReference(u"A1"), CellValue::text(u"old"));
    auto cell = range("A1");
    lines();
    try {
        cell->putValue(u"=SUM(A1");
        FAIL() << "no failure";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), 1004);
    }
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(valueAt("A1"), CellValue::text(u"old"));
}

TEST_F(TypedPut, WritesEveryCellAndOneEvent) {
    auto block = range("A1:B2");
    lines();
    block->putValue(u"1,000");
    EXPECT_EQ(lines(), std::vector<std::string>{"write A1:B2 \"1,000\""});
    EXPECT_EQ(valueAt("B2"), CellValue::number(1000));
    EXPECT_EQ(valueAt("A1"), CellValue::number(1000));
}

TEST_F(TypedPut, EmptyTextClearsTheValueButKeepsTheFormat) {
    host.putCell(*parseReference(u"A1"), CellValue::number(3));
    host.putFormat(*parseReference(u"A1"), u"0.00");
    range("A:A")->putValue(u"");
    lines();
    host.printState();
    EXPECT_EQ(lines()[1], "Sheet1!A1 format \"0.00\"");
}

// The stand-in does not calculate: a typed formula keeps its text and has no value yet.
TEST_F(TypedPut, FormulaKeepsItsTextAndHasNoValue) {
    range("C3")->putValue(u"+A1*2");
    EXPECT_EQ(valueAt("C3"), CellValue());
    EXPECT_EQ(range("C3")->hasFormula(), std::optional(true));
    lines();
    host.printState();
    EXPECT_EQ(lines()[1], "Sheet1!C3 formula \"=+A1*2\"");
}

}  // namespace
}  // namespace kanvelion::standin
