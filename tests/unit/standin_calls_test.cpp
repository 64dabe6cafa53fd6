// Member calls: what they give, the call lines and events they write, injected failures.

#include <gtest/gtest.h>

#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

using Lines = std::vector<std::string>;

class Calls : public StandInFixture {};

TEST_F(Calls, ShownCallLinesComeBeforeTheirEvents) {
    auto a1 = range("A1");
    transcript.showCalls(true);
    lines();
    auto b2 = a1->offset(1, 1);
    b2->putValue(u"x");
    b2->borders()->item(xl::edgeLeft)->putLineStyle(xl::continuous);
    EXPECT_EQ(lines(), (Lines{"call Range(Sheet1!A1).Offset(1, 1) -> Range(Sheet1!B2)",
                              "call Range(Sheet1!B2).Value = \"x\"", "write B2 \"x\"",
                              "call Range(Sheet1!B2).Borders() -> Borders(Sheet1!B2)",
                              "call Borders(Sheet1!B2).Item(7) -> Border(Sheet1!B2,left)",
                              "call Border(Sheet1!B2,left).LineStyle = 1", "line B2 left"}));
}

TEST_F(Calls, HiddenCallsWriteOnlyEvents) {
    auto a1 = range("A1");
    lines();
    a1->value();
    a1->select();
    app->putCursor(xl::cursorWait);
    app->putScreenUpdating(false);
    EXPECT_EQ(lines(), (Lines{"select A1", "cursor wait", "screen-updating off"}));
}

TEST_F(Calls, InjectedFailureFallsOnTheNthNextCall) {
    auto a1 = range("A1");
    host.failNext(u"Value", 2, 1004, u"アプリケーション定義またはオブジェクト定義のエラーです。");
    transcript.showCalls(true);
    lines();
    a1->value();
    EXPECT_EQ(failureOf([&] { a1->putValue(u"x"); }), 1004);
    EXPECT_EQ(lines(), (Lines{"call Range(Sheet1!A1).Value() -> empty",
                              "call Range(Sheet1!A1).Value = \"x\" -> fails 1004"}));
    EXPECT_TRUE(a1->value().isEmpty());
    EXPECT_EQ(failureOf([&] { a1->putValue(u"y"); }), 0);
}

TEST_F(Calls, InjectedFailureCarriesItsNumberAndText) {
    host.failNext(u"CommandBars", 1, -2147024809, u"パラメーターが間違っています。");
    try {
        app->commandBars();
        FAIL() << "no failure";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), -2147024809);
        EXPECT_EQ(error.description(), u"パラメーターが間違っています。");
    }
    EXPECT_TRUE(app->commandBars());
}

TEST_F(Calls, ChartSheetIsNoWorksheetAndHasNoActiveCell) {
    host.addChart(u"Chart1");
    transcript.showCalls(true);
    lines();
    EXPECT_EQ(failureOf([&] { app->activeSheet(); }), 13);
    EXPECT_EQ(app->activeCell(), nullptr);
    EXPECT_EQ(failureOf([&] { app->selection(); }), 13);
    EXPECT_EQ(lines(), (Lines{"call Application.ActiveSheet() -> Chart(Chart1)",
                              "call Application.ActiveCell() -> Nothing",
                              "call Application.Selection() -> Chart(Chart1)"}));
    auto raw = host.standInApplication()->activeSheetObject();
    ASSERT_TRUE(std::holds_alternative<ChartRef>(raw));
    EXPECT_EQ(std::get<ChartRef>(raw)->name(), u"Chart1");
}

TEST_F(Calls, NoWorkbookGivesNothing) {
    host.closeWorkbook();
    EXPECT_EQ(app->activeSheet(), nullptr);
    EXPECT_EQ(app->activeCell(), nullptr);
    EXPECT_EQ(app->selection(), nullptr);
    lines();
    host.printState();
    const Lines state = lines();
    EXPECT_EQ(state[0], "sheets none");
    EXPECT_EQ(state[1], "selection none");
}

TEST_F(Calls, CountsCellsRowsAndColumns) {
    auto sheet = app->activeSheet();
    EXPECT_EQ(sheet->rows()->count(), maxRows);
    EXPECT_EQ(sheet->columns()->count(), maxColumns);
    EXPECT_EQ(failureOf([&] { sheet->cells()->count(); }), 6);
    auto block = range("B2:D6");
    EXPECT_EQ(block->count(), 15);
    EXPECT_EQ(block->rows()->count(), 5);
    EXPECT_EQ(block->columns()->count(), 3);
    EXPECT_EQ(block->row(), 2);
    EXPECT_EQ(block->column(), 2);
}

TEST_F(Calls, ItemsOfViews) {
    auto block = range("B2:D6");
    EXPECT_EQ(toUtf8(block->rows()->item(2)->address()), "$B$3:$D$3");
    EXPECT_EQ(block->rows()->item(2)->count(), 1);
    EXPECT_EQ(toUtf8(block->columns()->item(3)->address()), "$D$2:$D$6");
    EXPECT_EQ(toUtf8(block->item(2, 3)->address()), "$D$3");
    EXPECT_EQ(toUtf8(block->item(5)->address()), "$C$3");
    auto sheet = app->activeSheet();
    EXPECT_EQ(toUtf8(sheet->rows()->item(7)->address()), "$7:$7");
    EXPECT_EQ(toUtf8(sheet->columns()->item(3)->address()), "$C:$C");
    EXPECT_EQ(toUtf8(sheet->cells()->item(4, 2)->address()), "$B$4");
    EXPECT_EQ(failureOf([&] { sheet->cells()->item(0, 1); }), 1004);
    EXPECT_EQ(failureOf([&] { sheet->rows()->item(maxRows + 1); }), 1004);
}

TEST_F(Calls, OffsetKeepsTheSizeAndStaysOnTheSheet) {
    auto block = range("B2:C3");
    EXPECT_EQ(toUtf8(block->offset(2, -1)->address()), "$A$4:$B$5");
    EXPECT_EQ(failureOf([&] { block->offset(-2, 0); }), 1004);
    EXPECT_EQ(failureOf([&] { range("A1048576")->offset(1, 0); }), 1004);
    EXPECT_EQ(failureOf([&] { range("XFD1")->offset(0, 1); }), 1004);
}

TEST_F(Calls, ValueOfSeveralCellsIsATypeMismatch) {
    EXPECT_EQ(failureOf([&] { range("A1:A2")->value(); }), 13);
}

TEST_F(Calls, LineStylesAndEdges) {
    auto borders = range("B2")->borders();
    lines();
    borders->item(xl::edgeTop)->putLineStyle(xl::continuous);
    borders->item(xl::edgeBottom)->putLineStyle(4);
    borders->item(xl::edgeTop)->putLineStyle(xl::lineStyleNone);
    EXPECT_EQ(failureOf([&] { borders->item(13); }), 1004);
    EXPECT_EQ(lines(), (Lines{"line B2 top", "line B2 bottom 4", "line B2 top none"}));
    host.printState();
    EXPECT_EQ(lines()[1], "Sheet1!B2 lines bottom");
}

TEST_F(Calls, LinesOfABlockGoAlongItsSide) {
    range("A1:B2")->borders()->item(xl::edgeRight)->putLineStyle(xl::continuous);
    lines();
    host.printState();
    const Lines state = lines();
    // Lines put on several cells at once are kept, and shown, for the block.
    EXPECT_EQ(state[1], "Sheet1!B1:B2 lines right");
    EXPECT_EQ(state[2], "selection Sheet1!A1:B2 active Sheet1!A1");
}

TEST_F(Calls, ActivateMovesWithinTheSelectionOrSelectsTheCell) {
    auto a3 = range("A3");
    auto c1 = range("C1");
    host.selectArea(*parseReference(u"A1:A5"), {1, 1});
    lines();
    a3->activate();
    EXPECT_EQ(toUtf8(app->selection()->address()), "$A$1:$A$5");
    EXPECT_EQ(toUtf8(app->activeCell()->address()), "$A$3");
    c1->activate();
    EXPECT_EQ(toUtf8(app->selection()->address()), "$C$1");
    EXPECT_EQ(lines(), (Lines{"activate A3", "activate C1"}));
}

TEST_F(Calls, SelectOnAnInactiveSheetFails) {
    auto a1 = range("A1");
    host.addWorksheet(u"Sheet2");
    EXPECT_EQ(failureOf([&] { a1->select(); }), 1004);
    EXPECT_EQ(failureOf([&] { a1->activate(); }), 1004);
}

TEST_F(Calls, NumberFormatAndState) {
    range("B1:B2")->putNumberFormatLocal(u"@");
    EXPECT_EQ(lines().back(), "format B1:B2 \"@\"");
    host.putCell({1, 1, 1, 1}, CellValue::date(45296.5));
    host.putCell({1, 3, 1, 3}, CellValue::currency(12500));
    host.putCell({1, 4, 1, 4}, CellValue::boolean(true));
    host.addWorksheet(u"Sheet2");
    host.addChart(u"Chart1");
    host.useSheet(u"Sheet2");
    host.printState();
    EXPECT_EQ(lines(),
              (Lines{"sheets Sheet1 Sheet2* Chart1(chart)", "Sheet1!A1 date 2024-01-05T12:00:00",
                     "Sheet1!B1 format \"@\"", "Sheet1!C1 currency 1.25", "Sheet1!D1 bool true",
                     "Sheet1!B2 format \"@\"", "selection Sheet2!A1 active Sheet2!A1",
                     "slots 1=- 2=- 3=- 4=- 5=- h=-", "cursor default", "screen-updating on"}));
}

}  // namespace
}  // namespace kanvelion::standin
