#pragma once

// What the user sees of the add-in on Windows: system message boxes and the two dialogs.

#include "addin/AddinUserInterface.h"

namespace kanvelion::win {

class WindowsUserInterface : public AddinUserInterface {
public:
    // Modal to the thread's active window; task-modal when the thread has none.
    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon) override;
    void showModal(UserForm1& form) override;
    void showModal(UserFormh& form) override;
};

}  // namespace kanvelion::win
