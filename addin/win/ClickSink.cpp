#include "addin/win/ClickSink.h"

#include "win/ComFailure.h"

namespace kanvelion::win {

namespace {

class ClickSubscription : public Subscription {
public:
    ClickSubscription(ComPtr<IConnectionPoint> point, DWORD cookie, ComPtr<ClickSink> sink)
        : point_(std::move(point)), cookie_(cookie), sink_(std::move(sink)) {}
    ~ClickSubscription() override {
        sink_->disconnect();
        point_->Unadvise(cookie_);
    }

private:
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_;
    ComPtr<ClickSink> sink_;
};

}  // namespace

std::unique_ptr<Subscription> ClickSink::subscribe(IDispatch* button,
                                                   std::function<void()> handler) {
    if (!button) runtime_error::throwObjectNotSet();
    ComPtr<IConnectionPointContainer> container;
    throwIfFailed(button->QueryInterface(IID_IConnectionPointContainer, container.putVoid()));
    ComPtr<IConnectionPoint> point;
    throwIfFailed(container->FindConnectionPoint(diidCommandBarButtonEvents, point.put()));
    ComPtr<ClickSink> sink = ComPtr<ClickSink>::adopt(new ClickSink(std::move(handler)));
    DWORD cookie = 0;
    throwIfFailed(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie));
    return std::make_unique<ClickSubscription>(std::move(point), cookie, std::move(sink));
}

HRESULT ClickSink::onEvent(DISPID member, DISPPARAMS*) {
    if (member != dispid::click) return DISP_E_MEMBERNOTFOUND;
    // A host may still deliver a click after Unadvise; the add-in behind the handler may
    // be gone by then.
    if (!connected_) return S_OK;
    handler_();
    return S_OK;
}

}  // namespace kanvelion::win
