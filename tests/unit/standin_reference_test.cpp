// A1 references: reading them and naming blocks.

#include <gtest/gtest.h>

#include "host/Transcript.h"
#include "host/standin/Reference.h"

namespace kanvelion::standin {
namespace {

struct ReferenceCase {
    const char* text;
    Area area;
    const char* name;
    const char* absolute;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) {
    *out << c.text;
}

class ReadsReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReadsReference, AndNamesItBack) {
    const auto& c = GetParam();
    const auto area = parseReference(fromUtf8(c.text));
    ASSERT_TRUE(area) << c.text;
    EXPECT_EQ(*area, c.area) << c.text;
    EXPECT_EQ(toUtf8(areaName(*area)), c.name);
    EXPECT_EQ(toUtf8(absoluteName(*area)), c.absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadsReference,
    ::testing::Values(
        ReferenceCase{"B2", {2, 2, 2, 2}, "B2", "$B$2"},
        ReferenceCase{"A1:C3", {1, 1, 3, 3}, "A1:C3", "$A$1:$C$3"},
        ReferenceCase{"C3:A1", {1, 1, 3, 3}, "A1:C3", "$A$1:$C$3"},
        ReferenceCase{"$A$5", {5, 1, 5, 1}, "A5", "$A$5"},
        ReferenceCase{"$A1:B$2", {1, 1, 2, 2}, "A1:B2", "$A$1:$B$2"},
        ReferenceCase{"A:A", {1, 1, maxRows, 1}, "A:A", "$A:$A"},
        ReferenceCase{"B:D", {1, 2, maxRows, 4}, "B:D", "$B:$D"},
        ReferenceCase{"2:2", {2, 1, 2, maxColumns}, "2:2", "$2:$2"},
        ReferenceCase{"$3:$4", {3, 1, 4, maxColumns}, "3:4", "$3:$4"},
        ReferenceCase{
            "XFD1048576", {maxRows, maxColumns, maxRows, maxColumns}, "XFD1048576", "$XFD$1048576"},
        ReferenceCase{"aa10", {10, 27, 10, 27}, "AA10", "$AA$10"},
        ReferenceCase{"1:1048576", {1, 1, maxRows, maxColumns}, "1:1048576", "$1:$1048576"}));

TEST(Reference, RefusesMalformedOrOutsideTheSheet) {
    for (const char* text : {"", "A", "1", "A0", "XFE1", "A1048577", "A1:B", "A:1", "1:A",
                             "A1:", ":A1", "A$", "$$A1", "A1B", "A-1", "A1:B2:C3"}) {
        EXPECT_FALSE(parseReference(fromUtf8(text))) << text;
    }
}

TEST(Reference, NamesColumns) {
    EXPECT_EQ(toUtf8(columnName(1)), "A");
    EXPECT_EQ(toUtf8(columnName(26)), "Z");
    EXPECT_EQ(toUtf8(columnName(27)), "AA");
    EXPECT_EQ(toUtf8(columnName(28)), "AB");
    EXPECT_EQ(toUtf8(columnName(702)), "ZZ");
    EXPECT_EQ(toUtf8(columnName(703)), "AAA");
    EXPECT_EQ(toUtf8(columnName(maxColumns)), "XFD");
}

}  // namespace
}  // namespace kanvelion::standin
