// Removal and split on small sheets twice: with constants only, which they go over by the
// block, and with formulas in place of some constants (the same values), where a formula's
// value is read again after the changes before its look, as a walk cell by cell reads it. The
// stand-in does not calculate, so both must end alike: the same values and number formats, the
// same boxes (error numbers among them) and the same selection.

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "standin_fixture.h"
#include "tests/unit/RecordingUserInterface.h"
#include "tools/A1Address.h"
#include "tools/PublicProc.h"

namespace kanvelion::standin {
namespace {

const CellValue empty;
const CellValue na = CellValue::error(CellValue::errNA);
CellValue num(double value) {
    return CellValue::number(value);
}
CellValue text(const char16_t* value) {
    return CellValue::text(value);
}

// A column from A1 down; `targets` are put right of it first (row, part, value).
struct SmallSheet {
    const char* name;
    std::vector<CellValue> column;
    std::vector<std::tuple<int32_t, int32_t, CellValue>> targets;
};

struct Outcome {
    std::vector<std::string> cells;  // "B2 text:a @" for every cell of the block looked at
    std::vector<std::u16string> shown;
    std::u16string selection;

    bool operator==(const Outcome&) const = default;
};

std::string token(const CellValue& value) {
    if (value.isEmpty()) return "";
    if (value.kind() == CellValue::Kind::Error)
        return "error:" + std::to_string(value.asErrorCode());
    return std::to_string(static_cast<int>(value.kind())) + ":" + toUtf8(textForm(value));
}

class FormulaDifferential : public StandInFixture {
protected:
    // Puts the sheet on the worksheet, cleared of the last one, each cell of the column at a
    // position for which `asFormula` holds as a formula of its value, selects the column and
    // runs the tool.
    Outcome run(const SmallSheet& sheet, const std::function<bool(std::size_t)>& asFormula,
                const std::function<void(PublicProc&)>& tool) {
        app->activeSheet()->range(u"1:20")->deleteCells();
        const auto rows = static_cast<int32_t>(sheet.column.size());
        for (int32_t row = 1; row <= rows; ++row) {
            const CellValue& value = sheet.column[std::size_t(row - 1)];
            if (value.isEmpty()) continue;
            if (asFormula(std::size_t(row - 1)))
                host.putFormula({row, 1, row, 1}, u"=Z" + fromUtf8(std::to_string(row)), value);
            else
                host.putCell({row, 1, row, 1}, value);
        }
        for (std::size_t i = 0; i < sheet.targets.size(); ++i) {
            const auto& [row, part, value] = sheet.targets[i];
            const Area cell{row, part + 2, row, part + 2};
            if (asFormula(sheet.column.size() + i))
                host.putFormula(cell, u"=Z" + fromUtf8(std::to_string(row)), value);
            else
                host.putCell(cell, value);
        }
        host.selectArea({1, 1, rows, 1}, {1, 1});
        RecordingUserInterface user;
        PublicProc module(user);
        module.pubApplication = app;
        tool(module);
        Outcome outcome{{}, user.shown, app->selection()->address()};
        const WorksheetRef active = app->activeSheet();
        for (int32_t row = 1; row <= rows + 1; ++row) {
            for (int32_t column = 1; column <= 6; ++column) {
                const RangeRef cell = active->range(blockAddress(row, column, row, column));
                outcome.cells.push_back(toUtf8(blockAddress(row, column, row, column)) + " " +
                                        token(cell->value()) + " " +
                                        toUtf8(cell->numberFormat().value_or(u"?")));
            }
        }
        return outcome;
    }

    // The sheet with constants, then with one formula at each filled cell (the column's, then
    // the targets'), then with a formula in every filled cell: all end alike.
    void expectAlike(const SmallSheet& sheet, const std::function<void(PublicProc&)>& tool) {
        SCOPED_TRACE(sheet.name);
        const auto none = [](std::size_t) { return false; };
        const auto every = [](std::size_t) { return true; };
        const Outcome plain = run(sheet, none, tool);
        for (std::size_t at = 0; at < sheet.column.size() + sheet.targets.size(); ++at) {
            if (at < sheet.column.size() && sheet.column[at].isEmpty()) continue;
            SCOPED_TRACE("a formula in filled cell " + std::to_string(at + 1));
            const auto one = [at](std::size_t i) { return i == at; };
            EXPECT_EQ(run(sheet, one, tool), plain);
        }
        SCOPED_TRACE("every filled cell a formula");
        EXPECT_EQ(run(sheet, every, tool), plain);
    }
};

void removal(PublicProc& module) {
    module.sOmmit1();
}
void split(PublicProc& module) {
    if (module.fSplit1()) module.sSplit2(u" ", true);
}

TEST_F(FormulaDifferential, RemovalTable) {
    const std::vector<SmallSheet> sheets = {
        {"runs", {num(1), num(1), num(2), num(2), num(2), num(3)}, {}},
        {"compared with the last kept", {text(u"a"), text(u"a"), text(u"b"), text(u"a")}, {}},
        {"an empty kept cell takes a 0 below it", {num(5), empty, num(0), num(0), num(1)}, {}},
        {"empty cells stay", {text(u"x"), empty, text(u"x"), text(u"x")}, {}},
        {"an error ends it after the removals before it", {num(1), num(1), na, num(2)}, {}},
        {"a kept error fails the next look", {num(3), na, num(1)}, {}},
    };
    for (const SmallSheet& sheet : sheets) expectAlike(sheet, removal);
}

TEST_F(FormulaDifferential, SplitTable) {
    const std::vector<SmallSheet> sheets = {
        {"ragged parts", {text(u"a b"), text(u"c"), text(u"d e f")}, {}},
        {"parts that need a format", {text(u"0001 x"), text(u"1/2"), text(u"12 'y")}, {}},
        {"a target not empty is asked about",
         {text(u"a b"), text(u"c d")},
         {{2, 1, text(u"z")}, {1, 3, text(u"kept")}}},
        {"numbers and empty sources", {num(12), empty, text(u"p q"), num(3.5)}, {}},
    };
    for (const SmallSheet& sheet : sheets) expectAlike(sheet, split);
}

// Small random sheets: lines of a few repeating values with empty cells and an error now and
// then, and sources of up to three parts with some targets filled.
TEST_F(FormulaDifferential, GeneratedSheets) {
    std::mt19937 random(26);
    auto pick = [&](int below) { return static_cast<int>(random() % unsigned(below)); };
    const std::vector<CellValue> lineValues = {num(1), num(2), text(u"a"), empty, num(0)};
    const std::vector<std::u16string> parts = {u"a", u"0001", u"12", u"x/y"};
    for (int round = 0; round < 40; ++round) {
        const std::string name = "sheet " + std::to_string(round);
        SmallSheet line{name.c_str(), {}, {}};
        for (int cell = 2 + pick(8); cell > 0; --cell)
            line.column.push_back(pick(20) == 0 ? na : lineValues[std::size_t(pick(5))]);
        expectAlike(line, removal);

        SmallSheet sources{name.c_str(), {}, {}};
        const int rows = 1 + pick(6);
        for (int row = 1; row <= rows; ++row) {
            std::u16string source;
            for (int part = pick(4); part > 0; --part)
                source += (source.empty() ? u"" : u" ") + parts[std::size_t(pick(4))];
            sources.column.push_back(source.empty() ? empty : CellValue::text(source));
            if (pick(4) == 0) sources.targets.emplace_back(row, pick(3), text(u"t"));
        }
        expectAlike(sources, split);
    }
}

}  // namespace
}  // namespace kanvelion::standin
