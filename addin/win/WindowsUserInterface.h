#pragma once

// What the user sees of the add-in on Windows: system message boxes and the two dialogs.

#include <windows.h>

#include <functional>

#include "addin/AddinUserInterface.h"

namespace kanvelion::win {

class WindowsUserInterface : public AddinUserInterface {
public:
    // `mainWindow` names the host's main window, or null when there is none to ask.
    explicit WindowsUserInterface(std::function<HWND()> mainWindow = nullptr)
        : mainWindow_(std::move(mainWindow)) {}

    // Modal to the thread's active window; task-modal when the thread has none.
    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon) override;
    // Owned by the host's main window, so that the host takes no click while they are
    // open; by the thread's active window where there is no main window to be had.
    void showModal(UserForm1& form) override;
    void showModal(UserFormh& form) override;

private:
    HWND dialogOwner() const;

    std::function<HWND()> mainWindow_;
};

}  // namespace kanvelion::win
