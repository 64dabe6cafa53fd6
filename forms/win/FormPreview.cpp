// Shows one of the dialogs, to look at under Wine:
//
//   form_preview userform1 | userformh [PAGE] | question   [--until-gone FILE]
//                [--type TEXT] [--choose 有効|無効] [--press OK|キャンセル|close|enter|escape]
//   form_preview pages
//
// "question" opens UserForm1 with the split's question above it. --type, --choose and --press
// play the user on UserForm1, finding the controls by class and caption; "close" is the title
// bar's close button, "enter" and "escape" are keys pressed in the focused control. When
// everything is on screen the program prints "ready TITLE", the title of the window to
// photograph (the question when there is one). With --until-gone it then closes each of its
// windows by the title bar once FILE no longer exists, so that a script photographs them for
// as long as it needs. UserForm1's values are printed when its dialog has ended. "pages"
// prints the number of the help dialog's pages and shows nothing.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "forms/UserForm1.h"
#include "forms/UserFormh.h"
#include "forms/win/FormWindow.h"
#include "tools/PublicProc.h"
#include "win/Bstr.h"
#include "win/MessageBox.h"

namespace {

constexpr UINT tickMilliseconds = 300;

struct Preview {
    std::wstring form;
    int page = 1;
    std::wstring untilGone;  // empty: no closing
    int tick = 0;
    std::wstring typed;
    std::wstring chosen;
    std::wstring pressed;
    kanvelion::PublicProc* module = nullptr;
};
Preview preview;

// The split's questions, as the system's message boxes.
class PreviewUser : public kanvelion::UserInterface {
public:
    kanvelion::MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                                        kanvelion::MessageButtons buttons,
                                        kanvelion::MessageIcon icon) override {
        return kanvelion::win::showMessageBox(GetActiveWindow(), text, title, buttons, icon);
    }
};

std::string utf8(const std::u16string& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, kanvelion::win::wide(text), static_cast<int>(text.size()),
                            nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, kanvelion::win::wide(text), static_cast<int>(text.size()),
                        converted.data(), size, nullptr, nullptr);
    return converted;
}

// The thread's top visible window; top-level windows are enumerated in Z order.
BOOL CALLBACK findTopWindow(HWND window, LPARAM found) {
    if (!IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The window the program shows on top, the message box when one is open: the one to
// photograph and the first to close, whichever window is active by then.
HWND topWindow() {
    HWND top = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findTopWindow, reinterpret_cast<LPARAM>(&top));
    return top;
}

// Names the window to photograph.
void reportReady() {
    wchar_t title[256] = {};
    GetWindowTextW(topWindow(), title, 256);
    std::printf("ready %s\n", utf8(kanvelion::win::fromWide(title)).c_str());
    std::fflush(stdout);
}

// A click in the middle of the page's tab, as the user would make it.
void clickTab(int page) {
    HWND tabs = FindWindowExW(GetActiveWindow(), nullptr, WC_TABCONTROLW, nullptr);
    RECT item{};
    if (!tabs || !SendMessageW(tabs, TCM_GETITEMRECT, page - 1, reinterpret_cast<LPARAM>(&item)))
        return;
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(tabs, WM_LBUTTONUP, 0, point);
}

HWND button(HWND dialog, const std::wstring& caption) {
    return FindWindowExW(dialog, nullptr, L"Button", caption.c_str());
}

// The user's part, as a test host plays it; the press is posted so that the handler runs
// from the dialog's own loop.
void playUser() {
    HWND dialog = GetActiveWindow();
    if (!preview.typed.empty())
        SetWindowTextW(FindWindowExW(dialog, nullptr, L"Edit", nullptr), preview.typed.c_str());
    if (!preview.chosen.empty()) SendMessageW(button(dialog, preview.chosen), BM_CLICK, 0, 0);
    if (preview.pressed == L"close") {
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (preview.pressed == L"enter" || preview.pressed == L"escape") {
        PostMessageW(GetFocus(), WM_KEYDOWN, preview.pressed == L"enter" ? VK_RETURN : VK_ESCAPE,
                     0);
    } else if (!preview.pressed.empty()) {
        PostMessageW(button(dialog, preview.pressed), BM_CLICK, 0, 0);
    }
}

// Runs inside the dialog's message loop (and inside a message box's, re-entered).
void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
    const int tick = ++preview.tick;
    if (tick == 1 && preview.form == L"userformh" && preview.page > 1) clickTab(preview.page);
    if (tick == 1 && preview.form == L"userform1") playUser();
    if (tick == 1 && preview.form == L"question") {
        preview.module->message(u"書込み先のセルが空白ではありません。処理を続行しますか？",
                                kanvelion::MessageButtons::OkCancel);
    }
    if (tick == 2) reportReady();
    if (tick > 2 && !preview.untilGone.empty() &&
        GetFileAttributesW(preview.untilGone.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (HWND top = topWindow()) PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

bool readArguments() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int index = 1; index < count; ++index) {
        const std::wstring argument = arguments[index];
        const bool valued = index + 1 < count;
        if (argument == L"--until-gone" && valued) {
            preview.untilGone = arguments[++index];
        } else if (argument == L"--type" && valued) {
            preview.typed = arguments[++index];
        } else if (argument == L"--choose" && valued) {
            preview.chosen = arguments[++index];
        } else if (argument == L"--press" && valued) {
            preview.pressed = arguments[++index];
        } else if (preview.form.empty()) {
            preview.form = argument;
        } else {
            preview.page = static_cast<int>(std::wcstol(argument.c_str(), nullptr, 10));
        }
    }
    LocalFree(arguments);
    return preview.form == L"userform1" || preview.form == L"userformh" ||
           preview.form == L"question" || preview.form == L"pages";
}

}  // namespace

int main() {
    if (!readArguments()) {
        std::fputs(
            "usage: form_preview userform1 | userformh [PAGE] | question [--until-gone FILE]\n"
            "       [--type TEXT] [--choose CAPTION] [--press CAPTION|close|enter|escape]\n"
            "       form_preview pages\n",
            stderr);
        return 2;
    }
    if (preview.form == L"pages") {
        const kanvelion::FormControl* pages = kanvelion::UserFormh::layout().find(u"MultiPage1");
        std::printf("%zu\n", pages ? pages->children.size() : 0);
        return 0;
    }
    OleInitialize(nullptr);
    PreviewUser user;
    kanvelion::PublicProc module(user);
    preview.module = &module;
    SetTimer(nullptr, 0, tickMilliseconds, onTick);
    if (preview.form == L"userformh") {
        kanvelion::UserFormh form;
        showFormModal(form, GetActiveWindow());
    } else {
        kanvelion::UserForm1 form(module);
        showFormModal(form, GetActiveWindow());
        std::printf("TextBox1 \"%s\" OptionButton1 %d OptionButton2 %d unloaded %d\n",
                    utf8(form.TextBox1).c_str(), form.OptionButton1, form.OptionButton2,
                    form.unloaded());
    }
    OleUninitialize();
    return 0;
}
