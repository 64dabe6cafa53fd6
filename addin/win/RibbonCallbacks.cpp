#include "addin/win/RibbonCallbacks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "Connection_idl.h"
#include "addin/RibbonTab.h"
#include "addin/win/ComApplication.h"
#include "win/Bstr.h"

namespace kanvelion::win {

namespace {

// The callbacks' DISPIDs, clear of every interface member's.
enum CallbackId : DISPID { onActionId = 0x1000, getEnabledId, onLoadId };

struct Callback {
    std::u16string_view name;
    CallbackId id;
};
const std::array<Callback, 3> callbacks = {{
    {RibbonTab::onActionCallback, onActionId},
    {RibbonTab::getEnabledCallback, getEnabledId},
    {RibbonTab::onLoadCallback, onLoadId},
}};

}  // namespace

std::optional<DISPID> RibbonCallbacks::memberId(const wchar_t* name) {
    if (!name) return std::nullopt;
    const std::u16string asked = fromWide(std::wstring_view(name));
    for (const Callback& callback : callbacks) {
        const std::u16string known(callback.name);
        if (CompareStringOrdinal(wide(asked), static_cast<int>(asked.size()), wide(known),
                                 static_cast<int>(known.size()), TRUE) == CSTR_EQUAL)
            return callback.id;
    }
    return std::nullopt;
}

std::optional<HRESULT> RibbonCallbacks::invoke(DISPID member, WORD flags, DISPPARAMS* parameters,
                                               VARIANT* result, UINT* argumentError) {
    if (std::none_of(callbacks.begin(), callbacks.end(),
                     [member](const Callback& callback) { return callback.id == member; }))
        return std::nullopt;
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (!parameters || parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    const VARIANT& argument = parameters->rgvarg[0];
    IDispatch* passed = nullptr;
    if (argument.vt == VT_DISPATCH) passed = argument.pdispVal;
    if (argument.vt == (VT_DISPATCH | VT_BYREF) && argument.ppdispVal) passed = *argument.ppdispVal;
    if (!passed) {
        if (argumentError) *argumentError = 0;
        return DISP_E_TYPEMISMATCH;
    }
    if (member == onLoadId) {
        addin_.Ribbon_OnLoad(std::make_shared<ComRibbonUI>(ComPtr<IDispatch>(passed)));
        return S_OK;
    }
    // Office passes its IRibbonControl; any other object is no control of a ribbon.
    ComPtr<IDispatch> held(passed);
    if (!held.query<IUnknown>(IID_IRibbonControl)) {
        if (argumentError) *argumentError = 0;
        return DISP_E_TYPEMISMATCH;
    }
    ComRibbonControl ribbonControl{std::move(held)};
    if (member == getEnabledId) {
        const bool enabled = addin_.Ribbon_GetEnabled(ribbonControl);
        if (result) {
            VariantInit(result);
            result->vt = VT_BOOL;
            result->boolVal = enabled ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }
    addin_.Ribbon_OnAction(ribbonControl);
    return S_OK;
}

}  // namespace kanvelion::win
