// The real dialogs at the keyboard and on a monitor of another resolution.
//
// Keys go into the dialog's loop as the user's would (the
// modifiers in the thread's key state), and after each the test notes where the focus is
// and which help page shows. Tab and Shift+Tab go round the controls in the order they are
// seen, top to bottom; Enter presses OK and Esc cancels; Ctrl with Tab or PageDown/PageUp turns
// the help pages, and so do the arrow keys on the tab strip; the focus rectangle is never hidden.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "forms/UserForm1.h"
#include "forms/UserFormh.h"
#include "forms/win/FormDialog.h"

namespace kanvelion::win {
namespace {

struct Key {
    WORD key;
    bool control = false, shift = false;
};

const Key tab{VK_TAB}, backTab{VK_TAB, false, true}, nextPage{VK_TAB, true},
    previousPage{VK_TAB, true, true}, pageDown{VK_NEXT, true}, pageUp{VK_PRIOR, true},
    left{VK_LEFT}, right{VK_RIGHT}, enter{VK_RETURN}, escape{VK_ESCAPE};

// What a note says: the focused control by its caption (an edit box as "edit", the tab
// strip as "tabs N" with the selected page), and whether its focus rectangle is hidden.
struct Player {
    std::vector<Key> keys{};
    size_t next = 0;
    std::vector<std::string> notes{};
    bool closes = true;  // the test closes the dialog after the last key
};
Player* player = nullptr;

std::string utf8(const wchar_t* text) {
    char converted[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted, sizeof converted, nullptr, nullptr);
    return converted;
}

// The tab strip's pages that show; exactly one must.
int shownPages(HWND tabs) {
    int shown = 0;
    for (HWND page = GetWindow(tabs, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        shown += (GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) != 0 ? 1 : 0;
    return shown;
}

std::string note() {
    HWND focus = GetFocus();
    if (!focus) return "nothing";
    wchar_t className[64] = {}, text[128] = {};
    GetClassNameW(focus, className, 64);
    GetWindowTextW(focus, text, 128);
    std::string seen;
    if (lstrcmpiW(className, L"Edit") == 0) {
        seen = "edit";
    } else if (lstrcmpiW(className, WC_TABCONTROLW) == 0) {
        seen = "tabs " + std::to_string(SendMessageW(focus, TCM_GETCURSEL, 0, 0));
        if (shownPages(focus) != 1) seen += " with " + std::to_string(shownPages(focus)) + " pages";
    } else {
        seen = utf8(text);
    }
    if (SendMessageW(focus, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) seen += " (hidden)";
    return seen;
}

void setModifiers(const Key& key) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = key.control ? 0x80 : 0;
    state[VK_SHIFT] = key.shift ? 0x80 : 0;
    SetKeyboardState(state);
}

// Each tick notes what the last key did and presses the next; keys are posted, so the dialog's
// loop handles each one before the next tick.
void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    setModifiers({});
    player->notes.push_back(note());
    if (player->next < player->keys.size()) {
        const Key& key = player->keys[player->next++];
        setModifiers(key);
        PostMessageW(GetFocus(), WM_KEYDOWN, key.key, 1);
        PostMessageW(GetFocus(), WM_KEYUP, key.key, 0xC0000001);
    } else if (player->closes) {
        PostMessageW(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        player->closes = false;
    }
}

// Plays the keys on the dialog and returns the notes: the first as it opened, then one per key.
std::vector<std::string> play(const FormLayout& layout, std::vector<Key> keys,
                              FormDialog::Events events = {}) {
    Player played{std::move(keys)};
    player = &played;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, tick);
    FormDialog(layout, std::move(events)).showModal(nullptr);
    KillTimer(nullptr, timer);
    setModifiers({});
    player = nullptr;
    played.notes.resize(std::min(played.notes.size(), played.keys.size() + 1));
    return played.notes;
}

using Notes = std::vector<std::string>;

TEST(FormKeyboard, TabGoesRoundTheSplitOptionsTopToBottomAndShiftTabBack) {
    EXPECT_EQ(play(UserForm1::layout(), {tab, tab, tab, tab, backTab, backTab, nextPage}),
              (Notes{"edit", "OK", "キャンセル", "無効", "edit", "無効", "キャンセル", "無効"}));
}

TEST(FormKeyboard, EnterPressesOkAndEscapeCancels) {
    const struct {
        Key key;
        const char16_t* pressed;
    } cases[] = {{enter, u"CommandButton1"}, {escape, u""}};
    for (const auto& c : cases) {
        std::u16string pressed;
        FormDialog::Events events;
        events.clicked = [&](FormDialog&, const FormControl& button) {
            pressed = button.name;
            return true;
        };
        const Notes notes = play(UserForm1::layout(), {c.key}, std::move(events));
        EXPECT_EQ(pressed, c.pressed);
        // The key ended the dialog: no tick came after it to note a focus.
        EXPECT_EQ(notes.size(), 1u);
    }
}

TEST(FormKeyboard, ControlKeysAndArrowsTurnTheHelpPagesRound) {
    EXPECT_EQ(play(UserFormh::layout(), {nextPage, pageDown, pageUp, previousPage, previousPage,
                                         left, right, pageDown, tab}),
              (Notes{"tabs 0", "tabs 1", "tabs 2", "tabs 1", "tabs 0", "tabs 5", "tabs 4", "tabs 5",
                     "tabs 0", "tabs 0"}));
}

TEST(FormKeyboard, EscapeClosesTheHelp) {
    EXPECT_EQ(play(UserFormh::layout(), {escape}).size(), 1u);
}

// Moved to a 192 dpi monitor, the help dialog takes the rectangle the system suggests and
// lays its controls and fonts out for 192 dpi.
struct Move {
    RECT suggested{40, 30, 40 + 1000, 30 + 900};
    RECT window{}, tabs{};
    LONG creditFont = 0;
    int ticks = 0;
};
Move* move = nullptr;

void CALLBACK moveTick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = GetActiveWindow();
    if (++move->ticks == 1) {
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&move->suggested));
        return;
    }
    GetWindowRect(dialog, &move->window);
    HWND tabs = FindWindowExW(dialog, nullptr, WC_TABCONTROLW, nullptr);
    GetWindowRect(tabs, &move->tabs);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&move->tabs), 2);
    HWND credit = FindWindowExW(dialog, nullptr, L"Static", L"KanvelionV1 Project");
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(credit, WM_GETFONT, 0, 0)), sizeof font, &font);
    move->creditFont = font.lfHeight;
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST(FormResolution, AMoveToAnotherResolutionLaysTheDialogOutAgain) {
    Move moved;
    move = &moved;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, moveTick);
    FormDialog(UserFormh::layout(), {}).showModal(nullptr);
    KillTimer(nullptr, timer);
    move = nullptr;
    EXPECT_TRUE(EqualRect(&moved.window, &moved.suggested));
    // MultiPage1 at (6, 6) points, 360 wide and 288 high: 16, 16, 960 and 768 pixels.
    EXPECT_EQ(moved.tabs.left, 16);
    EXPECT_EQ(moved.tabs.top, 16);
    EXPECT_EQ(moved.tabs.right - moved.tabs.left, 960);
    EXPECT_EQ(moved.tabs.bottom - moved.tabs.top, 768);
    EXPECT_EQ(moved.creditFont, -32);  // 12 points
}

}  // namespace
}  // namespace kanvelion::win
