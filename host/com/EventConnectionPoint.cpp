#include "host/com/EventConnectionPoint.h"

#include <olectl.h>

#include <string>

#include "host/com/UnexpectedCall.h"
#include "host/com/UnknownObject.h"

namespace kanvelion::com {

namespace {

class EventConnectionPoint final : public UnknownObject<IConnectionPoint> {
public:
    EventConnectionPoint(EventSource& source, const IID& events)
        : UnknownObject(IID_IConnectionPoint), source_(&source), events_(events) {
        source_->AddRef();
    }
    ~EventConnectionPoint() override { source_->Release(); }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        if (!iid) return E_POINTER;
        *iid = events_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer** container) override {
        if (!container) return E_POINTER;
        source_->AddRef();
        *container = source_;
        return S_OK;
    }
    // The host calls its sinks through IDispatch, so a sink must answer the event
    // interface as a dispatch interface.
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        if (!sink || !cookie) return E_POINTER;
        *cookie = 0;
        win::ComPtr<IDispatch> events;
        if (FAILED(sink->QueryInterface(events_, events.putVoid())) || !events)
            return CONNECT_E_CANNOTCONNECT;
        *cookie = source_->advise(std::move(events));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        return source_->unadvise(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
        if (connections) *connections = nullptr;
        return E_NOTIMPL;
    }

private:
    EventSource* source_;
    IID events_;
};

}  // namespace

void raiseObjectAndFlag(IDispatch* sink, DISPID event, IDispatch* object, const char* eventName) {
    VARIANT_BOOL flag = VARIANT_FALSE;
    VARIANT arguments[2];
    VariantInit(&arguments[0]);
    arguments[0].vt = VT_BOOL | VT_BYREF;
    arguments[0].pboolVal = &flag;
    VariantInit(&arguments[1]);
    arguments[1].vt = VT_DISPATCH;
    arguments[1].pdispVal = object;
    DISPPARAMS params{arguments, nullptr, 2, 0};
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT result = sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                        &params, nullptr, &exception, &argumentError);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(result))
        failUnexpected(std::string("the ") + eventName + " sink answered " + hexText(result));
}

win::ComPtr<IConnectionPoint> makeConnectionPoint(EventSource& source, const IID& events) {
    return win::ComPtr<IConnectionPoint>::adopt(new EventConnectionPoint(source, events));
}

}  // namespace kanvelion::com
