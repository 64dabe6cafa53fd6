#pragma once

// An event sink advised on its source's connection point for the sink's dispinterface
// (Sink::events) for as long as the subscription lives. Once it ends the sink is cut off
// (Sink::disconnect), since a host may still deliver an event after Unadvise.

#include <ocidl.h>

#include <memory>

#include "tools/HostOperations.h"
#include "win/ComFailure.h"
#include "win/ComPtr.h"

namespace kanvelion::win {

template <class Sink>
class SinkSubscription final : public Subscription {
public:
    static std::unique_ptr<Subscription> advise(IDispatch* source, ComPtr<Sink> sink) {
        if (!source) runtime_error::throwObjectNotSet();
        ComPtr<IConnectionPointContainer> container;
        throwIfFailed(source->QueryInterface(IID_IConnectionPointContainer, container.putVoid()));
        ComPtr<IConnectionPoint> point;
        throwIfFailed(container->FindConnectionPoint(Sink::events, point.put()));
        DWORD cookie = 0;
        throwIfFailed(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie));
        return std::unique_ptr<Subscription>(
            new SinkSubscription(std::move(point), cookie, std::move(sink)));
    }
    ~SinkSubscription() override {
        sink_->disconnect();
        point_->Unadvise(cookie_);
    }

private:
    SinkSubscription(ComPtr<IConnectionPoint> point, DWORD cookie, ComPtr<Sink> sink)
        : point_(std::move(point)), cookie_(cookie), sink_(std::move(sink)) {}

    ComPtr<IConnectionPoint> point_;
    DWORD cookie_;
    ComPtr<Sink> sink_;
};

}  // namespace kanvelion::win
