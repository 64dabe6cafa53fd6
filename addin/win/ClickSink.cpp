#include "addin/win/ClickSink.h"

#include "addin/win/SinkSubscription.h"

namespace kanvelion::win {

std::unique_ptr<Subscription> ClickSink::subscribe(IDispatch* button,
                                                   std::function<void()> handler) {
    return SinkSubscription<ClickSink>::advise(
        button, ComPtr<ClickSink>::adopt(new ClickSink(std::move(handler))));
}

HRESULT ClickSink::onEvent(DISPID member, DISPPARAMS*) {
    if (member != dispid::click) return DISP_E_MEMBERNOTFOUND;
    // The add-in behind the handler may be gone once the subscription ended.
    if (!connected_) return S_OK;
    handler_();
    return S_OK;
}

}  // namespace kanvelion::win
