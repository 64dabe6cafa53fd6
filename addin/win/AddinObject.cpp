#include "addin/win/AddinObject.h"

#include <new>

#include "addin/win/ComApplication.h"
#include "addin/win/RibbonCallbacks.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

HRESULT AddinObject::create(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return comEntry([&] {
        ComPtr<_KanvelionV1> created = ComPtr<_KanvelionV1>::adopt(new AddinObject());
        return created->QueryInterface(iid, object);
    });
}

HRESULT AddinObject::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID__KanvelionV1) {
        *object = static_cast<_KanvelionV1*>(this);
    } else if (iid == IID__IDTExtensibility2) {
        *object = static_cast<_IDTExtensibility2*>(this);
    } else if (iid == IID_IRibbonExtensibility) {
        *object = static_cast<IRibbonExtensibility*>(&ribbon_);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT AddinObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT AddinObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return comEntry([&] {
        *info = ComPtr<ITypeInfo>(typeInfo()).detach();
        return S_OK;
    });
}

HRESULT AddinObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    if (count == 1) {
        if (const auto callback = ribbonCallbackId(names[0])) {
            ids[0] = *callback;
            return S_OK;
        }
    }
    return comEntry([&] { return DispGetIDsOfNames(typeInfo(), names, count, ids); });
}

HRESULT AddinObject::Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters,
                            VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (isRibbonCallback(member))
        return invokeRibbonCallback(addin_, member, flags, parameters, argumentError);
    return comEntry([&] {
        return DispInvoke(static_cast<_IDTExtensibility2*>(this), typeInfo(), member, flags,
                          parameters, result, exception, argumentError);
    });
}

ITypeInfo* AddinObject::typeInfo() {
    if (!typeInfo_) typeInfo_ = ServerModule::hostTypeInfo(IID__IDTExtensibility2);
    return typeInfo_.get();
}

HRESULT AddinObject::OnConnection(IDispatch* application, ext_ConnectMode, IDispatch* addInInst,
                                  SAFEARRAY**) {
    return comEntry([&] {
        ApplicationRef host;
        if (application) host = std::make_shared<ComApplication>(ComPtr<IDispatch>(application));
        AddInInstanceRef instance;
        if (addInInst) instance = std::make_shared<ComAddInInstance>(ComPtr<IDispatch>(addInInst));
        addin_.AddinInstance_OnConnection(std::move(host), instance);
        return S_OK;
    });
}

HRESULT AddinObject::OnDisconnection(ext_DisconnectMode removeMode, SAFEARRAY**) {
    return comEntry([&] {
        addin_.AddinInstance_OnDisconnection(removeMode);
        return S_OK;
    });
}

HRESULT AddinObject::OnAddInsUpdate(SAFEARRAY**) {
    return S_OK;
}

HRESULT AddinObject::OnStartupComplete(SAFEARRAY**) {
    return S_OK;
}

HRESULT AddinObject::OnBeginShutdown(SAFEARRAY**) {
    return S_OK;
}

}  // namespace kanvelion::win
