#pragma once

// How the VB runtime reports a host call that failed with an HRESULT: the common standard
// HRESULTs under its own error numbers, with its own texts.

#include <cstdint>

#include "HostError.h"

namespace kanvelion {

// The number the error box shows for a failure numbered `number`: a standard HRESULT
// that the runtime maps gives the runtime's number, any other number stays.
int32_t runtimeNumber(int32_t number);

// The runtime's own text for a standard HRESULT it maps; nullptr for any other.
const char16_t* runtimeText(int32_t result);

// The number and text the error box shows for a failure: the runtime's number; where the
// failure has no text, the runtime's own; and never an error 0, which the runtime reports as
// its automation error. An HRESULT the runtime does not map and that comes without a text
// gets the text of an application-defined error here; over COM the system's message for it.
HostError runtimeError(const HostError& error);

}  // namespace kanvelion
