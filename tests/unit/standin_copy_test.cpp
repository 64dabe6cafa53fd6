// What the undo's copy relies on in the stand-in: a workbook of one's own, Copy with a
// destination, Formula of a block, Insert of whole rows and columns.

#include <algorithm>
#include <gtest/gtest.h>

#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

class Copy : public StandInFixture {
protected:
    Copy() {
        host.addWorksheet(u"Data");
        host.useSheet(u"Sheet1");
        host.putCell({1, 1, 1, 1}, CellValue::text(u"a"));
        host.putFormat({1, 1, 1, 1}, u"0.00");
        host.addLines({1, 1, 1, 2}, {Edge::Top});
        host.putFormula({2, 1, 2, 1}, u"=Data!A1+'My Data'!B2", CellValue::number(3));
        host.putFormula({3, 1, 3, 1}, u"=A1&A2", CellValue::text(u"a3"));
    }
    // A workbook of one's own, hidden, with the user's active again; its sheet.
    WorksheetRef ownSheet() {
        const WorkbookRef book = app->workbooks()->add();
        app->activeWindow()->putVisible(false);
        WorksheetRef sheet = book->worksheets()->item(1);
        user->parent()->activate();
        return sheet;
    }
    bool stateHas(const std::string& wanted) {
        lines();
        host.printState();
        const std::vector<std::string> state = lines();
        return std::find(state.begin(), state.end(), wanted) != state.end();
    }

    WorksheetRef user = app->activeSheet();
};

TEST_F(Copy, AnotherWorkbookTakesEverythingAndLinksReferencesToSheets) {
    const WorksheetRef own = ownSheet();
    EXPECT_TRUE(stateHas("workbook Book2 window hidden"));
    EXPECT_EQ(toUtf8(app->activeSheet()->name()), "Sheet1");
    user->range(u"1:3")->copyTo(own->range(u"1:3"));
    const ValueBlock formulas = own->range(u"A1:A4")->formulas();
    EXPECT_EQ(formulas.at(0, 0), CellValue::text(u"a"));
    EXPECT_EQ(formulas.at(1, 0), CellValue::text(u"=[Book1]Data!A1+'[Book1]My Data'!B2"));
    EXPECT_EQ(formulas.at(2, 0), CellValue::text(u"=A1&A2"));
    EXPECT_EQ(formulas.at(3, 0), CellValue::text(u""));

    // Back over other content: every cell of the area is the copy's, blanks included.
    host.putCell({1, 1, 3, 2}, CellValue::number(9));
    host.putFormat({1, 2, 1, 2}, u"@");
    own->range(u"A1:B3")->copyTo(user->range(u"A1:B3"));
    EXPECT_TRUE(stateHas("Sheet1!A1 text \"a\" format \"0.00\" lines top"));
    EXPECT_TRUE(stateHas("Sheet1!B1 lines top"));
    EXPECT_TRUE(stateHas("Sheet1!A2 formula \"=[Book1]Data!A1+'[Book1]My Data'!B2\" value 3"));
    EXPECT_EQ(valueAt("B2"), CellValue());
}

TEST_F(Copy, FormulaPutReadsTypedInputAndKeepsTheValueShown) {
    ValueBlock texts(2, 1);
    texts.at(0, 0) = CellValue::text(u"=Data!A1+'My Data'!B2");
    texts.at(1, 0) = CellValue::text(u"=A1");
    user->range(u"A2:A3")->putFormulas(texts);
    EXPECT_EQ(lines().back(), "formula-put A2:A3 {\"=Data!A1+'My Data'!B2\";\"=A1\"}");
    EXPECT_TRUE(stateHas("Sheet1!A2 formula \"=Data!A1+'My Data'!B2\" value 3"));
    EXPECT_TRUE(stateHas("Sheet1!A3 formula \"=A1\" value \"a3\""));
}

TEST_F(Copy, ClosedWorkbookIsGoneFromWorkbooks) {
    const WorkbookRef own = app->workbooks()->add();
    EXPECT_EQ(app->workbooks()->count(), 2);
    EXPECT_EQ(toUtf8(app->workbooks()->item(2)->name()), "Book2");
    own->closeUnsaved();
    EXPECT_EQ(app->workbooks()->count(), 1);
    EXPECT_NE(failureOf([&] { own->name(); }), 0);
    EXPECT_EQ(toUtf8(app->activeSheet()->name()), "Sheet1");
}

TEST_F(Copy, WorkbookCopiedIntoIsUnsavedUntilSaidSaved) {
    const WorksheetRef own = ownSheet();
    EXPECT_TRUE(stateHas("workbook Book2 window hidden"));
    user->range(u"A1")->copyTo(own->range(u"A1"));
    EXPECT_TRUE(stateHas("workbook Book2 window hidden unsaved"));
    own->parent()->markSaved();
    EXPECT_TRUE(stateHas("workbook Book2 window hidden"));
    // The user's workbook is the scenario's to save.
    EXPECT_NE(failureOf([&] { app->workbooks()->item(1)->markSaved(); }), 0);
}

// Insert is Delete undone: the areas of one Insert go in from the last, each above the line
// that stands at its place.
struct InsertCase {
    const char* name;
    const char* deleted;   // whole rows (columns) deleted first
    const char* inserted;  // then inserted
    const char* blanks;    // the lines left blank, by their numbers
    bool rows;
};

class Insert : public StandInFixture, public testing::WithParamInterface<InsertCase> {};

TEST_P(Insert, PutsDeletedLinesBackInTheirPlaces) {
    const InsertCase& c = GetParam();
    for (int32_t i = 1; i <= 6; ++i) {
        const Area cell = c.rows ? Area{i, 1, i, 1} : Area{1, i, 1, i};
        host.putCell(cell, CellValue::number(i));
    }
    host.selectArea(c.rows ? Area{1, 1, 6, 1} : Area{1, 1, 1, 6}, {1, 1});
    const WorksheetRef sheet = app->activeSheet();
    sheet->range(fromUtf8(c.deleted))->deleteCells();
    lines();
    sheet->range(fromUtf8(c.inserted))->insert();
    EXPECT_EQ(lines().back(),
              std::string(c.rows ? "insert rows " : "insert columns ") + c.inserted);
    EXPECT_EQ(toUtf8(app->selection()->address()), c.rows ? "$A$1:$A$6" : "$A$1:$F$1");
    for (int32_t i = 1; i <= 6; ++i) {
        const Area cell = c.rows ? Area{i, 1, i, 1} : Area{1, i, 1, i};
        const bool gone = std::string(c.blanks).find(char('0' + i)) != std::string::npos;
        EXPECT_EQ(valueAt(toUtf8(areaName(cell)).c_str()),
                  gone ? CellValue() : CellValue::number(i))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, Insert,
                         testing::Values(InsertCase{"rows", "2:2,4:5", "2:2,3:4", "245", true},
                                         InsertCase{"rowsApart", "3:3,5:5", "3:3,4:4", "35", true},
                                         InsertCase{"columns", "B:B,D:E", "B:B,C:D", "245", false}),
                         [](const testing::TestParamInfo<InsertCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kanvelion::standin
