#pragma once

// A connection point of one source dispinterface of an adapter, as the host's objects offer
// them. It keeps its container alive; the subscriptions themselves live with the container,
// so they outlast this object.

#include <ocidl.h>

#include "win/ComPtr.h"

namespace kanvelion::com {

// An adapter that raises events: the container of its connection point.
class EventSource : public IConnectionPointContainer {
public:
    // Subscribes `sink` (a dispatch of the event interface) to the stand-in's events; gives
    // the cookie.
    virtual DWORD advise(win::ComPtr<IDispatch> sink) = 0;
    // Ends the subscription of `cookie`; false when there is none.
    virtual bool unadvise(DWORD cookie) = 0;

protected:
    ~EventSource() = default;
};

// Calls a sink's event whose arguments are an object and a flag by reference that the host
// starts False, as Click(Ctrl, CancelDefault) and WorkbookBeforeClose(Wb, Cancel); arguments go
// in reverse order. What the sink makes of the flag is not modelled.
void raiseObjectAndFlag(IDispatch* sink, DISPID event, IDispatch* object, const char* eventName);

// A new connection point of `source` for the dispinterface `events`, its first reference
// owned by the result.
win::ComPtr<IConnectionPoint> makeConnectionPoint(EventSource& source, const IID& events);

}  // namespace kanvelion::com
