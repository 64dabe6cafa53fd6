#pragma once

// The split options dialog: asks the string split for its delimiter and whether empty parts
// are dropped. An object is one loading of the form; its fields hold the controls' values.

#include <string>

#include "forms/FormLayout.h"
#include "tools/HostError.h"
#include "tools/PublicProc.h"

namespace kanvelion {

class UserForm1 {
public:
    // Loads the form: designed values, then UserForm_Initialize.
    explicit UserForm1(PublicProc& module);

    static const FormLayout& layout();

    std::u16string TextBox1;
    bool OptionButton1 = false;
    bool OptionButton2 = false;

    // 1 or 2, as a click on that option button does: the other one is cleared.
    void chooseOption(int which);

    void UserForm_Initialize();
    void CommandButton1_Click();
    void CommandButton2_Click();

    bool unloaded() const { return unloaded_; }

private:
    PublicProc& module_;
    bool unloaded_ = false;
};

}  // namespace kanvelion
