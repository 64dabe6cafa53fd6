#pragma once

// How the VB runtime reports a host call that failed with an HRESULT: the common standard
// HRESULTs under its own error numbers, with its own texts.

#include <cstdint>
#include <string>

#include "HostError.h"

namespace kanvelion {

struct RuntimeError {
    int32_t result;  // the HRESULT
    int32_t number;
    const char16_t* description;
};

// The runtime's error for a standard HRESULT it maps; nullptr for any other.
const RuntimeError* runtimeErrorOf(int32_t result);

// A host call's failure as the error box shows it: `result` a mapped HRESULT gives the
// runtime's number, one in the control facility (0x800Axxxx) its low word, any other
// number stays. The host's description is kept; an empty one gives the runtime's text.
HostError hostFailure(int32_t result, std::u16string description);

}  // namespace kanvelion
