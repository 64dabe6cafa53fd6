#include "host/com/DialogPlayer.h"

#include <vector>

#include "host/Transcript.h"
#include "host/com/UnexpectedCall.h"

namespace kanvelion::com {

namespace {

// The message text's control in the system's message box template.
constexpr int messageTextId = 0xFFFF;

std::u16string className(HWND window) {
    wchar_t name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    return {reinterpret_cast<const char16_t*>(name), static_cast<size_t>(length)};
}

bool sameClass(HWND window, std::u16string_view name) {
    const std::u16string actual = className(window);
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(actual.data()),
                                static_cast<int>(actual.size()),
                                reinterpret_cast<const wchar_t*>(name.data()),
                                static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// An enumeration callback must have the system's calling convention, which a lambda lacks
// on x86.
BOOL CALLBACK collectWindow(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, collectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The one control of that class (and caption, when given) inside `dialog`.
HWND findControl(HWND dialog, std::u16string_view windowClass, const std::u16string* caption) {
    HWND match = nullptr;
    for (HWND child : descendants(dialog)) {
        if (!sameClass(child, windowClass) || (caption && windowText(child) != *caption)) continue;
        if (match)
            failUnexpected("two " + standin::toUtf8(windowClass) + " controls " +
                           (caption ? standin::quoted(*caption) : "") + " in the dialog");
        match = child;
    }
    if (!match)
        failUnexpected("no " + standin::toUtf8(windowClass) + " control " +
                       (caption ? standin::quoted(*caption) : "") + " in the dialog " +
                       standin::quoted(windowText(dialog)));
    return match;
}

HWND findButton(HWND dialog, const std::u16string& caption) {
    return findControl(dialog, u"Button", &caption);
}

// A visible static icon control that holds an icon.
bool showsIcon(HWND messageBox) {
    for (HWND child : descendants(messageBox)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (sameClass(child, u"Static") && (style & SS_TYPEMASK) == SS_ICON &&
            (style & WS_VISIBLE) && SendMessageW(child, STM_GETICON, 0, 0))
            return true;
    }
    return false;
}

// What a click does: WM_COMMAND BN_CLICKED to the button's parent, posted so that it is
// handled by the dialog's own modal loop.
void postClick(HWND button) {
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

}  // namespace

std::u16string windowText(HWND window) {
    std::vector<wchar_t> text(GetWindowTextLengthW(window) + 1);
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return {reinterpret_cast<const char16_t*>(text.data()), static_cast<size_t>(length)};
}

bool isDialog(HWND window) {
    return sameClass(window, u"#32770");
}

bool isMessageBox(HWND window) {
    return isDialog(window) && GetDlgItem(window, messageTextId);
}

MessageBoxContents readMessageBox(HWND messageBox) {
    MessageBoxContents contents;
    contents.text = windowText(GetDlgItem(messageBox, messageTextId));
    contents.title = windowText(messageBox);
    if (GetDlgItem(messageBox, IDCANCEL)) contents.buttons = MessageButtons::OkCancel;
    if (showsIcon(messageBox)) contents.icon = MessageIcon::Critical;
    return contents;
}

void pressMessageBoxButton(HWND messageBox, MessageAnswer answer) {
    const int id = answer == MessageAnswer::Ok ? IDOK : IDCANCEL;
    HWND button = GetDlgItem(messageBox, id);
    if (!button) failUnexpected("the message box has no button " + std::to_string(id));
    postClick(button);
}

void playSplitAction(HWND dialog, const standin::SplitAction& action) {
    SetWindowTextW(findControl(dialog, u"Edit", nullptr),
                   reinterpret_cast<const wchar_t*>(action.delimiter.c_str()));
    HWND option = findButton(dialog, action.keepEmpty ? u"有効" : u"無効");
    SendMessageW(option, BM_CLICK, 0, 0);
    if (SendMessageW(option, BM_GETCHECK, 0, 0) != BST_CHECKED)
        failUnexpected("the option " + standin::quoted(windowText(option)) +
                       " did not take the click");
    switch (action.ending) {
        case standin::SplitAction::Ending::Ok:
            postClick(findButton(dialog, u"OK"));
            break;
        case standin::SplitAction::Ending::Cancel:
            postClick(findButton(dialog, u"キャンセル"));
            break;
        case standin::SplitAction::Ending::Close:
            closeByTitleBar(dialog);
            break;
    }
}

void closeByTitleBar(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace kanvelion::com
