#include "forms/UserFormh.h"

#include "KanvelionVersion.h"

namespace kanvelion {

namespace {

const FormFont overviewFont{u"MS UI Gothic", 9.75};
const FormFont stepFont{u"MS UI Gothic", 9};
const FormFont versionTitleFont{u"MS UI Gothic", 14.25};
const FormFont formCreditFont{u"Modern No. 20", 12, false};
const FormFont pageCreditFont{u"Britannic Bold", 14.25, false};
const std::u16string credit = u"KanvelionV1 Project";

FormControl overview(const char16_t* name, std::u16string text) {
    return {.name = name,
            .kind = ControlKind::Label,
            .bounds = {6, 6, 348, 258},
            .font = overviewFont,
            .backColor = form_color::white,
            .text = std::move(text)};
}

FormControl step(const char16_t* name, FormBounds bounds, std::u16string text) {
    return {.name = name,
            .kind = ControlKind::Label,
            .bounds = bounds,
            .font = stepFont,
            .backColor = form_color::white,
            .text = std::move(text)};
}

std::u16string numbered(std::u16string_view stem, int number) {
    std::u16string name(stem);
    for (char digit : std::to_string(number)) name += static_cast<char16_t>(digit);
    return name;
}

FormControl image(int number, FormBounds bounds) {
    return {.name = numbered(u"Image", number),
            .kind = ControlKind::Image,
            .bounds = bounds,
            .font = stepFont,
            .backColor = form_color::white,
            .picture = numbered(u"IMAGE", number)};
}

// Tab order on a page follows the listing; the overview label lies beneath the rest.
FormControl page(int number, std::u16string caption, std::vector<FormControl> controls) {
    for (size_t index = 0; index < controls.size(); ++index)
        controls[index].tabIndex = static_cast<int>(index);
    return {.name = numbered(u"Page", number),
            .kind = ControlKind::Page,
            .bounds = {1.5, 15, 357, 271.5},
            .tabIndex = number - 1,
            .font = stepFont,
            .backColor = form_color::white,
            .text = std::move(caption),
            .children = std::move(controls)};
}

// The designed layout, one control a line as the designer lists them. On pages 2 and 4 the
// pictures and steps stand a line lower than designed: their overviews, broken between phrases
// only, take one line more.
// clang-format off
std::vector<FormControl> pages() {
    return {
        page(1, u"　重複検索　", {
            overview(u"Label2", joinLines({u"[概要]", u"選択範囲で隣接する重複したセルを検索しカーソルを移動します。（行及び列に対応）", u"",
                                           u"［操作方法］", u"単一の行又は、単一の列を選択して、「重複検索」ボタンを押してください"})),
            image(1, {6, 60, 96, 102}),
            step(u"Label7", {108, 66, 72, 12}, u"(1)範囲選択"),
            image(2, {138, 90, 48, 30}),
            step(u"Label8", {192, 102, 42, 12}, u"(2)クリック"),
            step(u"Label9", {180, 126, 162, 21},
                 joinLines({u"(3)重複セルが発見されると次の様に表示", u"　この場合A2とA3セルに重複を発見"})),
            image(3, {78, 150, 264, 108}),
        }),
        page(2, u"　重複排除　", {
            overview(u"Label3", joinLines({u"[概要]", u"選択範囲で隣接する重複したセルを削除します。（行及び列に対応）", u"", u"［操作方法］",
                                           u"単一の行又は、単一の列を選択して、「重複排除」ボタンを押してください。行（列）方向に選択している範囲の重複行（列）は削除され下（右）のセルが詰まります。"})),
            image(4, {12, 80, 90, 90}),
            image(5, {204, 80, 90, 90}),
            image(6, {120, 110, 54, 24}),
            step(u"Label10", {24, 176, 72, 12}, u"(1)範囲選択"),
            step(u"Label11", {126, 140, 42, 12}, u"(2)クリック"),
            step(u"Label12", {162, 176, 174, 30},
                 joinLines({u"(3)重複セルが発見されるとそのセルを排除。", u"　この場合A2、A3、A4セルが重複している為",
                            u"　A3、A4セルが排除される。"})),
        }),
        page(3, u"グループ罫線", {
            overview(u"Label4", joinLines({u"[概要]", u"選択範囲のセルをグループ化した後、罫線を引きます", u"", u"［操作方法］",
                                           u"範囲を選択して、「グループ罫線」ボタンを押してください。隣接するセルを空白と空白以外に振り分けグループ化しその間に罫線を引きます。",
                                           u"", u""})),
            image(7, {6, 72, 210, 90}),
            image(8, {138, 168, 210, 90}),
            image(9, {234, 108, 48, 18}),
            step(u"Label13", {222, 78, 72, 12}, u"(1)範囲選択"),
            step(u"Label14", {288, 114, 42, 12}, u"(2)クリック"),
            step(u"Label15", {18, 186, 120, 66},
                 joinLines({u"(3)１つ下のセルが空白の場合", u"　同一グループとみなし", u"　罫線を引かず、",
                            u"　次の入力の有るセルが", u"　現れると罫線を引く"})),
            {.name = u"Label1", .kind = ControlKind::Label, .bounds = {0, 270, 354, 18},
             .font = pageCreditFont, .foreColor = form_color::navy,
             .backColor = form_color::white, .text = credit},
        }),
        page(4, u"　まず検索　", {
            overview(u"Label5", joinLines({u"[概要]",
                                           u"現在アクティブになっているセルと同じセルを検索し、存在した場合メッセージを表示します。その後、そのセルへカーソルを移動するか選択出来ます。→通常の検索では、見つかった場合即カーソルが移動してしまう為、存在確認のみ行ないたい時は便利です。",
                                           u"", u"［操作方法］", u"検索したいセルにカーソルを合わせ「まず検索」ボタンを押してください。", u""})),
            image(10, {12, 90, 96, 81}),
            step(u"Label17", {114, 93, 72, 12}, u"(1)検索対象選択"),
            image(11, {132, 111, 48, 18}),
            step(u"Label18", {180, 117, 42, 12}, u"(2)クリック"),
            step(u"Label19", {126, 135, 228, 21},
                 joinLines({u"(3)カーソルと同一内容のセル」を発見すると次の様に表示", u"　される。この場合A5セルに発見"})),
            image(12, {84, 159, 264, 96}),
        }),
        page(5, u"文字列分割", {
            overview(u"Label6", joinLines({u"[概要]", u"選択範囲のセルの内容を指定した文字で区切り、個別のセルへ分割します", u"", u"［操作方法］",
                                           u"分割したい文字列が含まれている、単一の列を選択して「文字列分割」ボタンを押します", u""})),
            image(13, {12, 72, 282, 72}),
            step(u"Label20", {282, 96, 54, 12}, u"(1)範囲選択"),
            image(14, {42, 150, 60, 24}),
            step(u"Label21", {108, 150, 165, 21}, joinLines({u"(2)クリック", u"(3)表示されるダイアログに分割情報を入力"})),
            image(15, {12, 180, 282, 78}),
            step(u"Label22", {294, 204, 60, 42}, joinLines({u"(3)指示に", u"従って", u"文字列を分割"})),
        }),
        page(6, u"バージョン情報", {
            {.name = u"Label23", .kind = ControlKind::Label, .bounds = {24, 30, 306, 24}, .font = versionTitleFont,
             .backColor = form_color::white, .text = u"KanvelionV1Project"},
            {.name = u"Label24", .kind = ControlKind::Label, .bounds = {24, 66, 306, 18}, .font = overviewFont,
             .backColor = form_color::white, .text = u"Version " KANVELION_VERSION_TEXT},
            {.name = u"Label25", .kind = ControlKind::Label, .bounds = {24, 90, 306, 18}, .font = overviewFont,
             .backColor = form_color::white, .text = u"Made by the " + credit},
        }),
    };
}

FormLayout designedLayout() {
    return FormLayout{
        .name = u"UserFormh",
        .caption = u"KanvelionV1説明",
        .width = 372,
        .height = 321.75,
        .font = stepFont,
        .backColor = form_color::white,
        .controls = {
            {.name = u"MultiPage1", .kind = ControlKind::MultiPage, .bounds = {6, 6, 360, 288}, .tabIndex = 0,
             .font = stepFont, .children = pages()},
            {.name = u"Label16", .kind = ControlKind::Label, .bounds = {120, 300, 240, 18}, .tabIndex = 1,
             .font = formCreditFont, .foreColor = form_color::darkBlue,
             .backColor = form_color::white, .text = credit},
        },
    };
}
// clang-format on

}  // namespace

const FormLayout& UserFormh::layout() {
    static const FormLayout designed = designedLayout();
    return designed;
}

}  // namespace kanvelion
