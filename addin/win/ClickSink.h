#pragma once

// The receiver of a command-bar button's Click: an event sink for
// _CommandBarButtonEvents that runs one handler, advised through the button's
// connection point for as long as its subscription lives.

#include <oaidl.h>
#include <ocidl.h>

#include <functional>
#include <memory>

#include "addin/win/ServerModule.h"
#include "tools/HostOperations.h"
#include "win/ComPtr.h"

namespace kanvelion::win {

class ClickSink final : public IDispatch, private ServerObject<ClickSink> {
public:
    // Advises a new sink on the button; the subscription's destructor unadvises it.
    static std::unique_ptr<Subscription> subscribe(IDispatch* button,
                                                   std::function<void()> handler);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return addReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return releaseReference(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    // Click (DISPID 1) runs the handler; its Ctrl and CancelDefault arguments are left alone.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

private:
    friend class ServerObject<ClickSink>;
    explicit ClickSink(std::function<void()> handler) : handler_(std::move(handler)) {}
    ~ClickSink() = default;

    std::function<void()> handler_;
};

}  // namespace kanvelion::win
