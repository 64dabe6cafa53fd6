// Deleting whole rows and columns: cells move, the selection follows, the sheet keeps its size.

#include <gtest/gtest.h>
#include <random>

#include "host/standin/PositionIndex.h"
#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

TEST(PositionIndex, DeletedPositionsCloseUpAndFreshIdsJoinAtTheEnd) {
    PositionIndex index(8);
    EXPECT_EQ(index.erase(3, 2), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(index.size(), 8);
    EXPECT_EQ(index.idAt(3), 5);
    EXPECT_EQ(index.idAt(6), 8);
    EXPECT_EQ(index.idAt(7), 9);
    EXPECT_EQ(index.idAt(8), 10);
    EXPECT_EQ(index.positionOf(5), 3);
    EXPECT_EQ(index.positionOf(3), 0);
    EXPECT_FALSE(index.isLive(4));
}

TEST(PositionIndex, GrowsPastItsFirstCapacity) {
    PositionIndex index(4);
    for (int i = 0; i < 20; ++i) index.erase(1, 1);
    EXPECT_EQ(index.idAt(1), 21);
    EXPECT_EQ(index.idAt(4), 24);
    EXPECT_EQ(index.positionOf(24), 4);
}

class Delete : public StandInFixture {
protected:
    Delete() {
        for (int row = 1; row <= 6; ++row) {
            for (int column = 1; column <= 3; ++column)
                host.putCell({row, column, row, column}, CellValue::number(row * 10 + column));
        }
        host.putFormat({4, 2, 4, 2}, u"@");
        host.addLines({5, 3, 5, 3}, {Edge::Left});
    }

    void select(const char* block, CellPos active) {
        host.selectArea(*parseReference(fromUtf8(block)), active);
    }
    std::string selection() {
        return toUtf8(app->selection()->address()) + " " + toUtf8(app->activeCell()->address());
    }
    RangeRef row(int32_t n) { return app->activeSheet()->rows()->item(n); }
    RangeRef column(int32_t n) { return app->activeSheet()->columns()->item(n); }
};

TEST_F(Delete, RowMovesTheCellsBelowUp) {
    auto third = row(3);
    lines();
    third->deleteCells();
    EXPECT_EQ(lines(), std::vector<std::string>{"delete row 3"});
    EXPECT_EQ(valueAt("A3"), CellValue::number(41));
    EXPECT_EQ(valueAt("C5"), CellValue::number(63));
    EXPECT_TRUE(valueAt("A6").isEmpty());
    host.printState();
    const auto state = lines();
    EXPECT_NE(std::find(state.begin(), state.end(), "Sheet1!B3 number 42 format \"@\""),
              state.end());
    EXPECT_NE(std::find(state.begin(), state.end(), "Sheet1!C4 number 53 lines left"), state.end());
}

TEST_F(Delete, SeveralRowsAtOnce) {
    auto rows = range("2:3");
    lines();
    rows->deleteCells();
    EXPECT_EQ(lines(), std::vector<std::string>{"delete rows 2:3"});
    EXPECT_EQ(valueAt("B2"), CellValue::number(42));
}

TEST_F(Delete, ColumnMovesTheCellsRightOfItLeft) {
    auto first = column(1);
    lines();
    first->deleteCells();
    EXPECT_EQ(lines(), std::vector<std::string>{"delete column A"});
    EXPECT_EQ(valueAt("A1"), CellValue::number(12));
    EXPECT_EQ(valueAt("B6"), CellValue::number(63));
    EXPECT_TRUE(valueAt("C1").isEmpty());
    range("B:C")->deleteCells();
    EXPECT_EQ(lines().back(), "delete columns B:C");
    EXPECT_EQ(valueAt("A2"), CellValue::number(22));
}

// A benchmark puts a sheet back between runs while the add-in still holds ranges of it.
TEST_F(Delete, ACopyPutBackUndoesDeletesAndLinesForOldReferences) {
    auto third = row(3);
    auto block = range("A2:C4");
    const Sheet before = host.copyOfWorksheet();
    third->deleteCells();
    block->borders()->item(xl::edgeTop)->putLineStyle(xl::continuous);
    EXPECT_FALSE(host.worksheetEquals(before));
    host.restoreWorksheet(before);
    EXPECT_TRUE(host.worksheetEquals(before));
    EXPECT_EQ(toUtf8(app->selection()->address()), "$A$2:$C$4");
    EXPECT_EQ(block->item(2, 1)->value(), CellValue::number(31));
    EXPECT_EQ(block->item(3, 1)->value(), CellValue::number(41));
}

TEST_F(Delete, OnlyWholeRowsOrColumns) {
    auto block = range("A1:C1");
    try {
        block->deleteCells();
        FAIL() << "no failure";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), 1004);
    }
    EXPECT_EQ(valueAt("A1"), CellValue::number(11));
}

struct SelectionCase {
    const char* selected;
    CellPos active;
    int32_t deletedRow;
    const char* expected;  // selection and active cell afterwards
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.selected << " row " << c.deletedRow;
}

class SelectionAfterRowDelete : public Delete,
                                public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionAfterRowDelete, ShiftsLikeAReference) {
    const auto& c = GetParam();
    auto deleted = row(c.deletedRow);
    select(c.selected, c.active);
    deleted->deleteCells();
    EXPECT_EQ(selection(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionAfterRowDelete,
    ::testing::Values(SelectionCase{"A5", {5, 1}, 3, "$A$4 $A$4"},  // below: moves up
                      SelectionCase{"A2", {2, 1}, 3, "$A$2 $A$2"},  // above: stays
                      SelectionCase{"A3", {3, 1}, 3, "$A$3 $A$3"},  // deleted: keeps its place
                      SelectionCase{"A1:A5", {5, 1}, 3, "$A$1:$A$4 $A$4"},  // spanning: shrinks
                      SelectionCase{"A1:A5", {3, 1}, 3, "$A$1:$A$4 $A$3"},  // active row deleted
                      SelectionCase{"A3:A4", {4, 1}, 3, "$A$3 $A$3"},       // top row deleted
                      SelectionCase{"A:A", {5, 1}, 3, "$A:$A $A$4"},  // whole column stays whole
                      SelectionCase{"2:2", {2, 2}, 2, "$2:$2 $B$2"}));

TEST_F(Delete, SelectionFollowsAColumnDelete) {
    auto second = column(2);
    select("B1:C2", {1, 3});
    second->deleteCells();
    EXPECT_EQ(selection(), "$B$1:$B$2 $B$1");
}

TEST_F(Delete, RepeatedDeletesKeepPositionsConsistent) {
    for (int i = 0; i < 3; ++i) row(1)->deleteCells();
    EXPECT_EQ(valueAt("C1"), CellValue::number(43));
    for (int i = 0; i < 2; ++i) column(1)->deleteCells();
    EXPECT_EQ(valueAt("A1"), CellValue::number(43));
    EXPECT_EQ(valueAt("A3"), CellValue::number(63));
    EXPECT_EQ(app->activeSheet()->rows()->count(), maxRows);
    range("A1048576")->putValue(u"last");
    EXPECT_EQ(valueAt("A1048576"), CellValue::text(u"last"));
}

TEST_F(Delete, ManyCellsOfDeletedColumnsAreDroppedForGood) {
    host.putCell(*parseReference(u"D1:D3000"), CellValue::text(u"gone"));
    column(4)->deleteCells();
    column(1)->deleteCells();
    EXPECT_TRUE(valueAt("C1").isEmpty());
    EXPECT_EQ(valueAt("B6"), CellValue::number(63));
    auto all = app->activeSheet()->cells();
    EXPECT_EQ(all->find(CellValue::text(u"gone"), nullptr, xl::next, xl::part), nullptr);
    lines();
    host.printState();
    EXPECT_EQ(lines().size(), 12u + 5u);  // 6 rows of 2 cells, 5 other state lines
}

// Random row and column deletes against a plain grid that erases its rows and columns.
TEST_F(Delete, MatchesAPlainGridOverManyDeletes) {
    constexpr int rows = 30, columns = 8;
    std::vector<std::vector<double>> grid(rows + 10, std::vector<double>(columns + 4, 0));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            grid[row - 1][column - 1] = row * 100 + column;
            host.putCell({row, column, row, column}, CellValue::number(row * 100 + column));
        }
    }
    std::mt19937 random(7);
    for (int step = 0; step < 40; ++step) {
        if (random() % 3 != 0) {
            const int row = static_cast<int>(random() % grid.size()) + 1;
            app->activeSheet()->rows()->item(row)->deleteCells();
            grid.erase(grid.begin() + (row - 1));
            grid.emplace_back(grid[0].size(), 0);
        } else {
            const int column = static_cast<int>(random() % grid[0].size()) + 1;
            app->activeSheet()->columns()->item(column)->deleteCells();
            for (auto& line : grid) {
                line.erase(line.begin() + (column - 1));
                line.push_back(0);
            }
        }
    }
    auto cells = app->activeSheet()->cells();
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            const CellValue value =
                cells->item(static_cast<int32_t>(row + 1), static_cast<int32_t>(column + 1))
                    ->value();
            const CellValue expected =
                grid[row][column] == 0 ? CellValue() : CellValue::number(grid[row][column]);
            EXPECT_EQ(value, expected) << "row " << row + 1 << " column " << column + 1;
        }
    }
}

}  // namespace
}  // namespace kanvelion::standin
