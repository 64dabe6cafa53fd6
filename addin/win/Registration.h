#pragma once

// The server's registration: its type library, the class with its ProgID (machine-wide
// classes), and the host's add-in key of the current user.

#include <windows.h>

namespace kanvelion::win {

HRESULT registerServer();
// Removes exactly what registerServer writes; the parent keys stay.
HRESULT unregisterServer();

}  // namespace kanvelion::win
