#pragma once

// IEnumVARIANT over a fixed list of objects: what a collection's _NewEnum gives for a
// For Each loop.

#include <oaidl.h>

#include <vector>

#include "win/ComPtr.h"

namespace kanvelion::com {

// An enumerator whose first reference the caller owns.
win::ComPtr<IEnumVARIANT> makeVariantEnumerator(std::vector<win::ComPtr<IDispatch>> items);

}  // namespace kanvelion::com
