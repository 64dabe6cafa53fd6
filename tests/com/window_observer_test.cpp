// The user at the windows: message boxes read (text, title, buttons, icon) and answered by
// pressing a button, and the split dialog played on a real dialog that has the controls
// the add-in's form has. Needs a display (scripts/wine-prefix provides one).

#include <windows.h>

#include <cstring>

#include "host/com/WindowObserver.h"
#include "tests/com/ComHostFixture.h"

namespace kanvelion::com::testing {
namespace {

class WindowObserverTest : public ::testing::Test {
protected:
    ComHost h;
    standin::ScenarioUser user{h.transcript};
    WindowObserver observer{user};
};

struct BoxCase {
    const char* name;
    UINT type;
    bool queueCancel;
    const char* line;
    int pressed;
};

class MessageBoxes : public WindowObserverTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, AreReadAndAnsweredByPressingAButton) {
    if (GetParam().queueCancel) user.queueAnswer(MessageAnswer::Cancel);
    const int pressed =
        MessageBoxW(nullptr, L"データが重複してます。", L"KanvelionV1Project", GetParam().type);
    EXPECT_EQ(pressed, GetParam().pressed);
    EXPECT_EQ(h.lines(), Lines{GetParam().line});
    EXPECT_EQ(observer.messageTitles(), std::vector<std::u16string>{u"KanvelionV1Project"});
}

INSTANTIATE_TEST_SUITE_P(
    ButtonsAndIcons, MessageBoxes,
    ::testing::Values(BoxCase{"OkOnly", MB_OK, false,
                              "msgbox \"データが重複してます。\" title=\"KanvelionV1Project\" "
                              "buttons=ok icon=none -> ok",
                              IDOK},
                      BoxCase{"OkCancelAnsweredCancel", MB_OKCANCEL, true,
                              "msgbox \"データが重複してます。\" title=\"KanvelionV1Project\" "
                              "buttons=okcancel icon=none -> cancel",
                              IDCANCEL},
                      BoxCase{"CriticalStop", MB_OK | MB_ICONSTOP, false,
                              "msgbox \"データが重複してます。\" title=\"KanvelionV1Project\" "
                              "buttons=ok icon=critical -> ok",
                              IDOK}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// An in-memory dialog with the split form's controls: a text box, the options "無効" and
// "有効" as one group, "OK" and "キャンセル".
class SplitDialogTemplate {
public:
    SplitDialogTemplate() {
        align();
        DLGTEMPLATE dialog{
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 0, 200, 90};
        dialog.cdit = 5;
        append(&dialog, sizeof dialog);
        words({0, 0});  // no menu, the dialog class
        text(L"KanvelionV1");
        words({9});
        text(L"MS UI Gothic");
        control(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 0x0081, L"",
                101);
        control(WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 30, 0x0080, L"無効", 102);
        control(WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 45, 0x0080, L"有効", 103);
        control(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 0x0080, L"OK",
                IDOK);
        control(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 75, 0x0080, L"キャンセル", IDCANCEL);
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void append(const void* data, size_t size) {
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes_.insert(bytes_.end(), begin, begin + size);
    }
    void words(std::initializer_list<WORD> values) {
        for (WORD value : values) append(&value, sizeof value);
    }
    void text(const wchar_t* value) { append(value, (std::wcslen(value) + 1) * sizeof(wchar_t)); }
    void align() { bytes_.resize((bytes_.size() + 3) & ~size_t{3}); }
    void control(DWORD style, short top, WORD windowClass, const wchar_t* caption, WORD id) {
        align();
        DLGITEMTEMPLATE item{style, 0, 10, top, 100, 12, id};
        append(&item, sizeof item);
        words({0xFFFF, windowClass});
        text(caption);
        words({0});
    }

    std::vector<unsigned char> bytes_;
};

struct Played {
    std::wstring delimiter;
    bool keep = false;
    INT_PTR ending = 0;
};

// Copies the text box and the option into `Played` when OK is pressed, as the form does.
INT_PTR CALLBACK splitDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        CheckRadioButton(dialog, 102, 103, 102);
        return TRUE;
    }
    auto* played = reinterpret_cast<Played*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_CLOSE) {
        EndDialog(dialog, played->ending = 3);
        return TRUE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        wchar_t text[64] = {};
        GetDlgItemTextW(dialog, 101, text, 64);
        played->delimiter = text;
        played->keep = IsDlgButtonChecked(dialog, 103) == BST_CHECKED;
        EndDialog(dialog, played->ending = 1);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, played->ending = 2);
    }
    return TRUE;
}

struct SplitCase {
    const char* name;
    standin::SplitAction action;
    Played expected;
};

class SplitDialog : public WindowObserverTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitDialog, IsPlayedOnTheRealControlsAndReportedOpenAndClosed) {
    user.queueSplit(GetParam().action);
    SplitDialogTemplate dialog;
    Played played;
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), nullptr, splitDialogProcedure,
                            reinterpret_cast<LPARAM>(&played));
    EXPECT_EQ(played.ending, GetParam().expected.ending);
    EXPECT_EQ(played.delimiter, GetParam().expected.delimiter);
    EXPECT_EQ(played.keep, GetParam().expected.keep);
    EXPECT_EQ(h.lines(), (Lines{"dialog UserForm1 open", "dialog UserForm1 closed"}));
}

using Ending = standin::SplitAction::Ending;

INSTANTIATE_TEST_SUITE_P(
    Endings, SplitDialog,
    ::testing::Values(
        SplitCase{"OkKeepingEmptyParts", {u"、,", true, Ending::Ok}, {L"、,", true, 1}},
        SplitCase{"OkDroppingEmptyParts", {u"", false, Ending::Ok}, {L"", false, 1}},
        SplitCase{"Cancel", {u"x", true, Ending::Cancel}, {L"", false, 2}},
        SplitCase{"TitleBarClose", {u"x", false, Ending::Close}, {L"", false, 3}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kanvelion::com::testing
