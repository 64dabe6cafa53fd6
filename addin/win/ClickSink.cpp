#include "addin/win/ClickSink.h"

#include "addin/win/ComIds.h"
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

HRESULT ClickSink::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == diidCommandBarButtonEvents) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT ClickSink::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ClickSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT ClickSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
    for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT ClickSink::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                          UINT*) {
    if (member != dispid::click) return DISP_E_MEMBERNOTFOUND;
    // A host may still deliver a click after Unadvise; the add-in behind the handler may
    // be gone by then.
    if (!connected_) return S_OK;
    // The handler may end this subscription; the sink stays alive until it returns.
    ComPtr<IDispatch> self(static_cast<IDispatch*>(this));
    return comEntry([&] {
        handler_();
        return S_OK;
    });
}

}  // namespace kanvelion::win
