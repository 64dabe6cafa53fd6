#pragma once

// What the scenario's user sees and does on the windows the add-in opens: reading a
// message box, pressing its buttons, and playing the split dialog. Controls are found by
// window class and caption, never by numeric identifiers.

#include <windows.h>

#include <string>

#include "host/scenario/ScenarioRun.h"
#include "tools/UserInterface.h"

namespace kanvelion::com {

struct MessageBoxContents {
    std::u16string text;
    std::u16string title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// Whether `window` is of the system's dialog class.
bool isDialog(HWND window);
// Whether `window` is a system message box: a dialog with the message text in its static
// control 0xFFFF.
bool isMessageBox(HWND window);
MessageBoxContents readMessageBox(HWND messageBox);
// Posts the press of OK or Cancel; the box closes once its modal loop runs again.
void pressMessageBoxButton(HWND messageBox, MessageAnswer answer);

// Types the delimiter, clicks "有効" or "無効", then posts the press of "OK" or
// "キャンセル", or the close from the title bar. Ends the run as an unexpected call when
// a control is missing or the option does not take.
void playSplitAction(HWND dialog, const standin::SplitAction& action);

// Posts the close from the title bar (WM_SYSCOMMAND SC_CLOSE).
void closeByTitleBar(HWND window);

std::u16string windowText(HWND window);

}  // namespace kanvelion::com
