#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tools/CellValue.h"
#include "tools/HostError.h"

namespace kanvelion {
namespace {

CellValue text(const char16_t* value) {
    return CellValue::text(value);
}
CellValue number(double value) {
    return CellValue::number(value);
}

struct TextFormCase {
    const char* name;
    CellValue value;
    std::u16string expected;
};

class TextForm : public testing::TestWithParam<TextFormCase> {};

TEST_P(TextForm, FollowsTheRuntimeInTheJapaneseLocale) {
    EXPECT_EQ(textForm(GetParam().value), GetParam().expected);
    EXPECT_EQ(textLength(GetParam().value), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Values, TextForm,
    testing::Values(
        TextFormCase{"empty", CellValue(), u""},
        TextFormCase{"text", text(u"空白  連続"), u"空白  連続"},
        TextFormCase{"zero", number(0), u"0"}, TextFormCase{"negativeZero", number(-0.0), u"0"},
        TextFormCase{"integer", number(42), u"42"}, TextFormCase{"negative", number(-3), u"-3"},
        TextFormCase{"tenth", number(0.1), u"0.1"},
        TextFormCase{"sumRoundsTo15Digits", number(0.1 + 0.2), u"0.3"},
        TextFormCase{"third", number(1.0 / 3.0), u"0.333333333333333"},
        TextFormCase{"large", number(1e20), u"1E+20"},
        TextFormCase{"fifteenDigits", number(123456789012345), u"123456789012345"},
        TextFormCase{"sixteenDigits", number(1234567890123456), u"1.23456789012346E+15"},
        TextFormCase{"small", number(0.0001), u"0.0001"},
        TextFormCase{"smaller", number(0.00001), u"1E-05"},
        TextFormCase{"date", CellValue::date(45296), u"2024/01/05"},
        TextFormCase{"dateTime", CellValue::date(45296.5 + 1.0 / 48), u"2024/01/05 12:30:00"},
        TextFormCase{"morning", CellValue::date(45296 + 9.0 / 24 + 5.0 / 1440),
                     u"2024/01/05 9:05:00"},
        TextFormCase{"timeOnly", CellValue::date(0.75), u"18:00:00"},
        TextFormCase{"dayZero", CellValue::date(0), u"0:00:00"},
        TextFormCase{"leapDay", CellValue::date(36585), u"2000/02/29"},
        TextFormCase{"firstDay", CellValue::date(1), u"1899/12/31"},
        TextFormCase{"currency", CellValue::currency(12500), u"1.25"},
        TextFormCase{"wholeCurrency", CellValue::currency(30000), u"3"},
        TextFormCase{"negativeCurrency", CellValue::currency(-5), u"-0.0005"},
        TextFormCase{"true", CellValue::boolean(true), u"True"},
        TextFormCase{"false", CellValue::boolean(false), u"False"}),
    [](const testing::TestParamInfo<TextFormCase>& info) { return info.param.name; });

struct EqualityCase {
    const char* name;
    CellValue left;
    CellValue right;
    bool equal;
};

class Equality : public testing::TestWithParam<EqualityCase> {};

TEST_P(Equality, FollowsTheRuntimesEqualsInBothOrders) {
    EXPECT_EQ(valuesEqual(GetParam().left, GetParam().right), GetParam().equal);
    EXPECT_EQ(valuesEqual(GetParam().right, GetParam().left), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Equality,
    testing::Values(EqualityCase{"emptyEmpty", CellValue(), CellValue(), true},
                    EqualityCase{"emptyZero", CellValue(), number(0), true},
                    EqualityCase{"emptyOne", CellValue(), number(1), false},
                    EqualityCase{"emptyEmptyText", CellValue(), text(u""), true},
                    EqualityCase{"emptyText", CellValue(), text(u"a"), false},
                    EqualityCase{"emptyFalse", CellValue(), CellValue::boolean(false), true},
                    EqualityCase{"sameNumbers", number(2.5), number(2.5), true},
                    EqualityCase{"otherNumbers", number(2.5), number(2.25), false},
                    EqualityCase{"textSpellingNumber", text(u"1"), number(1), false},
                    EqualityCase{"sameTexts", text(u"a2"), text(u"a2"), true},
                    EqualityCase{"letterCase", text(u"ABC"), text(u"abc"), false},
                    EqualityCase{"width", text(u"A"), text(u"Ａ"), false},
                    EqualityCase{"kanaType", text(u"あ"), text(u"ア"), false},
                    EqualityCase{"dateAndSerial", CellValue::date(45296), number(45296), true},
                    EqualityCase{"trueIsMinusOne", CellValue::boolean(true), number(-1), true},
                    EqualityCase{"currencyAndNumber", CellValue::currency(12500), number(1.25),
                                 true},
                    EqualityCase{"textAndEmptyText", text(u""), text(u""), true}),
    [](const testing::TestParamInfo<EqualityCase>& info) { return info.param.name; });

// The kinds keep their values apart, a date from the number of the same serial too.
TEST(CellValueKinds, EachFactoryGivesItsKindAndValue) {
    EXPECT_EQ(CellValue::date(45000.5).kind(), CellValue::Kind::Date);
    EXPECT_EQ(CellValue::date(45000.5).asDouble(), 45000.5);
    EXPECT_EQ(CellValue::number(45000.5).kind(), CellValue::Kind::Number);
    EXPECT_NE(CellValue::date(1), CellValue::number(1));
    EXPECT_EQ(CellValue::currency(12345).kind(), CellValue::Kind::Currency);
    EXPECT_EQ(CellValue::boolean(false).kind(), CellValue::Kind::Boolean);
    EXPECT_EQ(CellValue::text(u"").kind(), CellValue::Kind::Text);
    EXPECT_EQ(CellValue::error(CellValue::errNA).kind(), CellValue::Kind::Error);
    EXPECT_TRUE(CellValue().isEmpty());
}

TEST(ErrorValue, FailsWithTypeMismatchWhenMeasuredOrCompared) {
    const CellValue na = CellValue::error(CellValue::errNA);
    const std::vector<std::function<void()>> uses = {
        [&] { textForm(na); },
        [&] { textLength(na); },
        [&] { valuesEqual(na, number(1)); },
        [&] { valuesEqual(CellValue(), na); },
        [&] { valuesEqual(na, na); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "no failure";
        } catch (const HostError& error) {
            EXPECT_EQ(error.number(), 13);
            EXPECT_EQ(error.description(), u"型が一致しません。");
        }
    }
}

}  // namespace
}  // namespace kanvelion
