#pragma once

// The user of the unit tests: answers every question with OK and records, in order, each
// message box as "title: text" ("title (critical): text" for an error box) and each dialog
// shown as its form's name.

#include <functional>
#include <string>
#include <vector>

#include "addin/AddinUserInterface.h"

namespace kanvelion {

class RecordingUserInterface : public AddinUserInterface {
public:
    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons, MessageIcon icon) override {
        shown.push_back(title + (icon == MessageIcon::Critical ? u" (critical): " : u": ") + text);
        return MessageAnswer::Ok;
    }
    void showModal(UserForm1&) override { dialog(u"UserForm1"); }
    void showModal(UserFormh&) override { dialog(u"UserFormh"); }

    std::vector<std::u16string> shown;
    std::function<void()> whileOpen;  // runs inside every dialog while it is open

private:
    void dialog(const std::u16string& name) {
        shown.push_back(name);
        if (whileOpen) whileOpen();
    }
};

}  // namespace kanvelion
