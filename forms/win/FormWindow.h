#pragma once

// Shows a loaded form as a modal Win32 dialog; returns when it has been unloaded or closed.

namespace kanvelion {
class UserForm1;
class UserFormh;
}  // namespace kanvelion

void showFormModal(kanvelion::UserForm1& form);
void showFormModal(kanvelion::UserFormh& form);
