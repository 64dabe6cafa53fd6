// Find over a sheet: what it matches, where it starts, how it wraps.

#include <gtest/gtest.h>

#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

class Find : public StandInFixture {
protected:
    Find() {
        const char16_t* column[] = {u"a1", u"a2", u"a3", u"a4", u"a2"};
        for (int row = 1; row <= 5; ++row)
            host.putCell({row, 1, row, 1}, CellValue::text(column[row - 1]));
    }

    // The address found in `within` after `after`, or "Nothing".
    std::string find(const char* within, const CellValue& what, const char* after,
                     int32_t direction = xl::next, int32_t lookAt = xl::whole) {
        RangeRef area = within ? range(within) : app->activeSheet()->cells();
        RangeRef start = after ? range(after) : nullptr;
        RangeRef found = area->find(what, start, direction, lookAt);
        return found ? toUtf8(found->address()) : "Nothing";
    }
};

TEST_F(Find, WholeContentFromTheCellAfter) {
    EXPECT_EQ(find("A1:A5", CellValue::text(u"a2"), "A2"), "$A$5");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a2"), "A2"), "$A$5");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a"), "A1"), "Nothing");
}

TEST_F(Find, PartOfTheContent) {
    EXPECT_EQ(find(nullptr, CellValue::text(u"4"), "A1", xl::next, xl::part), "$A$4");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a"), "A1", xl::next, xl::part), "$A$2");
}

TEST_F(Find, IgnoresCaseAndWidthOfLatinLetters) {
    EXPECT_EQ(find(nullptr, CellValue::text(u"A3"), "A1"), "$A$3");
    EXPECT_EQ(find(nullptr, CellValue::text(u"ａ３"), "A1"), "$A$3");
    EXPECT_EQ(find(nullptr, CellValue::text(u"Ａ３"), "A1"), "$A$3");
}

TEST_F(Find, WrapsRoundAndChecksTheStartLast) {
    EXPECT_EQ(find(nullptr, CellValue::text(u"a1"), "A3"), "$A$1");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a3"), "A3"), "$A$3");
    EXPECT_EQ(find("A2:A4", CellValue::text(u"a1"), "A2"), "Nothing");
}

TEST_F(Find, WithoutAfterStartsBehindTheTopLeftCell) {
    EXPECT_EQ(find("A1:A5", CellValue::text(u"a1"), nullptr), "$A$1");
    EXPECT_EQ(find("A1:A5", CellValue::text(u"a2"), nullptr), "$A$2");
}

TEST_F(Find, PreviousGoesBackwards) {
    EXPECT_EQ(find(nullptr, CellValue::text(u"a2"), "A5", xl::previous), "$A$2");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a2"), "A2", xl::previous), "$A$5");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a4"), "A4", xl::previous), "$A$4");
}

TEST_F(Find, ByRows) {
    host.putCell({1, 3, 1, 3}, CellValue::text(u"a3"));
    EXPECT_EQ(find(nullptr, CellValue::text(u"a3"), "A1"), "$C$1");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a3"), "C1"), "$A$3");
}

TEST_F(Find, LooksAtFormulaTextAndTextForms) {
    host.putFormula({7, 1, 7, 1}, u"=SUM(A1:A5)");
    host.putCell({8, 1, 8, 1}, CellValue::number(12.5));
    host.putCell({9, 1, 9, 1}, CellValue::error(CellValue::errNA));
    EXPECT_EQ(find(nullptr, CellValue::text(u"sum"), "A1", xl::next, xl::part), "$A$7");
    EXPECT_EQ(find(nullptr, CellValue::number(12.5), "A1"), "$A$8");
    EXPECT_EQ(find(nullptr, CellValue::text(u"#N/A"), "A1"), "$A$9");
}

TEST_F(Find, EmptyWhatMatchesAnEmptyCell) {
    EXPECT_EQ(find("A1:B5", CellValue(), "A1"), "$B$1");
    EXPECT_EQ(find("A1:A6", CellValue::text(u""), "A1"), "$A$6");
    EXPECT_EQ(find("A1:A5", CellValue(), "A3"), "Nothing");
}

TEST_F(Find, ReachesTheFarCornerOfTheSheet) {
    host.putCell({maxRows, maxColumns, maxRows, maxColumns}, CellValue::text(u"a2"));
    EXPECT_EQ(find(nullptr, CellValue::text(u"a2"), "A5"), "$XFD$1048576");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a2"), "A2", xl::previous), "$XFD$1048576");
}

TEST_F(Find, StaysInsideItsBlock) {
    for (int row = 1; row <= 4; ++row) {
        for (int column : {2, 3, 4})
            host.putCell({row, column, row, column}, CellValue::text(u"x"));
    }
    host.putCell({3, 3, 3, 3}, CellValue::text(u"y"));
    EXPECT_EQ(find("C2:C3", CellValue::text(u"x"), "C2"), "$C$2");
    EXPECT_EQ(find("C2:C3", CellValue::text(u"x"), "C2", xl::previous), "$C$2");
    EXPECT_EQ(find("B2:C4", CellValue::text(u"x"), "C3", xl::previous), "$B$3");
    EXPECT_EQ(find("B2:C4", CellValue::text(u"x"), "B3", xl::previous), "$C$2");
    EXPECT_EQ(find("B2:C4", CellValue::text(u"x"), "C3"), "$B$4");
    EXPECT_EQ(find("B2:C4", CellValue::text(u"y"), "C4"), "$C$3");
}

TEST_F(Find, LookAtLeftOutKeepsTheLastOne) {
    EXPECT_EQ(find(nullptr, CellValue::text(u"a"), "A1", xl::next, 0), "$A$2");  // fresh host: part
    EXPECT_EQ(find(nullptr, CellValue::text(u"a2"), "A1", xl::next, xl::whole), "$A$2");
    EXPECT_EQ(find(nullptr, CellValue::text(u"a"), "A1", xl::next, 0), "Nothing");
}

TEST_F(Find, LeavesTheSelectionAlone) {
    auto all = app->activeSheet()->cells();
    auto after = range("A2");
    host.selectArea(*parseReference(u"B2:B3"), {3, 2});
    ASSERT_TRUE(all->find(CellValue::text(u"a2"), after, xl::next, xl::whole));
    EXPECT_EQ(toUtf8(app->selection()->address()), "$B$2:$B$3");
    EXPECT_EQ(toUtf8(app->activeCell()->address()), "$B$3");
}

TEST_F(Find, AnErrorValueAsWhatIsATypeMismatch) {
    auto all = app->activeSheet()->cells();
    try {
        all->find(CellValue::error(CellValue::errNA), nullptr, xl::next, xl::whole);
        FAIL() << "no failure";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), 13);
    }
}

TEST_F(Find, SkipsCellsOfDeletedColumns) {
    host.putCell({1, 2, 1, 2}, CellValue::text(u"gone"));
    host.putCell({1, 4, 1, 4}, CellValue::text(u"kept"));
    app->activeSheet()->columns()->item(2)->deleteCells();
    EXPECT_EQ(find(nullptr, CellValue::text(u"gone"), "A1"), "Nothing");
    EXPECT_EQ(find(nullptr, CellValue::text(u"kept"), "A1"), "$C$1");
}

}  // namespace
}  // namespace kanvelion::standin
