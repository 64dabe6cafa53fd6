#pragma once

// The Office add-in connection interface as this host calls it, declared from its public
// description (the add-in designer type library, as imported in edhn3000/DBConnector
// src/MyPub/Office/AddInDesignerObjects_TLB_Word.pas), independently of the add-in's own
// declaration.

#include <windows.h>

#include <oaidl.h>

#include <cstdint>

namespace kanvelion::com {

// ext_ConnectMode and ext_DisconnectMode values.
inline constexpr int32_t connectAfterStartup = 0;

// _IDTExtensibility2: dual, derived from IDispatch, methods in vtable slots 7 to 11.
struct AddinConnection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, int32_t connectMode,
                                                   IDispatch* addInInst, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDisconnection(int32_t removeMode, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;
};

}  // namespace kanvelion::com
