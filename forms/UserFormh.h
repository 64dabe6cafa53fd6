#pragma once

// The help dialog: one tab per tool with a short text and pictures of the steps, and a
// version tab. It has no behaviour beyond being shown and closed.

#include "forms/FormLayout.h"

namespace kanvelion {

class UserFormh {
public:
    UserFormh() = default;

    static const FormLayout& layout();
};

}  // namespace kanvelion
