#pragma once

// The COM class KanvelionV1: the object the host creates through the ProgID and connects
// through _IDTExtensibility2. It hands the host's objects to the portable add-in.

#include "Connection_idl.h"
#include "KanvelionV1_idl.h"
#include "addin/KanvelionV1.h"
#include "addin/win/RibbonExtensibility.h"
#include "addin/win/ServerModule.h"

namespace kanvelion::win {

class AddinObject final : public _KanvelionV1,
                          public _IDTExtensibility2,
                          private ServerObject<AddinObject> {
public:
    // The class factory's create function.
    static HRESULT create(REFIID iid, void** object);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return addReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return releaseReference(); }

    // The default interface has no members, so this IDispatch of the object answers for
    // the members of _IDTExtensibility2, from the embedded type library, and for the
    // ribbon callbacks.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, ext_ConnectMode connectMode,
                                           IDispatch* addInInst, SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode removeMode,
                                              SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;

private:
    friend class ServerObject<AddinObject>;
    AddinObject() : addin_(ServerModule::publicProc(), ServerModule::userInterface()) {}
    ~AddinObject() = default;

    // The connection interface's type information, loaded on first use and kept.
    ITypeInfo* typeInfo();

    KanvelionV1 addin_;
    RibbonExtensibility ribbon_{*static_cast<_KanvelionV1*>(this), addin_};
    ComPtr<ITypeInfo> typeInfo_;
};

}  // namespace kanvelion::win
