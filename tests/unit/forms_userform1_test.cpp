// The split options dialog: its designed layout, and what its handlers do with the module.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "forms/UserForm1.h"
#include "standin_fixture.h"
#include "tests/unit/RecordingUserInterface.h"

namespace kanvelion {
namespace {

const FormFont font975{u"MS UI Gothic", 9.75};
const FormFont font9{u"MS UI Gothic", 9};

struct DesignedControl {
    const char16_t* parent;  // empty: the form
    const char16_t* name;
    ControlKind kind;
    FormBounds bounds;
    int tabIndex;
    FormFont font;
    std::u16string text;
};

const DesignedControl designedControls[] = {
    {u"",
     u"Label1",
     ControlKind::Label,
     {6, 6, 189, 12},
     1,
     font9,
     u"区切り文字を指定して下さい（省略時はスペース）"},
    {u"", u"TextBox1", ControlKind::TextBox, {6, 24, 102, 15.75}, 0, font975, u""},
    {u"", u"Frame1", ControlKind::Frame, {6, 48, 102, 30}, 4, font975, u"連続する空白"},
    {u"Frame1",
     u"OptionButton1",
     ControlKind::OptionButton,
     {6, 3, 39.75, 15},
     0,
     font975,
     u"無効"},
    {u"Frame1", u"OptionButton2", ControlKind::OptionButton, {50, 3, 51, 15}, 1, font975, u"有効"},
    {u"", u"CommandButton1", ControlKind::CommandButton, {126, 30, 54, 18}, 2, font9, u"OK"},
    {u"",
     u"CommandButton2",
     ControlKind::CommandButton,
     {126, 54, 54, 18},
     3,
     font9,
     u"キャンセル"},
};

const FormControl* placed(const std::vector<FormControl>& controls, const std::u16string& name) {
    for (const FormControl& control : controls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

TEST(SplitDialogLayout, FormAsDesigned) {
    const FormLayout& form = UserForm1::layout();
    EXPECT_EQ(form.name, u"UserForm1");
    EXPECT_EQ(form.caption, u"KanvelionV1");
    EXPECT_EQ(form.width, 195.75);
    EXPECT_EQ(form.height, 85.5);
    EXPECT_EQ(form.font, font975);
    EXPECT_EQ(form.controls.size(), 5u);
}

TEST(SplitDialogLayout, EveryControlInItsParentAsDesigned) {
    const FormLayout& form = UserForm1::layout();
    for (const DesignedControl& expected : designedControls) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(expected.name)));
        const std::u16string parentName = expected.parent;
        const std::vector<FormControl>& siblings =
            parentName.empty() ? form.controls : form.find(parentName)->children;
        const FormControl* control = placed(siblings, expected.name);
        ASSERT_NE(control, nullptr) << "missing where designed";
        EXPECT_EQ(control->kind, expected.kind);
        EXPECT_EQ(control->bounds, expected.bounds);
        EXPECT_EQ(control->tabIndex, expected.tabIndex);
        EXPECT_EQ(control->font, expected.font);
        EXPECT_EQ(control->text, expected.text);
    }
}

TEST(SplitDialogLayout, OnlyOkIsTheDefaultButton) {
    EXPECT_TRUE(UserForm1::layout().find(u"CommandButton1")->isDefault);
    EXPECT_FALSE(UserForm1::layout().find(u"CommandButton2")->isDefault);
}

class SplitDialog : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    PublicProc module{ui};
};

TEST_F(SplitDialog, LoadsWithDropEmptyPartsChosenAndNoDelimiter) {
    UserForm1 form(module);
    EXPECT_TRUE(form.OptionButton1);
    EXPECT_FALSE(form.OptionButton2);
    EXPECT_EQ(form.TextBox1, u"");
    EXPECT_FALSE(form.unloaded());
}

TEST_F(SplitDialog, ChoosingAnOptionClearsTheOther) {
    struct Case {
        std::vector<int> clicks;
        bool first, second;
    };
    const Case cases[] = {
        {{2}, false, true}, {{2, 1}, true, false}, {{1, 1}, true, false}, {{2, 2}, false, true}};
    for (const Case& test : cases) {
        UserForm1 form(module);
        for (int which : test.clicks) form.chooseOption(which);
        EXPECT_EQ(form.OptionButton1, test.first) << test.clicks.size();
        EXPECT_EQ(form.OptionButton2, test.second) << test.clicks.size();
    }
}

// Without a context from fSplit1 the split itself fails; its own frame reports that, so the
// form still unloads and shows no error box of its own.
TEST_F(SplitDialog, OkRunsTheSplitWhoseFrameReportsAMissingContext) {
    UserForm1 form(module);
    form.CommandButton1_Click();
    EXPECT_TRUE(form.unloaded());
    const std::vector<std::u16string> expected = {
        u"PublicProc.sSplit2 (critical): エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。"};
    EXPECT_EQ(ui.shown, expected);
}

class SplitDialogOnSheet : public standin::StandInFixture {
protected:
    void SetUp() override { module.pubApplication = app; }

    RecordingUserInterface ui;
    PublicProc module{ui};
};

TEST_F(SplitDialogOnSheet, CancelWritesNothingAndKeepsTheContextOfFSplit1) {
    host.putCell(*standin::parseReference(u"A1"), CellValue::text(u"a b"));
    ASSERT_TRUE(module.fSplit1());

    UserForm1 form(module);
    form.CommandButton2_Click();

    EXPECT_TRUE(form.unloaded());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_NE(module.pubActiveCell, nullptr);
    EXPECT_NE(module.pubSelection, nullptr);
    EXPECT_TRUE(valueAt("B1").isEmpty());
}

// Each case is a row of its own: the source in column A, the parts written from column B.
TEST_F(SplitDialogOnSheet, OkSplitsWithTheTypedDelimiterAndTheChosenOption) {
    struct Case {
        std::u16string source;
        std::u16string delimiter;
        int option;
        std::vector<std::u16string> parts;
    };
    const Case cases[] = {
        {u"This is a Pen", u"", 1, {u"This", u"is", u"a", u"Pen"}},
        {u"空白  連続", u" ", 1, {u"空白", u"連続"}},
        {u"空白  連続", u" ", 2, {u"空白", u"", u"連続"}},
        {u"a,,b,", u",", 2, {u"a", u"", u"b", u""}},
        {u"a,,b,", u",", 1, {u"a", u"b"}},
    };
    int row = 0;
    for (const Case& test : cases) {
        const std::string rowName = std::to_string(++row);
        SCOPED_TRACE("row " + rowName);
        host.putCell(*standin::parseReference(standin::fromUtf8("A" + rowName)),
                     CellValue::text(test.source));
        range(("A" + rowName).c_str());
        ASSERT_TRUE(module.fSplit1());

        UserForm1 form(module);
        form.TextBox1 = test.delimiter;
        form.chooseOption(test.option);
        form.CommandButton1_Click();

        EXPECT_TRUE(form.unloaded());
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(textForm(valueAt(("A" + rowName).c_str())), test.source);
        char column = 'B';
        for (const std::u16string& part : test.parts) {
            EXPECT_EQ(textForm(valueAt((column++ + rowName).c_str())), part) << column;
        }
        EXPECT_TRUE(valueAt((column + rowName).c_str()).isEmpty()) << column;
    }
}

}  // namespace
}  // namespace kanvelion
