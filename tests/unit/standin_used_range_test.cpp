// The worksheet's used range, lines kept for whole blocks, the status bar and Esc.

#include <gtest/gtest.h>

#include "host/standin/StandInRange.h"
#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

using Lines = std::vector<std::string>;

class UsedRange : public StandInFixture {
protected:
    std::u16string usedAddress() { return app->activeSheet()->usedRange()->address(); }
    Sheet& sheet() { return *sheetOf(range("A1")); }
    static std::shared_ptr<Sheet> sheetOf(const RangeRef& range) {
        return dynamic_cast<StandInRange&>(*range).sheet();
    }
    void rule(const char* a1, int32_t index) {
        range(a1)->borders()->item(index)->putLineStyle(xl::continuous);
    }
    uint8_t linesAt(const char* a1) {
        const Area area = *parseReference(fromUtf8(a1));
        return sheet().linesAt(area.topLeft());
    }
};

constexpr uint8_t left = 1, top = 2, bottom = 4, right = 8;

TEST_F(UsedRange, IsA1OnAnEmptySheetAndOtherwiseHoldsEveryCellWithSomething) {
    EXPECT_EQ(usedAddress(), u"$A$1");
    host.putCell(*parseReference(u"C3"), CellValue::text(u"x"));
    EXPECT_EQ(usedAddress(), u"$C$3");
    host.putFormat(*parseReference(u"B7"), u"@");
    host.addLines(*parseReference(u"E2"), {Edge::Left});
    EXPECT_EQ(usedAddress(), u"$B$2:$E$7");
}

TEST_F(UsedRange, FollowsDeletedRowsAndColumns) {
    host.putCell(*parseReference(u"B2:C5"), CellValue::number(1));
    app->activeSheet()->rows()->item(3)->deleteCells();
    app->activeSheet()->columns()->item(1)->deleteCells();
    EXPECT_EQ(usedAddress(), u"$A$2:$B$4");
}

TEST_F(UsedRange, IsARecordedCall) {
    transcript.showCalls(true);
    lines();
    app->activeSheet()->usedRange();
    EXPECT_EQ(lines(), (Lines{"call Application.ActiveSheet() -> Worksheet(Sheet1)",
                              "call Worksheet(Sheet1).UsedRange() -> Range(Sheet1!A1)"}));
}

TEST_F(UsedRange, BlockLinesGiveEveryCellTheCellByCellLines) {
    rule("A4:A1048576", xl::edgeLeft);
    rule("A4:A1048576", xl::edgeRight);
    rule("A4:A1048576", xl::edgeBottom);
    EXPECT_EQ(linesAt("A4"), left | right);
    EXPECT_EQ(linesAt("A500000"), left | right);
    EXPECT_EQ(linesAt("A1048576"), left | right | bottom);
    EXPECT_EQ(linesAt("A3"), 0);
    EXPECT_EQ(linesAt("B4"), 0);
    EXPECT_EQ(usedAddress(), u"$A$4:$A$1048576");
}

TEST_F(UsedRange, InsideVerticalsAreTheLeftAndRightLinesBetweenColumns) {
    rule("B2:D3", xl::insideVertical);
    EXPECT_EQ(linesAt("B2"), right);
    EXPECT_EQ(linesAt("C3"), left | right);
    EXPECT_EQ(linesAt("D2"), left);
    rule("B2:D3", xl::edgeLeft);
    rule("B2:D3", xl::edgeRight);
    rule("B2:D3", xl::edgeTop);
    const auto& blocks = sheet().lineBlocks();
    ASSERT_EQ(blocks.size(), 2u);  // the rows differ only by the top line
    EXPECT_EQ(linesAt("C2"), left | top | right);
    EXPECT_EQ(linesAt("C3"), left | right);
}

TEST_F(UsedRange, InsideHorizontalsAreTheTopLinesOfTheRowsBelowTheFirst) {
    rule("B2:C4", xl::insideHorizontal);
    EXPECT_EQ(linesAt("B2"), 0);
    EXPECT_EQ(linesAt("C3"), top);
    EXPECT_EQ(linesAt("B4"), top);
    rule("B2:C4", xl::edgeTop);
    ASSERT_EQ(sheet().lineBlocks().size(), 1u);  // every row now has its top line
    EXPECT_EQ(linesAt("B2"), top);
    rule("E2:F2", xl::insideHorizontal);  // one row has no lines between rows
    EXPECT_EQ(linesAt("E2"), 0);
    EXPECT_EQ(usedAddress(), u"$B$2:$C$4");
}

TEST_F(UsedRange, TheWholeSheetRuledAtOnceStaysSmall) {
    rule("1:1048576", xl::edgeLeft);
    rule("1:1048576", xl::edgeRight);
    rule("1:1048576", xl::insideVertical);
    rule("1:1048576", xl::edgeBottom);
    EXPECT_EQ(sheet().lineBlocks().size(), 2u);
    EXPECT_EQ(sheet().storedCount(), 0u);
    EXPECT_EQ(linesAt("XFD1048576"), left | bottom | right);
    EXPECT_EQ(linesAt("M77"), left | right);
}

TEST_F(UsedRange, BlocksCloseUpWhenRowsAreDeleted) {
    rule("A2:A10", xl::edgeLeft);
    app->activeSheet()->rows()->item(1)->deleteCells();
    app->activeSheet()->rows()->item(3)->deleteCells();
    EXPECT_EQ(usedAddress(), u"$A$1:$A$8");
}

TEST_F(UsedRange, StatusBarPutsAreEvents) {
    lines();
    app->putStatusBar(u"重複検索 5 / 20000");
    app->resetStatusBar();
    EXPECT_EQ(lines(), (Lines{"status-bar \"重複検索 5 / 20000\"", "status-bar default"}));
}

TEST_F(UsedRange, EscapeFallsDueAfterTheNthValueReadAndIsTakenOnce) {
    auto a1 = range("A1");
    host.escapeAfter(2);
    a1->value();
    EXPECT_FALSE(app->escapePressed());
    a1->value();
    EXPECT_TRUE(app->escapePressed());
    EXPECT_FALSE(app->escapePressed());
}

}  // namespace
}  // namespace kanvelion::standin
