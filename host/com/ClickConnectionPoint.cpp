#include "host/com/ClickConnectionPoint.h"

#include "addin/win/ComIds.h"
#include "host/com/ButtonAdapter.h"

#include <olectl.h>

namespace kanvelion::com {

namespace {

class ClickConnectionPoint final : public IConnectionPoint {
public:
    explicit ClickConnectionPoint(ButtonAdapter& button) : button_(&button) {
        button_->AddRef();
    }
    ~ClickConnectionPoint() { button_->Release(); }
    ClickConnectionPoint(const ClickConnectionPoint&) = delete;
    ClickConnectionPoint& operator=(const ClickConnectionPoint&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        if (!iid) return E_POINTER;
        *iid = win::diidCommandBarButtonEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override {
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
        if (FAILED(sink->QueryInterface(win::diidCommandBarButtonEvents, events.putVoid())) || !events)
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
    ULONG references_ = 1;
};

}  // namespace

win::ComPtr<IConnectionPoint> makeClickConnectionPoint(ButtonAdapter& button) {
    return win::ComPtr<IConnectionPoint>::adopt(new ClickConnectionPoint(button));
}

}  // namespace kanvelion::com
