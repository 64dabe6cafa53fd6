#pragma once

// The server's registration: its type library, the class with its ProgID, and the host's
// add-in key of the current user.

#include <windows.h>

namespace kanvelion::win {

// Where the type library, the class and its ProgID go: the machine's classes (needs an
// administrator) or the current user's, which COM consults first. The add-in key is the
// current user's either way.
enum class RegistrationScope { machine, user };

HRESULT registerServer(RegistrationScope scope);
// Removes exactly what registerServer writes for that scope; the parent keys stay.
HRESULT unregisterServer(RegistrationScope scope);

}  // namespace kanvelion::win
