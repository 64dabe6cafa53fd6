// Which split parts Excel (locale 1033) reads as numbers when they are typed into a cell.

#include <gtest/gtest.h>
#include <string>

#include "tools/NumberRecognition.h"

namespace kanvelion {
namespace {

struct RecognitionCase {
    const char* name;
    std::u16string text;
    bool number;
};

class ReadsAsNumber : public testing::TestWithParam<RecognitionCase> {};

TEST_P(ReadsAsNumber, AsExcelReadsTypedInput) {
    EXPECT_EQ(readsAsNumber(GetParam().text), GetParam().number);
}

// What Excel's documentation of number entry names: signs, thousands separators, a
// decimal point, scientific notation, percent and currency signs.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadsAsNumber,
    testing::Values(
        RecognitionCase{"digits", u"12", true}, RecognitionCase{"minus", u"-12", true},
        RecognitionCase{"plus", u"+12", true}, RecognitionCase{"thousands", u"1,000", true},
        RecognitionCase{"minusThousands", u"-1,000", true},
        RecognitionCase{"plusThousands", u"+1,000", true},
        RecognitionCase{"millionsWithFraction", u"-12,345,678.25", true},
        RecognitionCase{"percent", u"10%", true}, RecognitionCase{"minusPercent", u"-10%", true},
        RecognitionCase{"fraction", u"-.5", true}, RecognitionCase{"trailingPoint", u"+5.", true},
        RecognitionCase{"exponent", u"-1e5", true},
        RecognitionCase{"signedExponent", u"+1.5E-03", true},
        RecognitionCase{"dollar", u"$1,000", true},
        RecognitionCase{"minusDollar", u"-$1,000.50", true},
        RecognitionCase{"dollarMinus", u"$-5", true}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ReadsAsNumber,
    testing::Values(RecognitionCase{"empty", u"", false}, RecognitionCase{"signOnly", u"-", false},
                    RecognitionCase{"pointOnly", u"-.", false},
                    RecognitionCase{"doubleSign", u"--5", false},
                    RecognitionCase{"formula", u"=5", false}, RecognitionCase{"at", u"@5", false},
                    RecognitionCase{"shortGroup", u"-1,00", false},
                    RecognitionCase{"longLeadingGroup", u"1234,567", false},
                    RecognitionCase{"leadingSeparator", u"-,100", false},
                    RecognitionCase{"trailingSeparator", u"100,", false},
                    RecognitionCase{"separatorInFraction", u"1.000,5", false},
                    RecognitionCase{"exponentWithoutDigits", u"-1e", false},
                    RecognitionCase{"groupedExponent", u"1,000e3", false},
                    RecognitionCase{"beyondTheLargestDouble", u"-1e400", false},
                    RecognitionCase{"reference", u"-A1", false},
                    RecognitionCase{"parentheses", u"-(5)", false},
                    RecognitionCase{"innerBlank", u"- 5", false},
                    RecognitionCase{"doublePercent", u"5%%", false},
                    RecognitionCase{"dollarAndPercent", u"$5%", false},
                    RecognitionCase{"slash", u"-1/2", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kanvelion
