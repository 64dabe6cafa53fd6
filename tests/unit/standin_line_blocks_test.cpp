// The sheet's line blocks against a model that keeps each cell's lines: puts over blocks,
// removals, clears and rows or columns deleted and inserted must leave every cell of the
// region around them the lines the model gives it; and the blocks join as they always did.

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/standin/Sheet.h"

namespace kanvelion::standin {
namespace {

constexpr uint8_t left = 1, top = 2, bottom = 4, right = 8;

// Each cell's lines, kept cell by cell.
class CellModel {
public:
    void add(const Area& area, uint8_t lines) {
        for (const CellPos cell : cellsOf(area)) cells_[key(cell)] |= lines;
    }
    void remove(const Area& area, uint8_t lines) {
        for (const CellPos cell : cellsOf(area)) cells_[key(cell)] &= static_cast<uint8_t>(~lines);
    }
    // Lines first .. first + count - 1 are gone (count < 0) or `count` blank ones went in at
    // `first`; what passes the sheet's end is lost.
    void shift(bool rows, int32_t first, int32_t count) {
        const int32_t size = rows ? maxRows : maxColumns;
        std::map<std::pair<int32_t, int32_t>, uint8_t> shifted;
        for (const auto& [cell, lines] : cells_) {
            auto moved = cell;
            int32_t& line = rows ? moved.first : moved.second;
            if (line >= first && count < 0 && line < first - count) continue;
            if (line >= first) line += count;
            if (line <= size) shifted[moved] = lines;
        }
        cells_ = std::move(shifted);
    }
    uint8_t at(CellPos cell) const {
        const auto it = cells_.find(key(cell));
        return it == cells_.end() ? 0 : it->second;
    }

private:
    static std::pair<int32_t, int32_t> key(CellPos cell) { return {cell.row, cell.column}; }
    static std::vector<CellPos> cellsOf(const Area& area) {
        std::vector<CellPos> cells;
        for (int32_t row = area.top; row <= area.bottom; ++row)
            for (int32_t column = area.left; column <= area.right; ++column)
                cells.push_back({row, column});
        return cells;
    }
    std::map<std::pair<int32_t, int32_t>, uint8_t> cells_;
};

enum class Op { Add, Remove, Clear, DeleteRows, DeleteColumns, InsertRows, InsertColumns };

struct Step {
    Op op;
    const char16_t* where;  // an area; whole rows or columns for deletes and inserts
    uint8_t lines = 0;
    bool removes = true;  // a Remove's expected answer
};

Area areaOf(const char16_t* a1) {
    return *parseReference(a1);
}

// Takes the step on the sheet and on the model; false when a Remove answers other than
// the step expects.
bool take(const Step& step, Sheet& sheet, CellModel& model) {
    const Area area = areaOf(step.where);
    switch (step.op) {
        case Op::Add:
            sheet.addBlockLines(area, step.lines);
            model.add(area, step.lines);
            return true;
        case Op::Remove: {
            const bool removed = sheet.removeBlockLines(area, step.lines);
            if (removed) model.remove(area, step.lines);
            return removed == step.removes;
        }
        case Op::Clear:
            sheet.clearArea(area);
            model.remove(area, 0xff);
            return true;
        case Op::DeleteRows:
            sheet.deleteRows(area.top, area.rowCount());
            model.shift(true, area.top, -area.rowCount());
            return true;
        case Op::DeleteColumns:
            sheet.deleteColumns(area.left, area.columnCount());
            model.shift(false, area.left, -area.columnCount());
            return true;
        case Op::InsertRows:
            sheet.insertRows({{area.top, area.rowCount()}});
            model.shift(true, area.top, area.rowCount());
            return true;
        case Op::InsertColumns:
            sheet.insertColumns({{area.left, area.columnCount()}});
            model.shift(false, area.left, area.columnCount());
            return true;
    }
    return false;
}

// The first cell of the region whose lines differ from the model's, as "B3: 2 != 6".
std::string firstDifference(const Sheet& sheet, const CellModel& model, const Area& region) {
    for (int32_t row = region.top; row <= region.bottom; ++row) {
        for (int32_t column = region.left; column <= region.right; ++column) {
            const CellPos cell{row, column};
            if (sheet.linesAt(cell) == model.at(cell)) continue;
            std::string name;
            for (const char16_t c : cellName(cell)) name += static_cast<char>(c);
            return name + ": " + std::to_string(sheet.linesAt(cell)) +
                   " != " + std::to_string(model.at(cell));
        }
    }
    return "";
}

struct ModelCase {
    const char* name;
    std::vector<Step> steps;
    const char16_t* region = u"A1:K12";  // the cells compared after each step
};

void PrintTo(const ModelCase& modelCase, std::ostream* out) {
    *out << modelCase.name;
}

class LineBlocksAgainstTheModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(LineBlocksAgainstTheModel, GiveEveryCellTheModelsLines) {
    Sheet sheet(u"Sheet1", false);
    CellModel model;
    const Area region = areaOf(GetParam().region);
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        ASSERT_TRUE(take(GetParam().steps[i], sheet, model)) << "step " << i;
        ASSERT_EQ(firstDifference(sheet, model, region), "") << "after step " << i;
    }
}

// Rows near the sheet's end, for blocks that inserted rows push past it.
constexpr const char16_t* sheetEnd = u"A1048565:F1048576";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBlocksAgainstTheModel,
    ::testing::Values(
        ModelCase{"OverlappingPuts",
                  {{Op::Add, u"B2:E5", left},
                   {Op::Add, u"D4:G7", top},
                   {Op::Add, u"C3:F6", right},
                   {Op::Add, u"A1:H8", bottom}}},
        ModelCase{"PutInsideABlock", {{Op::Add, u"B2:H8", left}, {Op::Add, u"D4:E5", top}}},
        ModelCase{"PutOverBlocksAndTheGapsBetweenThem",
                  {{Op::Add, u"B2:C3", top},
                   {Op::Add, u"E2:F3", top},
                   {Op::Add, u"C5:F6", left},
                   {Op::Add, u"A1:G6", right}}},
        ModelCase{"PutThatJoinsNeighbours",
                  {{Op::Add, u"B2:C3", top},
                   {Op::Add, u"D2:E3", top},
                   {Op::Add, u"B4:E5", top},
                   {Op::Add, u"C3:D4", left}}},
        ModelCase{"RemovalOfAWholeBlocksLines",
                  {{Op::Add, u"B2:D4", left | top}, {Op::Remove, u"A1:E5", top}}},
        ModelCase{"RemovalOfLinesPartlyInsideABlockChangesNothing",
                  {{Op::Add, u"B2:D4", top}, {Op::Remove, u"C2:D4", top, false}}},
        ModelCase{"RemovalOfLinesThatABlockPartlyInsideHasNot",
                  {{Op::Add, u"B2:D4", top}, {Op::Remove, u"C2:D4", left}}},
        ModelCase{"RemovalFromThePartThatAPutCutOff",
                  {{Op::Add, u"B2:F6", left},
                   {Op::Add, u"D2:F6", top},
                   {Op::Remove, u"D2:F6", top},
                   {Op::Remove, u"B2:D6", left, false},
                   {Op::Remove, u"B2:C6", left}}},
        ModelCase{"RowsDeletedAcrossABlock", {{Op::Add, u"B2:D6", left}, {Op::DeleteRows, u"3:4"}}},
        ModelCase{"RowsDeletedOverAWholeBlock",
                  {{Op::Add, u"B3:C4", top},
                   {Op::Add, u"B6:C7", left},
                   {Op::DeleteRows, u"2:5"},
                   {Op::Add, u"B2:C3", right}}},
        ModelCase{
            "ColumnsDeletedAcrossABlock",
            {{Op::Add, u"B2:F3", right}, {Op::Add, u"G2:H3", top}, {Op::DeleteColumns, u"C:D"}}},
        ModelCase{"RowsInsertedInABlock",
                  {{Op::Add, u"B2:D6", top}, {Op::InsertRows, u"4:5"}, {Op::Add, u"C3:C5", left}}},
        ModelCase{"RowsInsertedAboveABlock", {{Op::Add, u"B4:C5", left}, {Op::InsertRows, u"2:3"}}},
        ModelCase{
            "ColumnsInsertedInABlock",
            {{Op::Add, u"B2:E3", left}, {Op::InsertColumns, u"C:C"}, {Op::Add, u"B3:F3", bottom}}},
        ModelCase{"RowsInsertedPushABlockPastTheSheetsEnd",
                  {{Op::Add, u"B1048570:C1048576", top},
                   {Op::InsertRows, u"1048574:1048575"},
                   {Op::Add, u"C1048575:D1048576", left}},
                  sheetEnd},
        ModelCase{"RowsDeletedAtTheSheetsEnd",
                  {{Op::Add, u"B1048570:C1048576", top}, {Op::DeleteRows, u"1048575:1048576"}},
                  sheetEnd},
        ModelCase{"ClearInsideABlock", {{Op::Add, u"B2:F6", left}, {Op::Clear, u"C3:D4"}}},
        ModelCase{"ClearAcrossBlocksThenPutAgain",
                  {{Op::Add, u"B2:C6", left},
                   {Op::Add, u"D2:F3", top},
                   {Op::Clear, u"C3:E4"},
                   {Op::Add, u"B2:F6", right}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random areas, lines, clears, removals and deletes and inserts of rows and columns, each
// seed a sequence of its own.
TEST(LineBlocksAgainstTheModel, RandomStepsGiveEveryCellTheModelsLines) {
    const Area region{1, 1, 14, 14};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        auto upTo = [&random](int32_t limit) {
            return std::uniform_int_distribution<int32_t>(1, limit)(random);
        };
        Sheet sheet(u"Sheet1", false);
        CellModel model;
        for (int step = 0; step < 150; ++step) {
            const int32_t row = upTo(10), column = upTo(10);
            const Area area{row, column, row + upTo(4) - 1, column + upTo(4) - 1};
            const auto lines = static_cast<uint8_t>(upTo(15));
            const std::u16string where = areaName(area);
            const int kind = upTo(20);
            if (kind <= 12) {
                take({Op::Add, where.c_str(), lines}, sheet, model);
            } else if (kind <= 14) {
                const bool removed = sheet.removeBlockLines(area, lines);
                if (removed) model.remove(area, lines);
            } else if (kind <= 15) {
                take({Op::Clear, where.c_str()}, sheet, model);
            } else {
                const bool rows = kind % 2 == 0;
                const Area shifted = rows ? Area{area.top, 1, area.bottom, maxColumns}
                                          : Area{1, area.left, maxRows, area.right};
                const std::u16string name = areaName(shifted);
                const Op op = kind <= 17 ? (rows ? Op::DeleteRows : Op::DeleteColumns)
                                         : (rows ? Op::InsertRows : Op::InsertColumns);
                take({op, name.c_str()}, sheet, model);
            }
            ASSERT_EQ(firstDifference(sheet, model, region), "")
                << "seed " << seed << ", step " << step;
        }
    }
}

struct JoinCase {
    const char* name;
    std::vector<Step> puts;
    std::vector<std::u16string> blocks;  // "B2:E3 1": area and lines, by top-left cell
};

void PrintTo(const JoinCase& joinCase, std::ostream* out) {
    *out << joinCase.name;
}

class LineBlocksJoin : public ::testing::TestWithParam<JoinCase> {};

// Joins decide how the blocks print: one at a time, while there is one, the block near the
// new lines that came first joins the first of its neighbours with the same lines.
TEST_P(LineBlocksJoin, LeavesTheBlocksAsTheyJoin) {
    Sheet sheet(u"Sheet1", false);
    for (const Step& put : GetParam().puts) sheet.addBlockLines(areaOf(put.where), put.lines);
    std::vector<std::u16string> blocks;
    for (const LineBlock& block : sheet.lineBlocks()) {
        const std::string lines = std::to_string(block.lines);
        blocks.push_back(areaName(block.area) + u" " + std::u16string(lines.begin(), lines.end()));
    }
    EXPECT_EQ(blocks, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBlocksJoin,
    ::testing::Values(
        JoinCase{"SideBySide", {{Op::Add, u"B2:C3", top}, {Op::Add, u"D2:E3", top}}, {u"B2:E3 2"}},
        JoinCase{"OtherLinesStayApart",
                 {{Op::Add, u"B2:C3", top}, {Op::Add, u"D2:E3", left}},
                 {u"B2:C3 2", u"D2:E3 1"}},
        JoinCase{"ARowOfBlocksJoinsThroughTheOneBetween",
                 {{Op::Add, u"B2:C3", top}, {Op::Add, u"F2:G3", top}, {Op::Add, u"D2:E3", top}},
                 {u"B2:G3 2"}},
        JoinCase{"TheNeighbourThatCameFirstBeside",
                 {{Op::Add, u"B2:C3", left}, {Op::Add, u"D4:E5", left}, {Op::Add, u"D2:E3", left}},
                 {u"B2:E3 1", u"D4:E5 1"}},
        JoinCase{"TheNeighbourThatCameFirstBelow",
                 {{Op::Add, u"D4:E5", left}, {Op::Add, u"B2:C3", left}, {Op::Add, u"D2:E3", left}},
                 {u"B2:C3 1", u"D2:E5 1"}},
        JoinCase{"OfTwoNeighboursTheOneThatCameFirstBeside",
                 {{Op::Add, u"D2:E3", top},
                  {Op::Add, u"B2:C3", left | top},
                  {Op::Add, u"D4:E5", left | top},
                  {Op::Add, u"D2:E3", left}},
                 {u"B2:E3 3", u"D4:E5 3"}},
        JoinCase{"OfTwoNeighboursTheOneThatCameFirstBelow",
                 {{Op::Add, u"D2:E3", top},
                  {Op::Add, u"D4:E5", left | top},
                  {Op::Add, u"B2:C3", left | top},
                  {Op::Add, u"D2:E3", left}},
                 {u"B2:C3 3", u"D2:E5 3"}},
        JoinCase{"APutInsideABlockCutsItAround",
                 {{Op::Add, u"B2:D6", left}, {Op::Add, u"C3:C5", top}},
                 {u"B2:D2 1", u"B3:B5 1", u"C3:C5 3", u"D3:D5 1", u"B6:D6 1"}},
        JoinCase{"APutOverTheCutPartsJoinsThemAgain",
                 {{Op::Add, u"B2:D6", left}, {Op::Add, u"C3:C5", top}, {Op::Add, u"B2:D6", top}},
                 {u"B2:D6 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kanvelion::standin
