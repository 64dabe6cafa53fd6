#pragma once

// The system's modal message box with the buttons and icon the tools ask for.

#include <windows.h>

#include "tools/UserInterface.h"

namespace kanvelion::win {

// Modal to owner; task-modal when owner is null.
MessageAnswer showMessageBox(HWND owner, const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon);

}  // namespace kanvelion::win
