#pragma once

#include "forms/UserForm1.h"
#include "forms/UserFormh.h"
#include "tools/UserInterface.h"

namespace kanvelion {

// What the add-in shows the user: the tools' message boxes and the two modal dialogs that
// its click handlers open.
class AddinUserInterface : public UserInterface {
public:
    // Shows the loaded form modally; returns when it has been unloaded or closed.
    virtual void showModal(UserForm1& form) = 0;
    virtual void showModal(UserFormh& form) = 0;
};

}  // namespace kanvelion
