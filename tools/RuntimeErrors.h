#pragma once

// How the VB runtime reports a host call that failed with an HRESULT: the common standard
// HRESULTs under its own error numbers, with its own texts.

#include <cstdint>

namespace kanvelion {

// The number the error box shows for a failure numbered `number`: a standard HRESULT
// that the runtime maps gives the runtime's number, any other number stays.
int32_t runtimeNumber(int32_t number);

// The runtime's own text for a standard HRESULT it maps; nullptr for any other.
const char16_t* runtimeText(int32_t result);

}  // namespace kanvelion
