#pragma once

#include "host/standin/HostState.h"

namespace kanvelion::standin {

// Writes the state lines of the host into its transcript: sheets, cells, selection, bars,
// click slots, cursor and screen updating.
void printHostState(const HostState& state);

}  // namespace kanvelion::standin
