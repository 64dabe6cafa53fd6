#include "addin/win/ClickSink.h"

#include "addin/win/ComIds.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

namespace {

class ClickSubscription : public Subscription {
public:
    ClickSubscription(ComPtr<IConnectionPoint> point, DWORD cookie)
        : point_(std::move(point)), cookie_(cookie) {}
    ~ClickSubscription() override { point_->Unadvise(cookie_); }

private:
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_;
};

}  // namespace

std::unique_ptr<Subscription> ClickSink::subscribe(IDispatch* button,
                                                   std::function<void()> handler) {
    if (!button) runtime_error::throwObjectNotSet();
    ComPtr<IConnectionPointContainer> container;
    throwIfFailed(button->QueryInterface(IID_IConnectionPointContainer, container.putVoid()));
    ComPtr<IConnectionPoint> point;
    throwIfFailed(container->FindConnectionPoint(diidCommandBarButtonEvents, point.put()));
    ComPtr<IDispatch> sink = ComPtr<IDispatch>::adopt(new ClickSink(std::move(handler)));
    DWORD cookie = 0;
    throwIfFailed(point->Advise(sink.get(), &cookie));
    return std::make_unique<ClickSubscription>(std::move(point), cookie);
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
    // The handler may end this subscription; the sink stays alive until it returns.
    ComPtr<IDispatch> self(static_cast<IDispatch*>(this));
    try {
        handler_();
        return S_OK;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

}  // namespace kanvelion::win
