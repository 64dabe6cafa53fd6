#include "addin/win/WindowsUserInterface.h"

#include <windows.h>

#include "forms/win/FormWindow.h"
#include "win/MessageBox.h"

namespace kanvelion::win {

MessageAnswer WindowsUserInterface::messageBox(const std::u16string& text,
                                               const std::u16string& title, MessageButtons buttons,
                                               MessageIcon icon) {
    return showMessageBox(GetActiveWindow(), text, title, buttons, icon);
}

void WindowsUserInterface::showModal(UserForm1& form) {
    showFormModal(form, dialogOwner());
}

void WindowsUserInterface::showModal(UserFormh& form) {
    showFormModal(form, dialogOwner());
}

HWND WindowsUserInterface::dialogOwner() const {
    return hostWindow_ && IsWindow(hostWindow_) ? hostWindow_ : GetActiveWindow();
}

}  // namespace kanvelion::win
