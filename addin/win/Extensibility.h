#pragma once

// The add-in connection interface and the ribbon interface the host calls, and this
// class's own default interface, declared as their type library describes them (KanvelionV1.idl).

#include <windows.h>

#include <oaidl.h>

#include <cstdint>

namespace kanvelion::win {

enum ext_ConnectMode : int32_t {
    ext_cm_AfterStartup = 0,
    ext_cm_Startup = 1,
    ext_cm_External = 2,
    ext_cm_CommandLine = 3,
};

enum ext_DisconnectMode : int32_t {
    ext_dm_HostShutdown = 0,
    ext_dm_UserClosed = 1,
};

// _IDTExtensibility2: dual; vtable slots 7 to 11, DISPIDs 1 to 5. Each `custom` is a
// SAFEARRAY of VARIANT that this add-in never reads.
struct IDTExtensibility2 : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application,
                                                   ext_ConnectMode connectMode,
                                                   IDispatch* addInInst, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode removeMode,
                                                      SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;
};

// IRibbonExtensibility: dual; GetCustomUI is vtable slot 7, DISPID 1 (Connection.idl).
struct IRibbonExtensibility : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR ribbonId, BSTR* ribbonXml) = 0;
};

// _KanvelionV1: the class's default interface, dual, with no members of its own.
struct IKanvelionV1 : public IDispatch {};

}  // namespace kanvelion::win
