// The click handlers before any connection: only the help button works.

#include <gtest/gtest.h>
#include <vector>

#include "addin/KanvelionV1.h"
#include "tests/unit/RecordingUserInterface.h"

namespace kanvelion {
namespace {

TEST(UnreadyAddin, IgnoresToolButtonsButOpensTheHelp) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    KanvelionV1 addin(module, ui);
    ASSERT_FALSE(addin.ready());

    addin.priEvents1_Click();
    addin.priEvents2_Click();
    addin.priEvents3_Click();
    addin.priEvents4_Click();
    addin.priEvents5_Click();
    EXPECT_TRUE(ui.shown.empty());

    addin.priEventsh_Click();
    EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"UserFormh"});
}

TEST(UnconnectedModule, ReportsAToolWithoutHostAsObjectNotSet) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    module.sSearch1();
    const std::vector<std::u16string> expected = {
        u"PublicProc.fPublicCheck1 (critical): エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。",
        u"PublicProc.sSearch1 (critical): エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。"};
    EXPECT_EQ(ui.shown, expected);
}

}  // namespace
}  // namespace kanvelion
