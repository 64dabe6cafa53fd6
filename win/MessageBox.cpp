#include "win/MessageBox.h"

#include "win/Bstr.h"

namespace kanvelion::win {

MessageAnswer showMessageBox(HWND owner, const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon) {
    UINT style = buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK;
    if (icon == MessageIcon::Critical) style |= MB_ICONSTOP;
    if (!owner) style |= MB_TASKMODAL;
    const int pressed = MessageBoxW(owner, wide(text), wide(title), style);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return pressed == IDOK ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace kanvelion::win
