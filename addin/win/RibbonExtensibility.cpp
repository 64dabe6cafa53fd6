#include "addin/win/RibbonExtensibility.h"

#include "addin/RibbonTab.h"
#include "addin/win/RibbonCallbacks.h"
#include "addin/win/ServerModule.h"
#include "win/Bstr.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

HRESULT RibbonExtensibility::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT RibbonExtensibility::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    try {
        *info = ServerModule::hostTypeInfo(IID_IRibbonExtensibility).detach();
        return S_OK;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

HRESULT RibbonExtensibility::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    if (count == 1) {
        if (const auto callback = ribbonCallbackId(names[0])) {
            ids[0] = *callback;
            return S_OK;
        }
    }
    try {
        ComPtr<ITypeInfo> info = ServerModule::hostTypeInfo(IID_IRibbonExtensibility);
        return DispGetIDsOfNames(info.get(), names, count, ids);
    } catch (...) {
        return hresultFromCurrentException();
    }
}

HRESULT RibbonExtensibility::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                    VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    if (isRibbonCallback(member))
        return invokeRibbonCallback(addin_, member, flags, parameters, argumentError);
    try {
        ComPtr<ITypeInfo> info = ServerModule::hostTypeInfo(IID_IRibbonExtensibility);
        return DispInvoke(static_cast<IRibbonExtensibility*>(this), info.get(), member, flags,
                          parameters, result, exception, argumentError);
    } catch (...) {
        return hresultFromCurrentException();
    }
}

HRESULT RibbonExtensibility::GetCustomUI(BSTR ribbonId, BSTR* ribbonXml) {
    if (!ribbonXml) return E_POINTER;
    *ribbonXml = nullptr;
    try {
        const std::u16string id = fromWide(ribbonId, ribbonId ? SysStringLen(ribbonId) : 0);
        *ribbonXml = Bstr(RibbonTab::customUI(id)).release();
        return S_OK;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

}  // namespace kanvelion::win
