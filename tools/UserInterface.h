#pragma once

#include <string>

namespace kanvelion {

class UserForm1;
class UserFormh;

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Critical };
enum class MessageAnswer { Ok, Cancel };

// What the add-in shows the user: modal message boxes and the two modal dialogs.
class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                                     MessageButtons buttons, MessageIcon icon) = 0;
    // Shows the loaded form modally; returns when it has been unloaded or closed.
    virtual void showModal(UserForm1& form) = 0;
    virtual void showModal(UserFormh& form) = 0;
};

}  // namespace kanvelion
