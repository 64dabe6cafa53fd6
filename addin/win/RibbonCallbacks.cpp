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
const std::array<std::u16string_view, 1> callbackNames = {RibbonTab::onActionCallback};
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
                                               UINT* argumentError) {
    if (member < firstCallbackId ||
        member >= firstCallbackId + static_cast<DISPID>(callbackNames.size()))
        return std::nullopt;
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (!parameters || parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    const VARIANT& argument = parameters->rgvarg[0];
    IDispatch* control = nullptr;
    if (argument.vt == VT_DISPATCH) control = argument.pdispVal;
    if (argument.vt == (VT_DISPATCH | VT_BYREF) && argument.ppdispVal)
        control = *argument.ppdispVal;
    // Office passes its IRibbonControl; any other object is no control of a ribbon.
    ComPtr<IDispatch> held(control);
    if (!held || !held.query<IUnknown>(IID_IRibbonControl)) {
        if (argumentError) *argumentError = 0;
        return DISP_E_TYPEMISMATCH;
    }
    ComRibbonControl ribbonControl{std::move(held)};
    const std::u16string name(callbackNames[member - firstCallbackId]);
    addin_.ribbonCallback(name, ribbonControl);
    return S_OK;
}

}  // namespace kanvelion::win
