#pragma once

// Shows a loaded form as a modal Win32 dialog owned by `owner`, which is disabled
// meanwhile; returns when the form has been unloaded or closed.

#include <windows.h>

namespace kanvelion {
class UserForm1;
class UserFormh;
}  // namespace kanvelion

void showFormModal(kanvelion::UserForm1& form, HWND owner);
void showFormModal(kanvelion::UserFormh& form, HWND owner);
