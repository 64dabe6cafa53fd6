// Blocks in one call: Value of a block, HasFormula, ranges of several areas and what
// Delete, Borders, NumberFormatLocal and Value do with them, Find by columns and in
// values, and Calculation.

#include <gtest/gtest.h>

#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

using Lines = std::vector<std::string>;

class Blocks : public StandInFixture {
protected:
    RangeRef at(const char16_t* address) { return app->activeSheet()->range(address); }
    // The state's cell lines, without the lines that follow them.
    Lines cellLines() {
        lines();
        host.printState();
        Lines cells;
        for (const std::string& line : lines())
            if (line.rfind("Sheet1!", 0) == 0) cells.push_back(line);
        return cells;
    }
};

// ---- NumberFormat

TEST_F(Blocks, NumberFormatIsTheCellsOneOrNullAndGeneralIsTheDefault) {
    host.putFormat({2, 2, 2, 2}, u"@");
    host.putCell({2, 3, 2, 3}, CellValue::number(1));
    auto column = at(u"A1:A3");
    auto b2 = at(u"B2");
    auto b1b2 = at(u"B1:B2");
    auto c = at(u"C1:C3");
    auto areas = at(u"A1:B1,B2");
    transcript.showCalls(true);
    lines();
    EXPECT_EQ(column->numberFormat(), std::optional<std::u16string>(u"General"));
    EXPECT_EQ(b2->numberFormat(), std::optional<std::u16string>(u"@"));
    EXPECT_EQ(b1b2->numberFormat(), std::nullopt);
    EXPECT_EQ(c->numberFormat(), std::optional<std::u16string>(u"General"));
    EXPECT_EQ(areas->numberFormat(), std::nullopt);
    b2->putNumberFormat(u"General");
    EXPECT_EQ(b1b2->numberFormat(), std::optional<std::u16string>(u"General"));
    EXPECT_EQ(lines(),
              (Lines{"call Range(Sheet1!A1:A3).NumberFormat() -> \"General\"",
                     "call Range(Sheet1!B2).NumberFormat() -> \"@\"",
                     "call Range(Sheet1!B1:B2).NumberFormat() -> null",
                     "call Range(Sheet1!C1:C3).NumberFormat() -> \"General\"",
                     "call Range(Sheet1!A1:B1,B2).NumberFormat() -> null",
                     "call Range(Sheet1!B2).NumberFormat = \"General\"", "format B2 \"General\"",
                     "call Range(Sheet1!B1:B2).NumberFormat() -> \"General\""}));
    EXPECT_EQ(cellLines(), (Lines{"Sheet1!C2 number 1"}));
}

// ---- Value of a block

TEST_F(Blocks, ReadGivesEveryValueOfTheFirstAreaRowsFirst) {
    host.putCell({1, 1, 1, 1}, CellValue::text(u"a"));
    host.putCell({1, 2, 1, 2}, CellValue::date(45000));
    host.putCell({2, 1, 2, 1}, CellValue::currency(12500));
    host.putFormula({2, 2, 2, 2}, u"=A1", CellValue::text(u"a"));
    host.addLines({3, 1, 3, 1}, {Edge::Top});
    const ValueBlock block = at(u"A1:B3,D1")->values();
    ASSERT_EQ(block.rows(), 3);
    ASSERT_EQ(block.columns(), 2);
    EXPECT_EQ(block.at(0, 0), CellValue::text(u"a"));
    EXPECT_EQ(block.at(0, 1), CellValue::date(45000));
    EXPECT_EQ(block.at(1, 0), CellValue::currency(12500));
    EXPECT_EQ(block.at(1, 1), CellValue::text(u"a"));  // a formula gives its value
    EXPECT_TRUE(block.at(2, 0).isEmpty());             // lines only: empty
}

TEST_F(Blocks, OneCellReadsAsOneValueWithTheSameCallLine) {
    host.putCell({2, 2, 2, 2}, CellValue::number(5));
    auto b2 = at(u"B2");
    transcript.showCalls(true);
    lines();
    const ValueBlock block = b2->values();
    b2->value();
    EXPECT_EQ(block.rows() * block.columns(), 1);
    EXPECT_EQ(block.at(0, 0), CellValue::number(5));
    EXPECT_EQ(lines(),
              (Lines{"call Range(Sheet1!B2).Value() -> 5", "call Range(Sheet1!B2).Value() -> 5"}));
}

// A block's Value is an array: one call, which a caller wanting one value cannot convert.
TEST_F(Blocks, OneValueOfABlockIsATypeMismatchAfterTheCall) {
    auto block = at(u"A1:B3");
    transcript.showCalls(true);
    lines();
    EXPECT_EQ(failureOf([&] { block->value(); }), 13);
    EXPECT_EQ(lines(), Lines{"call Range(Sheet1!A1:B3).Value() -> array 3x2"});
}

TEST_F(Blocks, ReadsCountTowardsThePlannedEscape) {
    host.escapeAfter(5);
    at(u"A1:A4")->values();
    EXPECT_FALSE(app->escapePressed());
    at(u"A1:A2")->values();
    EXPECT_TRUE(app->escapePressed());
}

ValueBlock blockOf(int32_t rows, int32_t columns, std::vector<CellValue> values) {
    ValueBlock block(rows, columns);
    for (int32_t i = 0; i < rows * columns; ++i) block.at(i / columns, i % columns) = values[i];
    return block;
}

struct WriteCase {
    const char* name;
    const char16_t* address;
    ValueBlock block;
    Lines events;
    Lines cells;  // the state's cell lines afterwards
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockWrite : public Blocks, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(BlockWrite, WritesInOneCallWhatTypedInputGives) {
    const WriteCase& c = GetParam();
    host.putFormat({1, 2, 1, 2}, u"@");  // B1 keeps texts as texts
    host.putCell({3, 3, 3, 3}, CellValue::number(9));
    auto target = at(c.address);
    lines();
    target->putValues(c.block);
    EXPECT_EQ(lines(), c.events);
    EXPECT_EQ(cellLines(), c.cells);
}

const CellValue a = CellValue::text(u"a"), b = CellValue::text(u"b");

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockWrite,
    ::testing::Values(
        WriteCase{"typed",
                  u"A1:B2",
                  blockOf(2, 2,
                          {CellValue::text(u"1,000"), CellValue::text(u"=A1"),
                           CellValue::date(45000), CellValue::text(u"@x")}),
                  {"write A1:B2 {\"1,000\",\"=A1\";date:2023-03-15,\"@x\"}"},
                  {"Sheet1!A1 number 1000 format \"#,##0\"", "Sheet1!B1 text \"=A1\" format \"@\"",
                   "Sheet1!A2 date 2023-03-15", "Sheet1!B2 formula \"=x\"", "Sheet1!C3 number 9"}},
        WriteCase{"empty clears",
                  u"C3:C4",
                  blockOf(2, 1, {CellValue(), b}),
                  {"write C3:C4 {empty;\"b\"}"},
                  {"Sheet1!B1 format \"@\"", "Sheet1!C4 text \"b\""}},
        WriteCase{"one value fills the block",
                  u"A3:A4",
                  blockOf(1, 1, {CellValue::number(7)}),
                  {"write A3:A4 7"},
                  {"Sheet1!B1 format \"@\"", "Sheet1!A3 number 7", "Sheet1!C3 number 9",
                   "Sheet1!A4 number 7"}},
        WriteCase{"a row repeats down, the rest is #N/A",
                  u"D1:F2",
                  blockOf(1, 2, {a, b}),
                  {"write D1:F2 {\"a\",\"b\"}"},
                  {"Sheet1!B1 format \"@\"", "Sheet1!D1 text \"a\"", "Sheet1!E1 text \"b\"",
                   "Sheet1!F1 error #N/A", "Sheet1!D2 text \"a\"", "Sheet1!E2 text \"b\"",
                   "Sheet1!F2 error #N/A", "Sheet1!C3 number 9"}},
        WriteCase{"every area from its top-left",
                  u"A5:A6,C5:C6",
                  blockOf(2, 1, {a, b}),
                  {"write A5:A6,C5:C6 {\"a\";\"b\"}"},
                  {"Sheet1!B1 format \"@\"", "Sheet1!C3 number 9", "Sheet1!A5 text \"a\"",
                   "Sheet1!C5 text \"a\"", "Sheet1!A6 text \"b\"", "Sheet1!C6 text \"b\""}}));

TEST_F(Blocks, WriteThatTheHostCannotReadChangesNothing) {
    auto block = at(u"A1:A2");
    lines();
    EXPECT_EQ(failureOf([&] {
                  block->putValues(blockOf(2, 1, {a, CellValue::text(u"=")}));
              }),
              1004);
    EXPECT_EQ(lines(), Lines{});
    EXPECT_EQ(cellLines(), Lines{});
}

// Through COM a one-cell text put is a put of that text: natively both are one call line.
TEST_F(Blocks, OneTextIntoOneCellIsAPutOfThatText) {
    auto b2 = at(u"B2");
    transcript.showCalls(true);
    lines();
    b2->putValues(blockOf(1, 1, {CellValue::text(u"1/2/2024")}));
    b2->putValues(blockOf(1, 1, {CellValue::number(3)}));
    b2->putValues(blockOf(1, 2, {a, b}));
    EXPECT_EQ(lines(),
              (Lines{"call Range(Sheet1!B2).Value = \"1/2/2024\"", "write B2 \"1/2/2024\"",
                     "call Range(Sheet1!B2).Value = 3", "write B2 3",
                     "call Range(Sheet1!B2).Value = array 1x2", "write B2 {\"a\",\"b\"}"}));
}

// ---- HasFormula

struct FormulaCase {
    const char16_t* address;
    std::optional<bool> expected;
};

void PrintTo(const FormulaCase& c, std::ostream* out) {
    *out << toUtf8(c.address);
}

class HasFormula : public Blocks, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(HasFormula, TrueFalseOrNull) {
    host.putCell({1, 1, 3, 1}, CellValue::number(1));
    host.putFormula({1, 2, 3, 2}, u"=A1*2", CellValue::number(2));
    host.putFormula({4, 1, 4, 1}, u"=B4");  // no value given: empty
    host.putFormat({5, 2, 5, 2}, u"0.0");
    EXPECT_EQ(at(GetParam().address)->hasFormula(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HasFormula,
                         ::testing::Values(FormulaCase{u"A1:A3", false},
                                           FormulaCase{u"B1:B3", true}, FormulaCase{u"A4", true},
                                           FormulaCase{u"A1:B1", std::nullopt},
                                           FormulaCase{u"B1:B5", std::nullopt},
                                           FormulaCase{u"C:C", false}, FormulaCase{u"B1,B3", true},
                                           FormulaCase{u"B1,A3", std::nullopt}));

TEST_F(Blocks, FormulaWithValueShowsBothInTheState) {
    host.putFormula({1, 1, 1, 1}, u"=B1*2", CellValue::number(5));
    host.putFormula({2, 1, 2, 1}, u"=B2");
    auto sheet = app->activeSheet();
    transcript.showCalls(true);
    lines();
    EXPECT_EQ(sheet->range(u"A1")->hasFormula(), std::optional(true));
    EXPECT_EQ(lines(), (Lines{"call Worksheet(Sheet1).Range(\"A1\") -> Range(Sheet1!A1)",
                              "call Range(Sheet1!A1).HasFormula() -> true"}));
    transcript.showCalls(false);
    EXPECT_EQ(cellLines(),
              (Lines{"Sheet1!A1 formula \"=B1*2\" value 5", "Sheet1!A2 formula \"=B2\""}));
}

// ---- ranges of several areas

TEST_F(Blocks, AddressOfSeveralAreasUpTo255Characters) {
    EXPECT_EQ(toUtf8(at(u"2:3,5:5")->address()), "$2:$3,$5:$5");
    EXPECT_EQ(toUtf8(at(u"B2:D2,$B$7:D7")->address()), "$B$2:$D$2,$B$7:$D$7");
    EXPECT_EQ(at(u"A1:B2,D1")->count(), 5);
    std::u16string repeated;
    for (int i = 0; i < 84; ++i) repeated += u",A1";
    const std::u16string longest = u"A10" + repeated, tooLong = u"A100" + repeated;
    ASSERT_EQ(longest.size(), 255u);
    EXPECT_EQ(at(longest.c_str())->count(), 85);
    EXPECT_EQ(failureOf([&] { at(tooLong.c_str()); }), 1004);
    for (const char16_t* bad : {u"A1,", u",A1", u"A1;B2", u"A0", u""})
        EXPECT_EQ(failureOf([&] { at(bad); }), 1004) << toUtf8(bad);
}

TEST_F(Blocks, EntireRowAndColumnOfEachAreaAndTheWorksheet) {
    auto block = at(u"B2:C3,E5");
    EXPECT_EQ(toUtf8(block->entireRow()->address()), "$2:$3,$5:$5");
    EXPECT_EQ(toUtf8(block->entireColumn()->address()), "$B:$C,$E:$E");
    host.addWorksheet(u"Sheet2");
    EXPECT_EQ(toUtf8(block->worksheet()->range(u"A1")->entireRow()->address()), "$1:$1");
    transcript.showCalls(true);
    lines();
    block->worksheet();
    EXPECT_EQ(lines(), Lines{"call Range(Sheet1!B2:C3,E5).Worksheet() -> Worksheet(Sheet1)"});
}

TEST_F(Blocks, UnionKeepsEveryAreaAndJoinsThoseThatMakeOneBlock) {
    auto united = app->unionOf({at(u"A1,C3"), at(u"E5:F6"), at(u"A2")});
    EXPECT_EQ(toUtf8(united->address()), "$A$1:$A$2,$C$3,$E$5:$F$6");
    united->borders()->item(xl::edgeTop)->putLineStyle(xl::continuous);
    EXPECT_EQ(cellLines(),
              (Lines{"Sheet1!A1 lines top", "Sheet1!C3 lines top", "Sheet1!E5:F5 lines top"}));
    const RangeRef b2 = at(u"B2"), b4 = at(u"B4");
    transcript.showCalls(true);
    lines();
    app->unionOf({b2, b4});
    EXPECT_EQ(lines(), (Lines{"call Application.Union(Range(Sheet1!B2), Range(Sheet1!B4)) -> "
                              "Range(Sheet1!B2,B4)"}));
    host.addWorksheet(u"Sheet2");
    EXPECT_EQ(failureOf([&] { app->unionOf({b2, at(u"A1")}); }), 1004);
    EXPECT_EQ(failureOf([&] { app->unionOf({at(u"A1")}); }), 1004);
}

TEST_F(Blocks, SelectingSeveralAreasIsRefused) {
    EXPECT_EQ(failureOf([&] { at(u"A1,C1")->select(); }), 1004);
}

// A value in every cell of A1:E8, a format in C6, lines in B7 and B6:D8 selected.
void fillEightRows(StandInHost& host) {
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 5; ++column)
            host.putCell({row, column, row, column}, CellValue::number(row * 10 + column));
    host.putFormat({6, 3, 6, 3}, u"@");
    host.addLines({7, 2, 7, 2}, {Edge::Left});
    host.selectArea({6, 2, 8, 4}, {7, 3});
}

// A workbook of its own, to compare two ways to the same end.
class Workbook {
public:
    Workbook() { fillEightRows(host); }
    ~Workbook() { std::fclose(file_); }
    RangeRef at(const char16_t* address) { return app->activeSheet()->range(address); }
    // The state block as it prints now.
    std::string state() {
        std::fflush(file_);
        const long start = std::ftell(file_);
        host.printState();
        std::fflush(file_);
        std::fseek(file_, start, SEEK_SET);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_ = std::tmpfile();
    Transcript transcript_{file_};

public:
    StandInHost host{transcript_};
    ApplicationRef app = host.application();
};

struct AreaDeleteCase {
    const char16_t* areas;
    std::vector<const char16_t*> oneByOne;  // the same, one Delete each from the last
};

void PrintTo(const AreaDeleteCase& c, std::ostream* out) {
    *out << toUtf8(c.areas);
}

class SeveralAreas : public ::testing::TestWithParam<AreaDeleteCase> {};

TEST_P(SeveralAreas, EndsAsDeletingOneAtATime) {
    const AreaDeleteCase& c = GetParam();
    Workbook together, oneByOne;
    together.at(c.areas)->deleteCells();
    for (const char16_t* address : c.oneByOne) oneByOne.at(address)->deleteCells();
    EXPECT_EQ(together.state(), oneByOne.state());
}

INSTANTIATE_TEST_SUITE_P(Cases, SeveralAreas,
                         ::testing::Values(AreaDeleteCase{u"2:3,5:5", {u"5:5", u"2:3"}},
                                           AreaDeleteCase{u"7:7,1:1,4:4", {u"7:7", u"4:4", u"1:1"}},
                                           AreaDeleteCase{u"6:8,2:2", {u"6:8", u"2:2"}},
                                           AreaDeleteCase{u"A:A,C:D", {u"C:D", u"A:A"}},
                                           AreaDeleteCase{u"3:4,5:6", {u"5:6", u"3:4"}}));

class AreaDelete : public Blocks {
protected:
    AreaDelete() { fillEightRows(host); }
};

TEST_F(AreaDelete, OneEventNamingEveryArea) {
    auto rows = at(u"2:3,5:5");
    auto columns = at(u"A:A,C:D");
    lines();
    rows->deleteCells();
    columns->deleteCells();
    EXPECT_EQ(lines(), (Lines{"delete rows 2:3,5:5", "delete columns A:A,C:D"}));
}

TEST_F(AreaDelete, EntireRowsOfSeveralAreasGoAtOnce) {
    auto rows = at(u"B2:C2,B7:C7")->entireRow();
    lines();
    rows->deleteCells();
    EXPECT_EQ(lines(), Lines{"delete rows 2:2,7:7"});
    EXPECT_EQ(valueAt("A2"), CellValue::number(31));
    EXPECT_EQ(valueAt("A6"), CellValue::number(81));
}

TEST_F(AreaDelete, OverlappingOrMixedAreasAreRefused) {
    for (const char16_t* address : {u"2:3,3:4", u"2:2,B:B", u"A1:B2,4:4"}) {
        EXPECT_EQ(failureOf([&] { at(address)->deleteCells(); }), 1004) << toUtf8(address);
    }
    EXPECT_EQ(valueAt("A8"), CellValue::number(81));
}

TEST_F(Blocks, BordersAndFormatsRuleEachArea) {
    auto areas = at(u"A1:B2,D4");
    lines();
    areas->borders()->item(xl::edgeTop)->putLineStyle(xl::continuous);
    areas->borders()->item(xl::insideVertical)->putLineStyle(xl::continuous);
    areas->putNumberFormatLocal(u"@");
    areas->putValue(u"x");
    EXPECT_EQ(lines(), (Lines{"line A1:B2,D4 top", "line A1:B2,D4 inside-vertical",
                              "format A1:B2,D4 \"@\"", "write A1:B2,D4 \"x\""}));
    // Each cell of the block lies in a line block of its own lines, shown after it.
    EXPECT_EQ(
        cellLines(),
        (Lines{"Sheet1!A1 text \"x\" format \"@\" lines top,right", "Sheet1!A1 lines top,right",
               "Sheet1!B1 text \"x\" format \"@\" lines left,top", "Sheet1!B1 lines left,top",
               "Sheet1!A2 text \"x\" format \"@\" lines right", "Sheet1!A2 lines right",
               "Sheet1!B2 text \"x\" format \"@\" lines left", "Sheet1!B2 lines left",
               "Sheet1!D4 text \"x\" format \"@\" lines top"}));
}

// ---- Find: the last cell in one call; LookIn, LookAt and SearchOrder kept between calls

class FindIn : public Blocks {
protected:
    FindIn() {
        host.putCell({2, 2, 2, 2}, CellValue::text(u"b2"));
        host.putCell({5, 1, 5, 1}, CellValue::number(5));
        host.putFormula({3, 4, 3, 4}, u"=A5*2", CellValue::number(10));
        host.putFormat({9, 1, 9, 6}, u"0.0");        // a format only: empty to Find
        host.addLines({1, 8, 12, 8}, {Edge::Left});  // lines only: empty to Find
    }
    std::string findIn(const CellValue& what, int32_t lookIn, int32_t order, int32_t direction,
                       const char16_t* after = nullptr) {
        auto cells = app->activeSheet()->cells();
        RangeRef found = cells->findIn(what, after ? at(after) : nullptr, lookIn, order, direction);
        return found ? toUtf8(found->address()) : "Nothing";
    }
};

struct FindInCase {
    const char* name;
    CellValue what;
    int32_t lookIn, order, direction;
    const char16_t* after;
    const char* expected;
};

void PrintTo(const FindInCase& c, std::ostream* out) {
    *out << c.name;
}

class FindInCases : public FindIn, public ::testing::WithParamInterface<FindInCase> {};

TEST_P(FindInCases, FindsTheCellWithAValueOrFormula) {
    const FindInCase& c = GetParam();
    EXPECT_EQ(findIn(c.what, c.lookIn, c.order, c.direction, c.after), c.expected);
}

const CellValue any = CellValue::text(u"*");

INSTANTIATE_TEST_SUITE_P(
    Cases, FindInCases,
    ::testing::Values(
        FindInCase{"last row", any, xl::formulas, xl::byRows, xl::previous, nullptr, "$A$5"},
        FindInCase{"last column", any, xl::formulas, xl::byColumns, xl::previous, nullptr, "$D$3"},
        FindInCase{"first row", any, xl::formulas, xl::byRows, xl::next, u"XFD1048576", "$B$2"},
        FindInCase{"first column", any, xl::formulas, xl::byColumns, xl::next, u"XFD1048576",
                   "$A$5"},
        FindInCase{"by columns after A5", any, xl::formulas, xl::byColumns, xl::next, u"A5",
                   "$B$2"},
        FindInCase{"formula text", CellValue::text(u"=A5*?"), xl::formulas, xl::byRows, xl::next,
                   nullptr, "$D$3"},
        FindInCase{"value of a formula", CellValue::number(10), xl::values, xl::byRows, xl::next,
                   nullptr, "$D$3"},
        FindInCase{"not its text in values", CellValue::text(u"=A5*2"), xl::values, xl::byRows,
                   xl::next, nullptr, "Nothing"},
        FindInCase{"quoted star", CellValue::text(u"A5~*"), xl::formulas, xl::byRows, xl::next,
                   nullptr, "$D$3"},
        FindInCase{"quoted question mark", CellValue::text(u"A5~?"), xl::formulas, xl::byRows,
                   xl::next, nullptr, "Nothing"}));

TEST_F(FindIn, NothingOnASheetOfFormatsAndLines) {
    host.addWorksheet(u"Sheet2");
    host.putFormat({1, 1, 100, 3}, u"@");
    host.addLines({1, 1, 200, 2}, {Edge::Left, Edge::Right});
    EXPECT_EQ(findIn(any, xl::formulas, xl::byRows, xl::previous), "Nothing");
}

TEST_F(FindIn, LookInLookAtAndOrderPersistIntoTheNextFind) {
    auto cells = app->activeSheet()->cells();
    // LookAt part (a fresh host's): "0" is part of "10", the formula's value.
    findIn(any, xl::values, xl::byColumns, xl::next);
    RangeRef found = cells->find(CellValue::text(u"0"), nullptr, xl::next, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(toUtf8(found->address()), "$D$3");
    // Whole, kept: "b" is no whole value; by columns, kept: A5 before B2.
    EXPECT_FALSE(cells->find(CellValue::text(u"b"), nullptr, xl::next, xl::whole));
    EXPECT_EQ(findIn(CellValue::text(u"?2"), 0, 0, xl::next), "$B$2");
    EXPECT_EQ(findIn(any, 0, 0, xl::next), "$A$5");
    EXPECT_EQ(findIn(any, xl::formulas, xl::byRows, xl::next), "$B$2");
    EXPECT_EQ(failureOf([&] { findIn(any, 3, 0, xl::next); }), 1004);
    EXPECT_EQ(failureOf([&] { findIn(any, 0, 3, xl::next); }), 1004);
}

TEST_F(FindIn, IsOneCallLine) {
    transcript.showCalls(true);
    auto cells = app->activeSheet()->cells();
    lines();
    cells->findIn(any, nullptr, xl::formulas, xl::byRows, xl::previous);
    EXPECT_EQ(lines(), Lines{"call Range(Sheet1!1:1048576).Find(\"*\", Nothing, -4123, 1, 2) "
                             "-> Range(Sheet1!A5)"});
}

// ---- Calculation

TEST_F(Blocks, CalculationIsKeptAndShownInTheStateUnlessAutomatic) {
    EXPECT_EQ(app->calculation(), xl::calculationAutomatic);
    lines();
    host.printState();
    for (const std::string& line : lines())
        EXPECT_EQ(line.rfind("calculation", 0), std::string::npos);
    app->putCalculation(xl::calculationManual);
    EXPECT_EQ(app->calculation(), xl::calculationManual);
    app->putCalculation(xl::calculationSemiautomatic);
    EXPECT_EQ(failureOf([&] { app->putCalculation(0); }), 1004);
    EXPECT_EQ(lines(), (Lines{"calculation manual", "calculation semiautomatic"}));
    host.printState();
    const Lines state = lines();
    EXPECT_NE(std::find(state.begin(), state.end(), "calculation semiautomatic"), state.end());
}

TEST_F(Blocks, CalculationFailsWithoutAWorkbook) {
    host.closeWorkbook();
    EXPECT_EQ(failureOf([&] { app->calculation(); }), 1004);
    EXPECT_EQ(failureOf([&] { app->putCalculation(xl::calculationManual); }), 1004);
}

}  // namespace
}  // namespace kanvelion::standin
