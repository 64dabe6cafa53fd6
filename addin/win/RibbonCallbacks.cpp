#include "addin/win/RibbonCallbacks.h"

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

// The callbacks, in the order of their DISPIDs from firstCallbackId.
const std::array<std::u16string_view, 3> callbackNames = {
    RibbonTab::onActionCallback, RibbonTab::getEnabledCallback, RibbonTab::onLoadCallback};
constexpr DISPID firstCallbackId = 0x1000;

}  // namespace

std::optional<DISPID> RibbonCallbacks::memberId(const wchar_t* name) {
    if (!name) return std::nullopt;
    const std::u16string asked = fromWide(std::wstring_view(name));
    for (std::size_t i = 0; i < callbackNames.size(); ++i) {
        const std::u16string known(callbackNames[i]);
        if (CompareStringOrdinal(wide(asked), static_cast<int>(asked.size()), wide(known),
                                 static_cast<int>(known.size()), TRUE) == CSTR_EQUAL)
            return firstCallbackId + static_cast<DISPID>(i);
    }
    return std::nullopt;
}

std::optional<HRESULT> RibbonCallbacks::invoke(DISPID member, WORD flags, DISPPARAMS* parameters,
                                               VARIANT* result, UINT* argumentError) {
    if (member < firstCallbackId ||
        member >= firstCallbackId + static_cast<DISPID>(callbackNames.size()))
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
    const std::u16string_view name = callbackNames[member - firstCallbackId];
    if (name == RibbonTab::onLoadCallback) {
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
    if (name == RibbonTab::getEnabledCallback) {
        const bool enabled = addin_.Ribbon_GetEnabled(ribbonControl);
        if (result) {
            VariantInit(result);
            result->vt = VT_BOOL;
            result->boolVal = enabled ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }
    addin_.ribbonCallback(name, ribbonControl);
    return S_OK;
}

}  // namespace kanvelion::win
