#pragma once

#include <string>

namespace kanvelion {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Critical };
enum class MessageAnswer { Ok, Cancel };

// What the tools show the user: modal message boxes.
class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                                     MessageButtons buttons, MessageIcon icon) = 0;
};

}  // namespace kanvelion
