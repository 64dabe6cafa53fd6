#include "addin/win/WindowsUserInterface.h"

#include <windows.h>

#include "addin/win/Bstr.h"
#include "forms/win/FormWindow.h"

namespace kanvelion::win {

MessageAnswer WindowsUserInterface::messageBox(const std::u16string& text,
                                               const std::u16string& title, MessageButtons buttons,
                                               MessageIcon icon) {
    HWND owner = GetActiveWindow();
    UINT style = buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (icon == MessageIcon::Critical) style |= MB_ICONSTOP;
    if (!owner) style |= MB_TASKMODAL;
    int pressed = MessageBoxW(owner, wide(text), wide(title), style);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return pressed == IDOK ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void WindowsUserInterface::showModal(UserForm1& form) {
    showFormModal(form, dialogOwner());
}

void WindowsUserInterface::showModal(UserFormh& form) {
    showFormModal(form, dialogOwner());
}

HWND WindowsUserInterface::dialogOwner() const {
    HWND main = mainWindow_ ? mainWindow_() : nullptr;
    return main && IsWindow(main) ? main : GetActiveWindow();
}

}  // namespace kanvelion::win
