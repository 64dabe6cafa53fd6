#include "forms/UserForm1.h"

namespace kanvelion {

namespace {

const FormFont font975{u"MS UI Gothic", 9.75};
const FormFont font9{u"MS UI Gothic", 9};

// The designed layout, one control a line as the designer lists them.
// clang-format off
FormLayout designedLayout() {
    using enum ControlKind;
    FormControl frame{.name = u"Frame1", .kind = Frame, .bounds = {6, 48, 102, 30}, .tabIndex = 4,
                      .font = font975, .text = u"連続する空白"};
    frame.children = {
        {.name = u"OptionButton1", .kind = OptionButton, .bounds = {6, 3, 39.75, 15}, .tabIndex = 0,
         .font = font975, .text = u"無効"},
        {.name = u"OptionButton2", .kind = OptionButton, .bounds = {50, 3, 51, 15}, .tabIndex = 1,
         .font = font975, .text = u"有効"},
    };
    return FormLayout{
        .name = u"UserForm1",
        .caption = u"KanvelionV1",
        .width = 195.75,
        .height = 85.5,
        .font = font975,
        .controls = {
            {.name = u"Label1", .kind = Label, .bounds = {6, 6, 189, 12}, .tabIndex = 1, .font = font9,
             .text = u"区切り文字を指定して下さい（省略時はスペース）"},
            {.name = u"TextBox1", .kind = TextBox, .bounds = {6, 24, 102, 15.75}, .tabIndex = 0,
             .font = font975, .foreColor = form_color::windowText,
             .backColor = form_color::windowBackground},
            std::move(frame),
            {.name = u"CommandButton1", .kind = CommandButton, .bounds = {126, 30, 54, 18}, .tabIndex = 2,
             .font = font9, .text = u"OK", .isDefault = true},
            {.name = u"CommandButton2", .kind = CommandButton, .bounds = {126, 54, 54, 18}, .tabIndex = 3,
             .font = font9, .text = u"キャンセル"},
        },
    };
}
// clang-format on

}  // namespace

UserForm1::UserForm1(PublicProc& module) : module_(module) {
    UserForm_Initialize();
}

const FormLayout& UserForm1::layout() {
    static const FormLayout designed = designedLayout();
    return designed;
}

void UserForm1::chooseOption(int which) {
    OptionButton1 = which == 1;
    OptionButton2 = which == 2;
}

// Only fields change here and in CommandButton2_Click; nothing can fail, so neither needs the
// error frame of the handlers that call the host.
void UserForm1::UserForm_Initialize() {
    chooseOption(1);
}

void UserForm1::CommandButton1_Click() {
    try {
        module_.sSplit2(TextBox1, OptionButton1);
        unloaded_ = true;
    } catch (const HostError& error) {
        module_.showErrorBox(error, u"UserForm1.CommandButton1_Click");
    }
}

void UserForm1::CommandButton2_Click() {
    unloaded_ = true;
}

}  // namespace kanvelion
