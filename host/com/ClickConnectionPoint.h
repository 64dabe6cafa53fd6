#pragma once

// The connection point of a button's _CommandBarButtonEvents. It keeps its button alive;
// the subscriptions themselves live with the button, so they outlast this object.

#include <ocidl.h>

#include "win/ComPtr.h"

namespace kanvelion::com {

class ButtonAdapter;

// A new connection point for `button`, its first reference owned by the result.
win::ComPtr<IConnectionPoint> makeClickConnectionPoint(ButtonAdapter& button);

}  // namespace kanvelion::com
