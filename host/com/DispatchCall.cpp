#include "host/com/DispatchCall.h"

#include "host/com/CellVariant.h"
#include "host/com/DispatchAdapter.h"
#include "host/com/UnexpectedCall.h"
#include "tools/HostError.h"
#include "win/Bstr.h"
#include "win/CellVariant.h"
#include "win/Variant.h"

namespace kanvelion::com {

namespace {

bool isMissing(const VARIANT& value) {
    return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
}

}  // namespace

DispatchCall::DispatchCall(const char* className, const MemberInfo& member,
                           const DISPPARAMS& params, VARIANT* result)
    : className_(className),
      member_(member),
      parameters_(member.parameters.size()),
      result_(result) {
    const bool isPut = member.access == Access::Put;
    const size_t parameterCount = parameters_.size();
    UINT named = params.cNamedArgs;
    UINT firstNamed = 0;
    if (isPut) {
        // A put carries its value as the named argument DISPID_PROPERTYPUT, first in rgvarg.
        if (named == 0 || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            throw DispatchFault{DISP_E_PARAMNOTFOUND};
        putValue_ = {&params.rgvarg[0], 0};
        firstNamed = 1;
    }
    const UINT positional = params.cArgs - named;
    if (positional > parameterCount) throw DispatchFault{DISP_E_BADPARAMCOUNT};
    for (UINT i = 0; i < positional; ++i) {
        const UINT index = params.cArgs - 1 - i;
        parameters_[i] = {&params.rgvarg[index], index};
    }
    for (UINT i = firstNamed; i < named; ++i) {
        const DISPID position = params.rgdispidNamedArgs[i] - firstParameterId;
        if (position < 0 || static_cast<size_t>(position) >= parameterCount ||
            parameters_[position].value)
            throw DispatchFault{DISP_E_PARAMNOTFOUND, i};
        parameters_[position] = {&params.rgvarg[i], i};
    }
    for (Slot& slot : parameters_)
        if (slot.value && isMissing(*slot.value)) slot.value = nullptr;
}

bool DispatchCall::given(size_t position) const {
    return parameters_.at(position).value;
}

void DispatchCall::refuse(std::initializer_list<size_t> positions) const {
    for (size_t position : positions)
        if (given(position))
            unexpected(nameText(member_.parameters[position]) +
                       " given; the stand-in host has nothing to map it to");
}

void DispatchCall::unexpected(const std::string& what) const {
    failUnexpected(std::string(className_) + "." + nameText(member_.name) + ": " + what);
}

const DispatchCall::Slot& DispatchCall::required(size_t position) const {
    const Slot& slot = parameters_.at(position);
    if (!slot.value)
        unexpected(nameText(member_.parameters[position]) +
                   " omitted; the stand-in host needs every argument it maps");
    return slot;
}

VARIANT DispatchCall::coerced(const Slot& slot, VARTYPE type) const {
    VARIANT converted;
    VariantInit(&converted);
    // VariantChangeType dereferences by-reference arguments itself and only reads its
    // source, whatever its signature says.
    const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT*>(slot.value), 0, type);
    if (FAILED(result)) throw DispatchFault{result, slot.index};
    return converted;
}

int32_t DispatchCall::int32Argument(size_t position) const {
    return coerced(required(position), VT_I4).lVal;
}

std::u16string DispatchCall::textArgument(size_t position) const {
    return win::Bstr::adopt(coerced(required(position), VT_BSTR).bstrVal).text();
}

CellValue DispatchCall::valueArgument(size_t position) const {
    const Slot& slot = required(position);
    std::optional<CellValue> value = cellOfVariant(*slot.value);
    if (!value) throw DispatchFault{DISP_E_TYPEMISMATCH, slot.index};
    return *std::move(value);
}

DispatchAdapter* DispatchCall::adapterIn(const Slot& slot) const {
    const VARIANT* value = slot.value;
    if (value->vt == (VT_DISPATCH | VT_BYREF)) {
        if (!value->ppdispVal) throw DispatchFault{E_POINTER, slot.index};
        return adapterBehind(*value->ppdispVal, slot.index);
    }
    if (value->vt != VT_DISPATCH) throw DispatchFault{DISP_E_TYPEMISMATCH, slot.index};
    return adapterBehind(value->pdispVal, slot.index);
}

int32_t DispatchCall::int32Put() const {
    return coerced(putValue_, VT_I4).lVal;
}

bool DispatchCall::boolPut() const {
    return coerced(putValue_, VT_BOOL).boolVal != VARIANT_FALSE;
}

std::u16string DispatchCall::textPut() const {
    return win::Bstr::adopt(coerced(putValue_, VT_BSTR).bstrVal).text();
}

ValueBlock DispatchCall::blockPut() const {
    try {
        return win::valueBlockOf(Variant::copyOf(*putValue_.value));
    } catch (const HostError&) {
        throw DispatchFault{DISP_E_TYPEMISMATCH, putValue_.index};
    }
}

void DispatchCall::returnInt32(int32_t value) {
    if (!result_) return;
    VariantInit(result_);
    result_->vt = VT_I4;
    result_->lVal = value;
}

void DispatchCall::returnText(const std::u16string& text) {
    if (!result_) return;
    VariantInit(result_);
    result_->vt = VT_BSTR;
    result_->bstrVal = win::Bstr(text).release();
}

void DispatchCall::returnValue(const CellValue& value) {
    if (result_) *result_ = variantOfCell(value).release();
}

void DispatchCall::returnBlock(const ValueBlock& block) {
    if (result_) *result_ = win::variantOf(block).release();
}

void DispatchCall::returnBoolean(std::optional<bool> value) {
    if (!result_) return;
    VariantInit(result_);
    if (!value) {
        result_->vt = VT_NULL;
        return;
    }
    result_->vt = VT_BOOL;
    result_->boolVal = *value ? VARIANT_TRUE : VARIANT_FALSE;
}

void DispatchCall::returnNull() {
    if (!result_) return;
    VariantInit(result_);
    result_->vt = VT_NULL;
}

void DispatchCall::returnObject(ComPtr<IDispatch> object) {
    if (!result_) return;
    VariantInit(result_);
    result_->vt = VT_DISPATCH;
    result_->pdispVal = object.detach();
}

void DispatchCall::returnEnumerator(ComPtr<IEnumVARIANT> enumerator) {
    if (!result_) return;
    VariantInit(result_);
    result_->vt = VT_UNKNOWN;
    result_->punkVal = enumerator.detach();
}

}  // namespace kanvelion::com
