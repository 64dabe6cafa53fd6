#pragma once

// The user of the unit tests: answers every question with OK and records, in order, each
// message box as "title: text" ("title (critical): text" for an error box) and each dialog
// shown as its form's name.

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
    void showModal(UserForm1&) override { shown.push_back(u"UserForm1"); }
    void showModal(UserFormh&) override { shown.push_back(u"UserFormh"); }

    std::vector<std::u16string> shown;
};

}  // namespace kanvelion
