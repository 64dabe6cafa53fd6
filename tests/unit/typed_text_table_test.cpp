// One table pins both grammars of typed text: the add-in's (tools/NumberRecognition.h: is
// a part a number Excel shows as written, or a text it keeps as written?) and the stand-in's
// reader of text put into a General cell (host/standin/TypedInput.h). Every row gives the
// add-in's answer, the stand-in's reading, and why the add-in formats a part. The test then
// checks that they agree where the add-in relies on Excel: a part written as typed reads back
// as written on the stand-in, and a part the add-in formats reads as the part in its cell.
// Where the stand-in would give a part back although the add-in formats it, the add-in is
// more cautious than the stand-in knows to be: the reason says so ("cautious: …").

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "host/Transcript.h"
#include "host/standin/TypedInput.h"
#include "host/standin/ValueText.h"
#include "tools/NumberRecognition.h"
#include "tools/StringSplit.h"

namespace kanvelion {
namespace {

using standin::readTypedInput;
using standin::TypedContent;

// How the add-in writes a part.
enum class AddIn {
    Number,    // as typed: a number Excel shows as written
    Text,      // as typed: a text Excel keeps as written
    Format,    // into a text-formatted cell
    Prefixed,  // after an apostrophe, into a General cell
};

struct Row {
    std::u16string input;
    AddIn addIn;
    std::string standIn;  // the stand-in's reading in a General cell, as the state shows it
    std::string why;      // why the add-in formats the part; empty when it does not
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << standin::quoted(row.input);
}

// The reading as the state shows a cell: "number 0.1 format \"0%\"", "formula \"=A1\"",
// "refused" for a formula the host refuses.
std::string readingOf(const std::u16string& input) {
    const auto read = readTypedInput(input);
    if (!read) return "refused";
    standin::CellContent cell;
    if (read->formula)
        cell.formula = read->value.asText();
    else
        cell.value = read->value;
    std::string text = standin::stateValue(cell);
    if (!read->format.empty()) text += " format " + standin::quoted(read->format);
    return text;
}

std::u16string grouped(int64_t whole) {
    std::u16string digits = standin::fromUtf8(std::to_string(whole));
    for (int position = static_cast<int>(digits.size()) - 3; position > 0; position -= 3)
        digits.insert(std::size_t(position), u",");
    return digits;
}

// What Excel shows for a number with the format the stand-in gave its cell: General as the
// shortest decimal, which is what it shows for up to 11 characters, and the codes
// showsAsWrittenNumber relies on.
std::u16string shown(const TypedContent& read) {
    const double value = read.value.numericValue();
    const std::u16string sign = value < 0 ? u"-" : u"";
    const auto whole = std::llround(std::fabs(value));
    if (read.format.empty()) return standin::fromUtf8(standin::numberText(value));
    if (read.format == u"0%")
        return sign + standin::fromUtf8(std::to_string(std::llround(std::fabs(value) * 100))) +
               u"%";
    if (read.format == u"#,##0") return sign + grouped(whole);
    if (read.format == u"$#,##0") return sign + u"$" + grouped(whole);
    return u"(format " + read.format + u")";
}

class TypedText : public ::testing::TestWithParam<Row> {};

TEST_P(TypedText, BothSidesAgreeWhereTheAddInReliesOnExcel) {
    const Row& row = GetParam();
    const bool number = showsAsWrittenNumber(row.input);
    const bool text = staysAsWrittenText(row.input);
    const StringSplit::Form form = StringSplit::formOf(row.input);
    EXPECT_EQ(number, row.addIn == AddIn::Number);
    EXPECT_EQ(text, row.addIn == AddIn::Text);
    EXPECT_EQ(form == StringSplit::Form::Prefixed, row.addIn == AddIn::Prefixed);
    EXPECT_EQ(readingOf(row.input), row.standIn);
    EXPECT_EQ(row.why.empty(), number || text) << "every formatted part says why";

    const auto read = readTypedInput(row.input);
    switch (row.addIn) {
        case AddIn::Number:
            ASSERT_TRUE(read && !read->formula);
            EXPECT_TRUE(read->value.kind() == CellValue::Kind::Number ||
                        read->value.kind() == CellValue::Kind::Currency);
            EXPECT_EQ(shown(*read), row.input);
            break;
        case AddIn::Text:
            ASSERT_TRUE(read);
            EXPECT_EQ(read->value, CellValue::text(row.input));
            EXPECT_FALSE(read->formula);
            EXPECT_TRUE(read->format.empty());
            break;
        case AddIn::Format: {
            EXPECT_EQ(standin::readTypedText(row.input).value, CellValue::text(row.input));
            const bool givenBack = read && !read->formula && read->format.empty() &&
                                   read->value == CellValue::text(row.input);
            EXPECT_EQ(givenBack, row.why.starts_with("cautious"))
                << "a part the stand-in gives back is formatted only out of caution";
            break;
        }
        case AddIn::Prefixed: {
            const auto prefixed = readTypedInput(StringSplit::written(row.input));
            ASSERT_TRUE(prefixed);
            EXPECT_EQ(prefixed->value, CellValue::text(row.input));
            EXPECT_TRUE(prefixed->format.empty());
            break;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Numbers, TypedText, ::testing::Values(
    Row{u"12", AddIn::Number, "number 12", ""},
    Row{u"-5", AddIn::Number, "number -5", ""},
    Row{u"3.25", AddIn::Number, "number 3.25", ""},
    Row{u"0.5", AddIn::Number, "number 0.5", ""},
    Row{u"0", AddIn::Number, "number 0", ""},
    Row{u"12345678901", AddIn::Number, "number 12345678901", ""},
    Row{u"-1234567890", AddIn::Number, "number -1234567890", ""},
    Row{u"1,000", AddIn::Number, "number 1000 format \"#,##0\"", ""},
    Row{u"-12,345", AddIn::Number, "number -12345 format \"#,##0\"", ""},
    Row{u"123,456,789,012,345", AddIn::Number, "number 123456789012345 format \"#,##0\"", ""},
    Row{u"10%", AddIn::Number, "number 0.1 format \"0%\"", ""},
    Row{u"-10%", AddIn::Number, "number -0.1 format \"0%\"", ""},
    Row{u"$5", AddIn::Number, "currency 5 format \"$#,##0\"", ""},
    Row{u"$1,000", AddIn::Number, "currency 1000 format \"$#,##0\"", ""}));

INSTANTIATE_TEST_SUITE_P(NumbersNotShownAsWritten, TypedText, ::testing::Values(
    Row{u"0001", AddIn::Format, "number 1", "leading zeros are lost"},
    Row{u"03", AddIn::Format, "number 3", "a leading zero is lost"},
    Row{u"-007", AddIn::Format, "number -7", "leading zeros are lost"},
    Row{u"0000", AddIn::Format, "number 0", "leading zeros are lost"},
    Row{u"123456789012", AddIn::Format, "number 123456789012",
        "General shows 12 or more digits in scientific notation"},
    Row{u"1234567890123456", AddIn::Format, "number 1234567890123456",
        "Excel keeps 15 digits (the stand-in does not round)"},
    Row{u"0.50", AddIn::Format, "number 0.5", "a trailing zero is lost"},
    Row{u".5", AddIn::Format, "number 0.5", "shown as 0.5"},
    Row{u"5.", AddIn::Format, "number 5", "shown as 5"},
    Row{u"-0", AddIn::Format, "number 0", "Excel has no negative zero"},
    Row{u"+1,000", AddIn::Format, "number 1000 format \"#,##0\"", "shown without its \"+\""},
    Row{u"+81", AddIn::Format, "number 81", "shown without its \"+\""},
    Row{u" 12", AddIn::Format, "number 12", "blanks around a number are lost"},
    Row{u"12 ", AddIn::Format, "number 12", "blanks around a number are lost"},
    Row{u"$1000", AddIn::Format, "currency 1000 format \"$#,##0\"", "shown as $1,000"},
    Row{u"-$5", AddIn::Format, "currency -5 format \"$#,##0\"",
        "a currency format may show a negative amount in parentheses"},
    Row{u"1,000.5", AddIn::Format, "number 1000.5 format \"#,##0.00\"", "shown with two decimals"},
    Row{u"10.5%", AddIn::Format, "number 0.105 format \"0.00%\"", "shown with two decimals"},
    Row{u"1e3", AddIn::Format, "number 1000 format \"0.00E+00\"", "shown as 1.00E+03"},
    Row{u"1.5E+3", AddIn::Format, "number 1500 format \"0.00E+00\"", "shown as 1.50E+03"},
    Row{u"+5%", AddIn::Format, "number 0.05 format \"0%\"", "shown without its \"+\""},
    Row{u"1,000%", AddIn::Format, "number 10 format \"0%\"", "shown as 1000%"},
    Row{u"0.1%", AddIn::Format, "number 0.001 format \"0.00%\"", "shown as 0.10%"},
    Row{u"$1.50", AddIn::Format, "currency 1.5 format \"$#,##0.00\"",
        "an amount with cents (only whole amounts are written as typed)"},
    // A guess: Excel reads a number in parentheses as a negative one, as its accounting
    // formats show negatives. The stand-in keeps the text; the difference is marked here
    // rather than modelled, and the add-in formats such parts either way.
    Row{u"(5)", AddIn::Format, "text \"(5)\"", "cautious: Excel reads it as -5"},
    Row{u"(1,000)", AddIn::Format, "text \"(1,000)\"", "cautious: Excel reads it as -1000"},
    Row{u"-1e3", AddIn::Format, "number -1000 format \"0.00E+00\"", "shown as -1.00E+03"},
    // The three readings on which the grammars disagreed before: the add-in now writes every
    // exponent as text, so the stand-in's readings (guesses) no longer matter to it.
    Row{u"-1,234e5", AddIn::Format, "number -123400000 format \"0.00E+00\"", "an exponent"},
    Row{u"-$1e5", AddIn::Format, "currency -100000 format \"$#,##0\"", "an exponent"},
    Row{u"+1,000e2", AddIn::Format, "number 1e+05 format \"0.00E+00\"", "an exponent"},
    Row{u"1e400", AddIn::Format, "text \"1e400\"",
        "cautious: beyond a double (the stand-in's text is a guess)"},
    Row{u"-1e400", AddIn::Format, "text \"-1e400\"",
        "cautious: beyond a double (the stand-in's text is a guess)"}));

INSTANTIATE_TEST_SUITE_P(DatesTimesAndFractions, TypedText, ::testing::Values(
    Row{u"1/2", AddIn::Format, "date 2026-01-02 format \"d-mmm\"", "a date in this year"},
    Row{u"3/4", AddIn::Format, "date 2026-03-04 format \"d-mmm\"", "a date in this year"},
    Row{u"1-2", AddIn::Format, "date 2026-01-02 format \"d-mmm\"", "a date in this year"},
    Row{u"2024/1/2", AddIn::Format, "date 2024-01-02 format \"m/d/yyyy\"", "a date"},
    Row{u"1/2/2024", AddIn::Format, "date 2024-01-02 format \"m/d/yyyy\"", "a date"},
    Row{u"2024-01-02", AddIn::Format, "date 2024-01-02 format \"m/d/yyyy\"", "a date"},
    Row{u"12:30", AddIn::Format, "date 1899-12-30T12:30:00 format \"h:mm\"", "a time"},
    Row{u"1 1/2", AddIn::Format, "number 1.5 format \"# ?/?\"", "a fraction"},
    Row{u"-1/2", AddIn::Format, "formula \"=-1/2\"", "a formula"},
    Row{u"13/1/2024", AddIn::Format, "text \"13/1/2024\"",
        "cautious: a text with digits (no month 13 for locale 1033)"},
    Row{u"100-0001", AddIn::Format, "text \"100-0001\"", "cautious: a text with digits"},
    Row{u"03-1234-5678", AddIn::Format, "text \"03-1234-5678\"", "cautious: a text with digits"}));

INSTANTIATE_TEST_SUITE_P(OtherReadings, TypedText, ::testing::Values(
    Row{u"TRUE", AddIn::Format, "bool true", "a boolean"},
    Row{u"false", AddIn::Format, "bool false", "a boolean"},
    Row{u"#N/A", AddIn::Format, "error #N/A", "an error value"},
    Row{u"#DIV/0!", AddIn::Format, "error #DIV/0!", "an error value"},
    Row{u"#tag", AddIn::Format, "text \"#tag\"", "cautious: may be an error value to a later Excel"},
    Row{u"=SUM(A1)", AddIn::Format, "formula \"=SUM(A1)\"", "a formula"},
    Row{u"=SUM(", AddIn::Format, "refused", "a formula Excel refuses"},
    Row{u"-A1", AddIn::Format, "formula \"=-A1\"", "a formula"},
    Row{u"+cmd", AddIn::Format, "formula \"=+cmd\"", "a formula"},
    Row{u"@SUM(A1)", AddIn::Format, "formula \"=SUM(A1)\"", "a formula"},
    Row{u"-", AddIn::Format, "text \"-\"", "cautious: a formula's lead"},
    Row{u"'abc", AddIn::Prefixed, "text \"abc\"", "the apostrophe is a prefix"},
    Row{u"'0001", AddIn::Prefixed, "text \"0001\"", "the apostrophe is a prefix"},
    Row{u"\uFF07abc", AddIn::Prefixed, "text \"\uFF07abc\"",
        "a full-width apostrophe may be narrowed into a prefix"}));

INSTANTIATE_TEST_SUITE_P(Texts, TypedText, ::testing::Values(
    Row{u"abc", AddIn::Text, "text \"abc\"", ""},
    Row{u"This is", AddIn::Text, "text \"This is\"", ""},
    Row{u"重複", AddIn::Text, "text \"重複\"", ""},
    Row{u" ", AddIn::Text, "text \" \"", ""},
    Row{u"Jan", AddIn::Text, "text \"Jan\"", ""},
    Row{u"$", AddIn::Text, "text \"$\"", ""},
    Row{u"%", AddIn::Text, "text \"%\"", ""},
    Row{u"a1", AddIn::Format, "text \"a1\"", "cautious: a text with digits"},
    Row{u"x1", AddIn::Format, "text \"x1\"", "cautious: a text with digits"},
    Row{u"1,00", AddIn::Format, "text \"1,00\"", "cautious: a text with digits"},
    Row{u"１２３", AddIn::Format, "text \"１２３\"",
        "cautious: a Japanese Excel may narrow full-width digits into a number"},
    Row{u"¥500", AddIn::Format, "text \"¥500\"",
        "cautious: a Japanese Excel may read its own currency sign"},
    Row{u"￥500", AddIn::Format, "text \"￥500\"",
        "cautious: a Japanese Excel may read its own currency sign"},
    Row{u"ＴＲＵＥ", AddIn::Format, "text \"ＴＲＵＥ\"",
        "cautious: a Japanese Excel may narrow it into a boolean"}));
// clang-format on

}  // namespace
}  // namespace kanvelion
