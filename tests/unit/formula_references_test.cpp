// Which cells a formula's text names, and which texts the tools cannot vouch for: a formula
// whose references are all named goes by the block, any other is read again cell by cell.

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "tools/A1Address.h"
#include "tools/FormulaReferences.h"

namespace kanvelion {
namespace {

struct ReferencesCase {
    const char16_t* formula;
    std::optional<std::string> blocks;  // "top,left,bottom,right;..."; nothing: not vouched for
};

std::string printed(const std::vector<CellBlock>& blocks) {
    std::string out;
    for (const CellBlock& b : blocks) {
        if (!out.empty()) out += ';';
        out += std::to_string(b.top) + ',' + std::to_string(b.left) + ',' +
               std::to_string(b.bottom) + ',' + std::to_string(b.right);
    }
    return out;
}

TEST(FormulaReferences, NamedCellsOrNothing) {
    const std::vector<ReferencesCase> cases{
        // References of every form.
        {u"=A2", "2,1,2,1"},
        {u"=$A$2&\" \"&b$2", "2,1,2,1;2,2,2,2"},
        {u"=SUM(B2:D9)", "2,2,9,4"},
        {u"=SUM(D9:B2)", "2,2,9,4"},
        {u"=COUNTA(C:E)", "1,3,1048576,5"},
        {u"=SUM($3:$5)", "3,1,5,16384"},
        {u"=XFD1048576", "1048576,16384,1048576,16384"},
        {u"=VLOOKUP(A2,$X$1:$Z$100,2,FALSE)", "2,1,2,1;1,24,100,26"},
        {u"=_xlfn.TEXTJOIN(\"-\",TRUE,A2:C2)", "2,1,2,3"},
        {u"=trim(a2)", "2,1,2,1"},
        // Numbers, strings and logical values name nothing.
        {u"=1.5E+10*2-0.5", ""},
        {u"=\"A1!#[\"\"B2\"\"]\"", ""},
        {u"=IF(TRUE,\"x\",FALSE)", ""},
        {u"=LEFT(A2,3)&MID(A2,4,2)", "2,1,2,1;2,1,2,1"},
        // Cells it does not name, or a value that changes by itself.
        {u"=Sheet2!A1", std::nullopt},
        {u"='My Sheet'!A1", std::nullopt},
        {u"=[Book1.xlsx]Sheet1!A1", std::nullopt},
        {u"=Table1[Name]", std::nullopt},
        {u"=A2#", std::nullopt},
        {u"=#REF!+1", std::nullopt},
        {u"=Prices*2", std::nullopt},
        {u"=INDIRECT(\"A1\")", std::nullopt},
        {u"=OFFSET(A1,1,0)", std::nullopt},
        {u"=RAND()", std::nullopt},
        {u"=_xlfn.RANDARRAY(2)", std::nullopt},
        {u"=TODAY()", std::nullopt},
        {u"=CELL(\"format\",A1)", std::nullopt},
        {u"=MyFunction(A1)", std::nullopt},
        {u"=LET(x,A1,x*2)", std::nullopt},
        {u"=INDEX(A:A,2):C5", std::nullopt},
        {u"=A1:B", std::nullopt},
        {u"=ABCD1", std::nullopt},
        {u"=A12345678", std::nullopt},
        {u"=LOG10(A1)", std::nullopt},
    };
    for (const ReferencesCase& c : cases) {
        const std::u16string formula = c.formula;
        SCOPED_TRACE(std::string(formula.begin(), formula.end()));
        const std::optional<std::vector<CellBlock>> blocks = formulaReferences(formula);
        ASSERT_EQ(blocks.has_value(), c.blocks.has_value());
        if (blocks) {
            EXPECT_EQ(printed(*blocks), *c.blocks);
        }
    }
}

}  // namespace
}  // namespace kanvelion
