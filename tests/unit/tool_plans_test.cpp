// What each tool makes of the values it read, without a host: tables of lines and blocks
// with the stops, removals, lines and writes that a walk cell by cell would make.

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/A1Address.h"
#include "tools/DuplicateRemoval.h"
#include "tools/DuplicateSearch.h"
#include "tools/GroupBorders.h"
#include "tools/HostError.h"
#include "tools/StringSplit.h"

namespace kanvelion {
namespace {

const CellValue empty;
CellValue num(double value) {
    return CellValue::number(value);
}
CellValue text(const char16_t* value) {
    return CellValue::text(value);
}
const CellValue na = CellValue::error(CellValue::errNA);

int32_t failureNumber(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HostError& error) {
        return error.number();
    }
}

struct SearchCase {
    const char* name;
    std::vector<CellValue> values;
    bool pastEdge;
    std::vector<int32_t> stops;
    int32_t failedPair;  // -1: none
    bool failureIsEdge;
};

TEST(DuplicateSearchPlan, StopsAndFailuresInWalkOrder) {
    const std::vector<SearchCase> cases = {
        {"distinct", {num(1), num(2), num(3)}, false, {}, -1, false},
        {"runs stop at each cell but the last",
         {num(1), num(1), num(1), num(2)},
         false,
         {0, 1},
         -1,
         false},
        {"an empty cell never stops, even before 0", {empty, num(0), num(1)}, false, {}, -1, false},
        {"0 before an empty cell stops", {num(0), empty}, false, {0}, -1, false},
        {"text is not a number", {text(u"1"), num(1)}, false, {}, -1, false},
        {"an error fails its pair, after the stops before",
         {text(u"a"), text(u"a"), empty, na, num(5), num(5)},
         false,
         {0},
         2,
         false},
        {"an error as first cell fails its pair", {na, num(1)}, false, {}, 0, false},
        {"the last pair reaches past the edge", {num(3), num(3), num(4)}, true, {0}, 2, true},
        {"an error looked at before the edge", {num(3), num(4), na}, true, {}, 1, false},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DuplicateSearch search(c.values, c.pastEdge);
        EXPECT_EQ(search.stops(), c.stops);
        EXPECT_EQ(search.failedPair().value_or(-1), c.failedPair);
        if (c.failedPair >= 0) {
            EXPECT_EQ(search.failure() == nullptr, c.failureIsEdge);
            if (!c.failureIsEdge) {
                EXPECT_EQ(failureNumber(search.failure()), runtime_error::typeMismatch);
            }
        }
    }
}

struct RemovalCase {
    const char* name;
    std::vector<CellValue> values;
    std::vector<std::pair<int32_t, int32_t>> runs;  // first, count
    int32_t failedAt;                               // -1: none
};

TEST(DuplicateRemovalPlan, RunsCollapseToTheirFirstCell) {
    const std::vector<RemovalCase> cases = {
        {"nothing equal", {num(1), num(2), num(3)}, {}, -1},
        {"a run goes but its first",
         {num(1), num(1), num(1), num(2), num(2)},
         {{1, 2}, {4, 1}},
         -1},
        {"compared with the last kept, not the last looked at",
         {text(u"a"), text(u"a"), text(u"b"), text(u"a")},
         {{1, 1}},
         -1},
        {"an empty kept cell takes a 0 below it", {empty, num(0), num(0), num(1)}, {{1, 2}}, -1},
        {"empty cells are not filled and stay", {num(1), empty, empty, num(1)}, {}, -1},
        {"an error stops after the removals before it", {num(1), num(1), na, num(2)}, {{1, 1}}, 2},
        {"a kept error fails the next look", {na, num(1)}, {}, 1},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DuplicateRemoval removal(c.values);
        std::vector<std::pair<int32_t, int32_t>> runs;
        int32_t deleted = 0;
        for (const auto& run : removal.runs()) {
            runs.emplace_back(run.first, run.count);
            deleted += run.count;
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(removal.deleted(), deleted);
        EXPECT_EQ(removal.failedAt().value_or(-1), c.failedAt);
        if (c.failedAt >= 0) {
            EXPECT_EQ(failureNumber(removal.failure()), runtime_error::typeMismatch);
        }
    }
}

// The sheet's rows, by the number each had before any Delete, after deleting the rows of
// `addresses` ("5:7,9:9", joined into one range) the way a Delete of several areas does: as
// one at a time from the last.
void deleteRows(std::vector<int32_t>& rows, const std::vector<std::u16string>& addresses) {
    std::vector<std::pair<int32_t, int32_t>> areas;
    for (const std::u16string& address : addresses) {
        const std::string text(address.begin(), address.end());
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find(',', at), text.size());
            const std::size_t colon = text.find(':', at);
            areas.emplace_back(std::stoi(text.substr(at, colon - at)),
                               std::stoi(text.substr(colon + 1, end - colon - 1)));
            at = end + 1;
        }
    }
    std::sort(areas.begin(), areas.end());
    for (auto area = areas.rbegin(); area != areas.rend(); ++area)
        rows.erase(rows.begin() + area->first - 1, rows.begin() + area->second);
}

TEST(DuplicateRemovalPlan, DeletesTopDownTakeTheRunsInWalkOrder) {
    // 1,500 pairs of equal cells from row 99,991: every second row goes, over several
    // addresses, one to a Delete or several joined.
    std::vector<CellValue> values{num(-1)};
    for (int pair = 0; pair < 1500; ++pair) values.insert(values.end(), 2, num(pair));
    const int32_t firstLine = 99990;
    const DuplicateRemoval removal(values);
    for (const std::size_t perDelete : {std::size_t{1}, std::size_t{4}, std::size_t{30}}) {
        SCOPED_TRACE(perDelete);
        const std::vector<DuplicateRemoval::Delete> deletes =
            removal.deletes(true, firstLine, perDelete);
        ASSERT_GT(deletes.size(), 2u);
        std::vector<int32_t> rows(firstLine + values.size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int32_t>(i) + 1;
        std::set<int32_t> gone;
        for (const DuplicateRemoval::Delete& lines : deletes) {
            const std::vector<std::u16string>& addresses = lines.addresses;
            EXPECT_LE(addresses.size(), perDelete);
            for (const std::u16string& address : addresses) EXPECT_LE(address.size(), addressLimit);
            const std::vector<int32_t> before = rows;
            deleteRows(rows, addresses);
            // The lines the Delete names are those it takes, in the numbering before it.
            std::set<int32_t> named;
            for (const LineSpan& span : lines.lines) {
                for (int32_t line = span.first; line < span.first + span.count; ++line)
                    named.insert(before[std::size_t(line) - 1]);
            }
            std::set<int32_t> taken;
            std::set_difference(before.begin(), before.end(), rows.begin(), rows.end(),
                                std::inserter(taken, taken.end()));
            EXPECT_EQ(named, taken);
            gone.insert(taken.begin(), taken.end());
            // However many Deletes went, the rows gone are the first runs the walk removes.
            std::set<int32_t> walked;
            for (int32_t second = firstLine + 2; walked.size() < gone.size(); second += 2)
                walked.insert(second);
            EXPECT_EQ(gone, walked);
        }
        EXPECT_EQ(gone.size(), 1500u);
    }
}

std::string blocks(const std::vector<CellBlock>& list) {
    std::string out;
    for (const CellBlock& b : list) {
        const std::u16string address = blockAddress(b.top, b.left, b.bottom, b.right);
        out += (out.empty() ? "" : ",") + std::string(address.begin(), address.end());
    }
    return out;
}

struct BordersCase {
    const char* name;
    int32_t rows;
    int32_t columns;
    bool lastRow;
    std::vector<std::vector<CellValue>> values;  // from B2 (row 0, column 0)
    std::string verticals;
    std::string tops;
    std::string cutTop;
    std::string bottom;
    bool fails;
};

TEST(GroupBordersPlan, LinesPerEntryAndWhereALookFails) {
    const CellValue heading = text(u"h");
    const CellValue item = text(u"i");
    const std::vector<BordersCase> cases = {
        {"nested entries",
         3,
         3,
         true,
         {{text(u"a"), empty, empty}, {empty, text(u"b"), empty}, {empty, empty, text(u"c")}},
         "B2:D4",
         "B2,C2:C3,D2:D4",
         "",
         "B4:D4",
         false},
        {"rows apart stay apart",
         3,
         2,
         false,
         {{empty, num(1)}, {empty, empty}, {empty, num(2)}},
         "B2:C4",
         "C2,C4",
         "",
         "",
         false},
        {"headings and their items: the items' column is one run",
         5,
         2,
         false,
         {{heading, empty}, {empty, item}, {empty, item}, {heading, empty}, {empty, item}},
         "B2:C6",
         "B2,C2:C6,B5",
         "",
         "",
         false},
        {"runs joined by an entry further right end where it joins them",
         4,
         2,
         true,
         {{num(1), empty}, {text(u"a"), num(2)}, {empty, num(3)}, {num(4), empty}},
         "B2:C5",
         "B2:B3,C2:C5,B5",
         "",
         "B5:C5",
         false},
        {"an empty text is no entry",
         1,
         2,
         true,
         {{text(u""), empty}},
         "B2:C2",
         "",
         "",
         "B2:C2",
         false},
        {"an error: earlier rows whole, its row up to the cell",
         3,
         3,
         false,
         {{text(u"a"), empty, empty}, {text(u"b"), na, empty}, {text(u"c"), empty, empty}},
         "B2:D2,B3:C3",
         "B2:D2",
         "B3",
         "",
         true},
        {"an error in the last row keeps the bottom before it",
         1,
         3,
         true,
         {{empty, num(1), na}},
         "B2:D2",
         "",
         "C2",
         "B2:C2",
         true},
        {"an error in the first cell", 1, 2, true, {{na, empty}}, "B2", "", "", "", true},
        {"an error in the last column: one block",
         2,
         2,
         false,
         {{num(1), empty}, {empty, na}},
         "B2:C3",
         "B2:C2",
         "",
         "",
         true},
    };
    for (const BordersCase& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBorders borders(2, 2, c.rows, c.columns, c.lastRow);
        ValueBlock values(static_cast<int32_t>(c.values.size()), c.columns);
        for (int32_t r = 0; r < values.rows(); ++r) {
            for (int32_t k = 0; k < c.columns; ++k)
                values.at(r, k) = c.values[std::size_t(r)][std::size_t(k)];
        }
        EXPECT_EQ(borders.look(values, 0, 0), !c.fails);
        EXPECT_EQ(blocks(borders.verticals()), c.verticals);
        EXPECT_EQ(blocks(borders.tops()), c.tops);
        const auto cutTop = borders.cutTop();
        EXPECT_EQ(cutTop ? blocks({*cutTop}) : "", c.cutTop);
        const auto bottom = borders.bottom();
        EXPECT_EQ(bottom ? blocks({*bottom}) : "", c.bottom);
        EXPECT_EQ(borders.failure() != nullptr, c.fails);
    }
}

TEST(GroupBordersPlan, ChunksLookedAtInTurnGiveTheSameLines) {
    GroupBorders whole(1, 1, 4, 2, true);
    GroupBorders chunked(1, 1, 4, 2, true);
    ValueBlock all(4, 2);
    all.at(0, 1) = num(1);
    all.at(2, 0) = num(2);
    all.at(3, 1) = num(3);
    ASSERT_TRUE(whole.look(all, 0, 0));
    for (int32_t row = 0; row < 4; row += 2) {
        ValueBlock part(2, 2);
        for (int32_t r = 0; r < 2; ++r) {
            for (int32_t k = 0; k < 2; ++k) part.at(r, k) = all.at(row + r, k);
        }
        ASSERT_TRUE(chunked.look(part, row, 0));
    }
    EXPECT_EQ(blocks(whole.tops()), blocks(chunked.tops()));
}

// Every list of up to 8 rows by 3 columns: the tops cover exactly the cells from each row's
// first filled cell to the right end, once each, and no two of them make one block.
TEST(GroupBordersPlan, TopsCoverEachEntryToTheRightEndOnce) {
    constexpr int32_t columns = 3;
    for (uint32_t pattern = 0; pattern < (1u << 16); pattern += 7) {
        const int32_t rows = 1 + static_cast<int32_t>(pattern % 8);
        ValueBlock values(rows, columns);
        std::set<std::pair<int32_t, int32_t>> expected;
        for (int32_t r = 0; r < rows; ++r) {
            // Each row's first filled column, or none (3), from two bits of the pattern.
            const int32_t start = static_cast<int32_t>((pattern >> (3 + 2 * r)) & 3u);
            if (start < columns) values.at(r, start) = num(1);
            for (int32_t c = start; c < columns; ++c) expected.insert({1 + r, 1 + c});
        }
        GroupBorders borders(1, 1, rows, columns, true);
        ASSERT_TRUE(borders.look(values, 0, 0));
        const std::vector<CellBlock> tops = borders.tops();
        std::set<std::pair<int32_t, int32_t>> covered;
        for (const CellBlock& b : tops) {
            for (int32_t r = b.top; r <= b.bottom; ++r) {
                for (int32_t c = b.left; c <= b.right; ++c)
                    EXPECT_TRUE(covered.insert({r, c}).second) << "twice: " << pattern;
            }
        }
        EXPECT_EQ(covered, expected) << pattern;
        for (const CellBlock& a : tops) {
            for (const CellBlock& b : tops) {
                const bool stacked =
                    a.left == b.left && a.right == b.right && a.bottom + 1 == b.top;
                const bool besides =
                    a.top == b.top && a.bottom == b.bottom && a.right + 1 == b.left;
                EXPECT_FALSE(stacked || besides) << "one block: " << pattern;
            }
        }
    }
}

struct SplitCase {
    const char* name;
    std::u16string delimiter;
    bool skipEmpty;
    std::vector<CellValue> sources;
    std::vector<std::vector<CellValue>> targets;  // as wide as the most parts
    int32_t partsOnSheet;
    std::string steps;  // "w" write, "?" question, per row and part: "r.k"
    bool fails;
    bool pastEdge;
};

std::string stepText(const std::vector<StringSplit::Step>& steps) {
    std::string out;
    for (const StringSplit::Step& step : steps) {
        out += (out.empty() ? "" : " ") + std::string(step.ask ? "?" : "w") +
               std::to_string(step.row) + "." + std::to_string(step.part);
    }
    return out;
}

TEST(StringSplitPlan, WritesAndQuestionsInWalkOrder) {
    const std::vector<SplitCase> cases = {
        {"rows of parts",
         u",",
         true,
         {text(u"a,b"), text(u"c")},
         {{empty, empty}, {empty, empty}},
         100,
         "w0.0 w0.1 w1.0",
         false,
         false},
        {"empty parts dropped or kept",
         u",",
         false,
         {text(u"a,,b")},
         {{empty, empty, empty}},
         100,
         "w0.0 w0.1 w0.2",
         false,
         false},
        {"an empty delimiter splits at spaces",
         u"",
         true,
         {text(u"x  y")},
         {{empty, empty}},
         100,
         "w0.0 w0.1",
         false,
         false},
        {"a filled target asks first",
         u" ",
         true,
         {text(u"a b")},
         {{empty, num(1)}},
         100,
         "w0.0 ?0.1 w0.1",
         false,
         false},
        {"an empty source gives nothing",
         u" ",
         true,
         {empty, text(u"a")},
         {{empty}, {empty}},
         100,
         "w1.0",
         false,
         false},
        {"an error target fails before its write",
         u" ",
         true,
         {text(u"a b")},
         {{empty, na}},
         100,
         "w0.0",
         true,
         false},
        {"an error source fails after the rows before",
         u" ",
         true,
         {text(u"a"), na},
         {{empty}},
         100,
         "w0.0",
         true,
         false},
        {"past the sheet's edge",
         u" ",
         true,
         {text(u"a b c")},
         {{empty, empty}},
         2,
         "w0.0 w0.1",
         false,
         true},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        StringSplit split(c.delimiter, c.skipEmpty);
        split.readSources(c.sources);
        ValueBlock targets(static_cast<int32_t>(c.targets.size()),
                           static_cast<int32_t>(c.targets.front().size()));
        for (int32_t r = 0; r < targets.rows(); ++r) {
            for (int32_t k = 0; k < targets.columns(); ++k)
                targets.at(r, k) = c.targets[std::size_t(r)][std::size_t(k)];
        }
        const StringSplit::Stretch all{0, static_cast<int32_t>(split.rows().size()),
                                       targets.columns()};
        EXPECT_EQ(stepText(split.steps(all, targets, c.partsOnSheet)), c.steps);
        EXPECT_EQ(split.failure() != nullptr || split.sourceFailure() != nullptr, c.fails);
        EXPECT_EQ(split.pastEdge().has_value(), c.pastEdge);
    }
}

struct SplitWritesCase {
    const char* name;
    std::vector<CellValue> sources;                   // split at ","
    std::vector<std::pair<int32_t, int32_t>> writes;  // row, part
    std::vector<std::pair<int32_t, int32_t>> filled;  // targets read not empty, row, part
    std::string blocks;  // "row.part[texts put]", a block's rows parted by "|", "_" put Empty
    std::string runs;    // "T" text, "P" prefixed, then "part:firstRow-lastRow", by block
};

TEST(StringSplitPlan, WritesByBlockWithTheirFormatRuns) {
    const std::vector<SplitWritesCase> cases = {
        {"one row", {text(u"a,b,c")}, {{0, 0}, {0, 1}, {0, 2}}, {}, "0.0[a,b,c]", ""},
        {"rows with the same parts join",
         {text(u"a,b"), text(u"c,d"), text(u"e,f")},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
         {},
         "0.0[a,b|c,d|e,f]",
         ""},
        {"rows of fewer or more parts join over empty targets",
         {text(u"a,b"), text(u"c"), text(u"d,e,f"), text(u"g,h")},
         {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}},
         {},
         "0.0[a,b,_|c,_,_|d,e,f|g,h,_]",
         ""},
        {"a target not empty beyond a row's parts breaks the block",
         {text(u"a,b"), text(u"c"), text(u"d,e"), text(u"f"), text(u"g,h,i")},
         {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}},
         {{1, 1}, {3, 2}},
         "0.0[a,b] 1.0[c] 2.0[d,e|f,_] 4.0[g,h,i]",
         ""},
        {"a row without parts breaks the block",
         {text(u"a,b"), empty, text(u"c,d")},
         {{0, 0}, {0, 1}, {2, 0}, {2, 1}},
         {},
         "0.0[a,b] 2.0[c,d]",
         ""},
        {"after a question the first row starts at a later part",
         {text(u"a,b,c"), text(u"d,e,f")},
         {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
         {},
         "0.1[b,c] 1.0[d,e,f]",
         ""},
        {"before a question the last row ends early",
         {text(u"a,b"), text(u"c,d")},
         {{0, 0}, {0, 1}, {1, 0}},
         {},
         "0.0[a,b] 1.0[c]",
         ""},
        {"parts that need a format, part by part and top down within their block",
         {text(u"=a,b"), text(u"0001,-1"), text(u"d,+e"), text(u"'f,g")},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}},
         {},
         "0.0[=a,b|0001,-1|d,+e|''f,g]",
         "T0:0-1 T1:2-2 P0:3-3"},
        {"a cell put Empty gets no format",
         {text(u"1/2,0001"), text(u"3/4"), text(u"5/6,0002")},
         {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}},
         {},
         "0.0[1/2,0001|3/4,_|5/6,0002]",
         "T0:0-2 T1:0-0 T1:2-2"},
    };
    for (const SplitWritesCase& c : cases) {
        SCOPED_TRACE(c.name);
        StringSplit split(u",", false);
        split.readSources(c.sources);
        std::vector<StringSplit::Step> writes;
        for (const auto& [row, part] : c.writes) writes.push_back({false, row, part});
        const StringSplit::Stretch stretch{0, static_cast<int32_t>(c.sources.size()), 3};
        ValueBlock targets(stretch.rows, stretch.parts);
        for (const auto& [row, part] : c.filled) targets.at(row, part) = text(u"x");
        std::string blocks;
        std::string runs;
        for (const StringSplit::WriteBlock& block : split.blocks(writes, stretch, targets)) {
            std::u16string values;
            for (int32_t r = 0; r < block.values.rows(); ++r) {
                for (int32_t k = 0; k < block.values.columns(); ++k) {
                    const CellValue& value = block.values.at(r, k);
                    values += (k > 0   ? u","
                               : r > 0 ? u"|"
                                       : u"") +
                              (value.isEmpty() ? u"_" : textForm(value));
                }
            }
            blocks += (blocks.empty() ? "" : " ") + std::to_string(block.row) + "." +
                      std::to_string(block.firstPart) + "[" +
                      std::string(values.begin(), values.end()) + "]";
            for (const auto& [form, letter] : {std::pair{StringSplit::Form::Text, "T"},
                                               std::pair{StringSplit::Form::Prefixed, "P"}}) {
                for (const StringSplit::FormatRun& run : split.runs(block, form)) {
                    runs += (runs.empty() ? "" : " ") + std::string(letter) +
                            std::to_string(run.part) + ":" + std::to_string(run.firstRow) + "-" +
                            std::to_string(run.lastRow);
                }
            }
        }
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(runs, c.runs);
    }
}

struct StretchCase {
    const char* name;
    std::vector<int32_t> parts;  // of each row
    int32_t partsOnSheet;
    int64_t cells;
    std::string stretches;  // "firstRow+rows*parts"
};

TEST(StringSplitPlan, StretchesKeepTheirTargetsWithinTheBound) {
    const std::vector<StretchCase> cases = {
        {"one stretch when all fit", {2, 3, 1}, 100, 9, "0+3*3"},
        {"a long text widens only its own stretch",
         {1, 1, 4, 1, 1, 1},
         100,
         8,
         "0+2*1 2+2*4 4+2*1"},
        {"rows without parts ride along", {0, 0, 2, 0}, 100, 8, "0+4*2"},
        {"parts past the sheet's edge are not read", {1, 5, 1}, 2, 4, "0+2*2 2+1*1"},
        {"a row wider than the bound is a stretch of its own",
         {1, 9, 1},
         100,
         4,
         "0+1*1 1+1*9 2+1*1"},
        {"no rows, no stretches", {}, 100, 8, ""},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CellValue> sources;
        for (const int32_t parts : c.parts) {
            std::u16string source;
            for (int32_t k = 0; k < parts; ++k) source += k > 0 ? u",p" : u"p";
            sources.push_back(parts > 0 ? CellValue::text(source) : empty);
        }
        StringSplit split(u",", false);
        split.readSources(sources);
        std::string stretches;
        for (const StringSplit::Stretch& stretch : split.stretches(c.partsOnSheet, c.cells)) {
            stretches += (stretches.empty() ? "" : " ") + std::to_string(stretch.firstRow) + "+" +
                         std::to_string(stretch.rows) + "*" + std::to_string(stretch.parts);
            EXPECT_TRUE(stretch.rows == 1 || int64_t{stretch.rows} * stretch.parts <= c.cells);
        }
        EXPECT_EQ(stretches, c.stretches);
    }
}

TEST(StringSplitPlan, PartsAreWrittenSoThatTheirCellsReadAsThem) {
    using Form = StringSplit::Form;
    const std::vector<std::pair<std::u16string, Form>> cases = {
        {u"=SUM(A1)", Form::Text},      {u"+cmd", Form::Text},   {u"-A1", Form::Text},
        {u"@SUM(A1)", Form::Text},      {u"-5", Form::AsTyped},  {u"+5", Form::Text},
        {u"12", Form::AsTyped},         {u"", Form::AsTyped},    {u"-", Form::Text},
        {u"0001", Form::Text},          {u"abc", Form::AsTyped}, {u"'abc", Form::Prefixed},
        {u"\uFF07abc", Form::Prefixed}, {u" 'abc", Form::Text},  {u"a1", Form::Text},
    };
    for (const auto& [part, form] : cases) {
        EXPECT_EQ(StringSplit::formOf(part), form) << std::string(part.begin(), part.end());
        EXPECT_EQ(StringSplit::written(part), form == Form::Prefixed ? u"'" + part : part);
    }
}

TEST(A1Address, BlocksLinesAndPackedAreas) {
    EXPECT_EQ(columnLetters(1), u"A");
    EXPECT_EQ(columnLetters(26), u"Z");
    EXPECT_EQ(columnLetters(27), u"AA");
    EXPECT_EQ(columnLetters(16384), u"XFD");
    EXPECT_EQ(blockAddress(5, 2, 5, 2), u"B5");
    EXPECT_EQ(blockAddress(1, 1, 1048576, 16384), u"A1:XFD1048576");
    EXPECT_EQ(linesAddress(true, 3, 4), u"3:4");
    EXPECT_EQ(linesAddress(false, 3, 3), u"C:C");

    std::vector<std::u16string> areas;
    for (int32_t row = 100000; row < 100100; ++row) areas.push_back(linesAddress(true, row, row));
    const std::vector<std::u16string> addresses = packAreas(areas);
    std::u16string joined;
    for (const std::u16string& address : addresses) {
        EXPECT_LE(address.size(), addressLimit);
        joined += (joined.empty() ? u"" : u",") + address;
    }
    std::u16string expected;
    for (const std::u16string& area : areas) expected += (expected.empty() ? u"" : u",") + area;
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(addresses.size(), 6u);  // 100 areas of 13 characters and a comma
}

}  // namespace
}  // namespace kanvelion
