#include "host/com/ClickConnectionPoint.h"

#include <olectl.h>

#include "host/com/ButtonAdapter.h"
#include "host/com/HostIds.h"
#include "host/com/UnknownObject.h"

namespace kanvelion::com {

namespace {

class ClickConnectionPoint final : public UnknownObject<IConnectionPoint> {
public:
    explicit ClickConnectionPoint(ButtonAdapter& button)
        : UnknownObject(IID_IConnectionPoint), button_(&button) {
        button_->AddRef();
    }
    ~ClickConnectionPoint() override { button_->Release(); }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        if (!iid) return E_POINTER;
        *iid = ids::diidCommandBarButtonEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer** container) override {
        if (!container) return E_POINTER;
        button_->AddRef();
        *container = button_;
        return S_OK;
    }
    // The host calls its sinks through IDispatch, so a sink must answer the event
    // interface as a dispatch interface.
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        if (!sink || !cookie) return E_POINTER;
        *cookie = 0;
        ComPtr<IDispatch> events;
        if (FAILED(sink->QueryInterface(ids::diidCommandBarButtonEvents, events.putVoid())) ||
            !events)
            return CONNECT_E_CANNOTCONNECT;
        *cookie = button_->advise(std::move(events));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        return button_->unadvise(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
        if (connections) *connections = nullptr;
        return E_NOTIMPL;
    }

private:
    ButtonAdapter* button_;
};

}  // namespace

win::ComPtr<IConnectionPoint> makeClickConnectionPoint(ButtonAdapter& button) {
    return win::ComPtr<IConnectionPoint>::adopt(new ClickConnectionPoint(button));
}

}  // namespace kanvelion::com
