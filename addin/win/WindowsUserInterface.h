#pragma once

// What the user sees of the add-in on Windows: system message boxes and the two dialogs.

#include <windows.h>

#include "addin/AddinUserInterface.h"

namespace kanvelion::win {

class WindowsUserInterface : public AddinUserInterface {
public:
    // The connected host's main window, handed over at connection; null when it has none
    // to tell, and again after the disconnection.
    void setHostWindow(HWND window) { hostWindow_ = window; }

    // Modal to the thread's active window; task-modal when the thread has none.
    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon) override;
    // Owned by the host's main window, so that the host takes no click while they are
    // open; by the thread's active window where there is no main window to be had.
    void showModal(UserForm1& form) override;
    void showModal(UserFormh& form) override;

private:
    HWND dialogOwner() const;

    HWND hostWindow_ = nullptr;
};

}  // namespace kanvelion::win
