#pragma once

// The receiver of a command-bar button's Click: an event sink for
// _CommandBarButtonEvents that runs one handler, advised through the button's
// connection point for as long as its subscription lives.

#include <oaidl.h>
#include <ocidl.h>

#include <functional>
#include <memory>

#include "addin/win/ComIds.h"
#include "tools/HostOperations.h"
#include "win/EventSink.h"

namespace kanvelion::win {

class ClickSink final : public EventSink<ClickSink> {
public:
    static constexpr const IID& events = diidCommandBarButtonEvents;

    // Advises a new sink on the button; the subscription's destructor unadvises it.
    static std::unique_ptr<Subscription> subscribe(IDispatch* button,
                                                   std::function<void()> handler);

    // Click (DISPID 1) runs the handler; its Ctrl and CancelDefault arguments are left alone.
    HRESULT onEvent(DISPID member, DISPPARAMS* parameters);

    // From now on clicks do nothing; the handler is kept, as it may be running.
    void disconnect() { connected_ = false; }

private:
    friend class ComObject<ClickSink, IDispatch>;
    explicit ClickSink(std::function<void()> handler) : handler_(std::move(handler)) {}
    ~ClickSink() = default;

    std::function<void()> handler_;
    bool connected_ = true;
};

}  // namespace kanvelion::win
