#include "host/pictures/PictureUser.h"

#include <stdexcept>

#include "forms/UserForm1.h"
#include "host/Transcript.h"

namespace kanvelion::pictures {

MessageAnswer PictureUser::messageBox(const std::u16string& text, const std::u16string& title,
                                      MessageButtons, MessageIcon icon) {
    if (icon == MessageIcon::Critical) {
        throw std::runtime_error(standin::toUtf8(title) + ": " + standin::toUtf8(text));
    }
    questions_.push_back(text);
    if (questions_.size() == 1 && camera_) camera_(text, title);
    return MessageAnswer::Ok;
}

// The dialog as it opens: no delimiter typed (a blank), empty parts dropped.
void PictureUser::showModal(UserForm1& form) {
    form.CommandButton1_Click();
}

void PictureUser::showModal(UserFormh&) {}

}  // namespace kanvelion::pictures
