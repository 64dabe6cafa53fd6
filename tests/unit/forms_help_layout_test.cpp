// The help dialog's designed layout: every page, every label and picture slot where the
// help text and pictures expect them.

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "KanvelionVersion.h"
#include "forms/UserFormh.h"

namespace kanvelion {
namespace {

const FormFont overview{u"MS UI Gothic", 9.75};
const FormFont step{u"MS UI Gothic", 9};
const FormFont pageCredit{u"Britannic Bold", 14.25, false};
const std::u16string credit = u"KanvelionV1 Project";

const FormControl& child(const FormControl& parent, const std::u16string& name) {
    for (const FormControl& control : parent.children) {
        if (control.name == name) return control;
    }
    throw std::out_of_range("no such child");
}

const FormControl& multiPage() {
    const FormControl* found = UserFormh::layout().find(u"MultiPage1");
    if (!found) throw std::out_of_range("no MultiPage1");
    return *found;
}

TEST(HelpLayout, FormIsWhiteWithTheMultiPageAndTheCredit) {
    const FormLayout& form = UserFormh::layout();
    EXPECT_EQ(form.name, u"UserFormh");
    EXPECT_EQ(form.caption, u"KanvelionV1説明");
    EXPECT_EQ(form.width, 372);
    EXPECT_EQ(form.height, 321.75);
    EXPECT_EQ(form.backColor, form_color::white);
    ASSERT_EQ(form.controls.size(), 2u);

    const FormControl& pages = multiPage();
    EXPECT_EQ(pages.kind, ControlKind::MultiPage);
    EXPECT_EQ(pages.bounds, (FormBounds{6, 6, 360, 288}));
    EXPECT_EQ(pages.font, step);

    const FormControl* label = form.find(u"Label16");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->bounds, (FormBounds{120, 300, 240, 18}));
    EXPECT_EQ(label->font, (FormFont{u"Modern No. 20", 12, false}));
    EXPECT_EQ(label->foreColor, form_color::darkBlue);
    EXPECT_EQ(label->text, credit);
}

TEST(HelpLayout, SixWhitePagesInTabOrderWithTheirCaptions) {
    const std::u16string captions[] = {u"\u3000重複検索\u3000", u"\u3000重複排除\u3000",
                                       u"グループ罫線",         u"\u3000まず検索\u3000",
                                       u"文字列分割",           u"バージョン情報"};
    const FormControl& pages = multiPage();
    ASSERT_EQ(pages.children.size(), 6u);
    for (int index = 0; index < 6; ++index) {
        const FormControl& page = pages.children[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(page.name, u"Page" + std::u16string(1, static_cast<char16_t>(u'1' + index)));
        EXPECT_EQ(page.kind, ControlKind::Page);
        EXPECT_EQ(page.tabIndex, index);
        EXPECT_EQ(page.text, captions[index]);
        EXPECT_EQ(page.bounds.width, 357);
        EXPECT_EQ(page.bounds.height, 271.5);
        EXPECT_EQ(page.backColor, form_color::white);
    }
}

struct PageControl {
    const char16_t* page;
    const char16_t* name;
    ControlKind kind;
    FormBounds bounds;
    FormFont font;
    std::u16string text;
};

// One row a control, as the designer lists them.
// clang-format off
const PageControl pageControls[] = {
    {u"Page1", u"Label2", ControlKind::Label, {6, 6, 348, 258}, overview, u"[概要]\r\n選択範囲で隣接する重複したセルを検索しカーソルを移動します。（行及び列に対応）\r\n\r\n［操作方法］\r\n単一の行又は、単一の列を選択して、「重複検索」ボタンを押してください"},
    {u"Page1", u"Image1", ControlKind::Image, {6, 60, 96, 102}, step, u""},
    {u"Page1", u"Label7", ControlKind::Label, {108, 66, 72, 12}, step, u"(1)範囲選択"},
    {u"Page1", u"Image2", ControlKind::Image, {138, 90, 48, 30}, step, u""},
    {u"Page1", u"Label8", ControlKind::Label, {192, 102, 42, 12}, step, u"(2)クリック"},
    {u"Page1", u"Label9", ControlKind::Label, {180, 126, 162, 21}, step, u"(3)重複セルが発見されると次の様に表示\r\n　この場合A2とA3セルに重複を発見"},
    {u"Page1", u"Image3", ControlKind::Image, {78, 150, 264, 108}, step, u""},
    {u"Page2", u"Label3", ControlKind::Label, {6, 6, 348, 258}, overview, u"[概要]\r\n選択範囲で隣接する重複したセルを削除します。（行及び列に対応）\r\n\r\n［操作方法］\r\n単一の行又は、単一の列を選択して、「重複排除」ボタンを押してください。行（列）方向に選択している範囲の重複行（列）は削除され下（右）のセルが詰まります。"},
    {u"Page2", u"Image4", ControlKind::Image, {12, 80, 90, 90}, step, u""},
    {u"Page2", u"Image5", ControlKind::Image, {204, 80, 90, 90}, step, u""},
    {u"Page2", u"Image6", ControlKind::Image, {120, 110, 54, 24}, step, u""},
    {u"Page2", u"Label10", ControlKind::Label, {24, 176, 72, 12}, step, u"(1)範囲選択"},
    {u"Page2", u"Label11", ControlKind::Label, {126, 140, 42, 12}, step, u"(2)クリック"},
    {u"Page2", u"Label12", ControlKind::Label, {162, 176, 174, 30}, step, u"(3)重複セルが発見されるとそのセルを排除。\r\n　この場合A2、A3、A4セルが重複している為\r\n　A3、A4セルが排除される。"},
    {u"Page3", u"Label4", ControlKind::Label, {6, 6, 348, 258}, overview, u"[概要]\r\n選択範囲のセルをグループ化した後、罫線を引きます\r\n\r\n［操作方法］\r\n範囲を選択して、「グループ罫線」ボタンを押してください。隣接するセルを空白と空白以外に振り分けグループ化しその間に罫線を引きます。\r\n\r\n"},
    {u"Page3", u"Image7", ControlKind::Image, {6, 72, 210, 90}, step, u""},
    {u"Page3", u"Image8", ControlKind::Image, {138, 168, 210, 90}, step, u""},
    {u"Page3", u"Image9", ControlKind::Image, {234, 108, 48, 18}, step, u""},
    {u"Page3", u"Label13", ControlKind::Label, {222, 78, 72, 12}, step, u"(1)範囲選択"},
    {u"Page3", u"Label14", ControlKind::Label, {288, 114, 42, 12}, step, u"(2)クリック"},
    {u"Page3", u"Label15", ControlKind::Label, {18, 186, 120, 66}, step, u"(3)１つ下のセルが空白の場合\r\n　同一グループとみなし\r\n　罫線を引かず、\r\n　次の入力の有るセルが\r\n　現れると罫線を引く"},
    {u"Page3", u"Label1", ControlKind::Label, {0, 270, 354, 18}, pageCredit, credit},
    {u"Page4", u"Label5", ControlKind::Label, {6, 6, 348, 258}, overview, u"[概要]\r\n現在アクティブになっているセルと同じセルを検索し、存在した場合メッセージを表示します。その後、そのセルへカーソルを移動するか選択出来ます。→通常の検索では、見つかった場合即カーソルが移動してしまう為、存在確認のみ行ないたい時は便利です。\r\n\r\n［操作方法］\r\n検索したいセルにカーソルを合わせ「まず検索」ボタンを押してください。\r\n"},
    {u"Page4", u"Image10", ControlKind::Image, {12, 90, 96, 81}, step, u""},
    {u"Page4", u"Label17", ControlKind::Label, {114, 93, 72, 12}, step, u"(1)検索対象選択"},
    {u"Page4", u"Image11", ControlKind::Image, {132, 111, 48, 18}, step, u""},
    {u"Page4", u"Label18", ControlKind::Label, {180, 117, 42, 12}, step, u"(2)クリック"},
    {u"Page4", u"Label19", ControlKind::Label, {126, 135, 228, 21}, step, u"(3)カーソルと同一内容のセル」を発見すると次の様に表示\r\n　される。この場合A5セルに発見"},
    {u"Page4", u"Image12", ControlKind::Image, {84, 159, 264, 96}, step, u""},
    {u"Page5", u"Label6", ControlKind::Label, {6, 6, 348, 258}, overview, u"[概要]\r\n選択範囲のセルの内容を指定した文字で区切り、個別のセルへ分割します\r\n\r\n［操作方法］\r\n分割したい文字列が含まれている、単一の列を選択して「文字列分割」ボタンを押します\r\n"},
    {u"Page5", u"Image13", ControlKind::Image, {12, 72, 282, 72}, step, u""},
    {u"Page5", u"Label20", ControlKind::Label, {282, 96, 54, 12}, step, u"(1)範囲選択"},
    {u"Page5", u"Image14", ControlKind::Image, {42, 150, 60, 24}, step, u""},
    {u"Page5", u"Label21", ControlKind::Label, {108, 150, 165, 21}, step, u"(2)クリック\r\n(3)表示されるダイアログに分割情報を入力"},
    {u"Page5", u"Image15", ControlKind::Image, {12, 180, 282, 78}, step, u""},
    {u"Page5", u"Label22", ControlKind::Label, {294, 204, 60, 42}, step, u"(3)指示に\r\n従って\r\n文字列を分割"},
};
// clang-format on

TEST(HelpLayout, EveryPageControlAsDesigned) {
    for (const PageControl& expected : pageControls) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(expected.name)));
        const FormControl& control = child(child(multiPage(), expected.page), expected.name);
        EXPECT_EQ(control.kind, expected.kind);
        EXPECT_EQ(control.bounds, expected.bounds);
        EXPECT_EQ(control.text, expected.text);
        if (expected.kind == ControlKind::Label) {
            EXPECT_EQ(control.font, expected.font);
        }
    }
}

TEST(HelpLayout, ToolPagesHoldNothingElse) {
    std::map<std::u16string, size_t> counts;
    for (const PageControl& expected : pageControls) ++counts[expected.page];
    for (const auto& [page, count] : counts) {
        EXPECT_EQ(child(multiPage(), page).children.size(), count);
    }
}

TEST(HelpLayout, EachImageShowsTheResourceOfItsNumber) {
    std::set<std::u16string> pictures;
    for (const FormControl& page : multiPage().children) {
        for (const FormControl& control : page.children) {
            if (control.kind != ControlKind::Image) continue;
            EXPECT_EQ(control.picture, u"IMAGE" + control.name.substr(5));
            EXPECT_EQ(control.backColor, form_color::white);
            pictures.insert(control.picture);
        }
    }
    EXPECT_EQ(pictures.size(), 15u);
}

TEST(HelpLayout, CreditsAreOneLineInTheirOwnFonts) {
    const FormControl& pageLabel = child(child(multiPage(), u"Page3"), u"Label1");
    EXPECT_EQ(pageLabel.foreColor, form_color::navy);
    EXPECT_EQ(pageLabel.text.find(u'\n'), std::u16string::npos);
}

TEST(HelpLayout, VersionPageNamesProductAndVersion) {
    std::u16string texts;
    for (const FormControl& control : child(multiPage(), u"Page6").children) {
        EXPECT_EQ(control.kind, ControlKind::Label);
        texts += control.text + u"|";
    }
    EXPECT_NE(texts.find(u"KanvelionV1Project|"), std::u16string::npos);
    EXPECT_NE(texts.find(u"Version " KANVELION_VERSION_TEXT u"|"), std::u16string::npos);
}

TEST(HelpLayout, VersionTextIsMajorTwoDigitMinorFourDigitRevision) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d.%02d.%04d", KANVELION_VERSION_MAJOR,
                  KANVELION_VERSION_MINOR, KANVELION_VERSION_REVISION);
    EXPECT_STREQ(KANVELION_VERSION_TEXT, expected);
}

void collectNames(const std::vector<FormControl>& controls, std::multiset<std::u16string>& names) {
    for (const FormControl& control : controls) {
        names.insert(control.name);
        collectNames(control.children, names);
    }
}

// Names identify controls for the renderer and the form's code, so no two may share one.
TEST(HelpLayout, ControlNamesAreUniqueInTheForm) {
    std::multiset<std::u16string> names;
    collectNames(UserFormh::layout().controls, names);
    for (const std::u16string& name : names) EXPECT_EQ(names.count(name), 1u);
}

}  // namespace
}  // namespace kanvelion
