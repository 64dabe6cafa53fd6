// The click handlers before any connection: only the help button works.

#include <gtest/gtest.h>
#include <vector>

#include "addin/KanvelionV1.h"

namespace kanvelion {
namespace {

class RecordingUserInterface : public UserInterface {
public:
    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons, MessageIcon) override {
        shown.push_back(title + u": " + text);
        return MessageAnswer::Ok;
    }
    void showModal(UserForm1&) override { shown.push_back(u"UserForm1"); }
    void showModal(UserFormh&) override { shown.push_back(u"UserFormh"); }

    std::vector<std::u16string> shown;
};

TEST(UnreadyAddin, IgnoresToolButtonsButOpensTheHelp) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    KanvelionV1 addin(module);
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
        u"PublicProc.fPublicCheck1: エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。",
        u"PublicProc.sSearch1: エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。"};
    EXPECT_EQ(ui.shown, expected);
}

}  // namespace
}  // namespace kanvelion
