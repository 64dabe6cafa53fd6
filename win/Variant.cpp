#include "win/Variant.h"

#include "win/Bstr.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

Variant::Variant(Variant&& other) noexcept : value_(other.value_) {
    VariantInit(&other.value_);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        VariantClear(&value_);
        value_ = other.value_;
        VariantInit(&other.value_);
    }
    return *this;
}

Variant Variant::int32(int32_t number) {
    Variant result;
    V_VT(&result.value_) = VT_I4;
    V_I4(&result.value_) = number;
    return result;
}

Variant Variant::real(double number) {
    Variant result;
    V_VT(&result.value_) = VT_R8;
    V_R8(&result.value_) = number;
    return result;
}

Variant Variant::boolean(bool value) {
    Variant result;
    V_VT(&result.value_) = VT_BOOL;
    V_BOOL(&result.value_) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

Variant Variant::text(std::u16string_view text) {
    Variant result;
    V_BSTR(&result.value_) = Bstr(text).release();
    V_VT(&result.value_) = VT_BSTR;
    return result;
}

Variant Variant::dispatch(IDispatch* object) {
    Variant result;
    if (object) object->AddRef();
    V_VT(&result.value_) = VT_DISPATCH;
    V_DISPATCH(&result.value_) = object;
    return result;
}

Variant Variant::copyOf(const VARIANT& value) {
    Variant result;
    throwIfFailed(VariantCopyInd(&result.value_, const_cast<VARIANT*>(&value)));
    return result;
}

VARIANT* Variant::receive() {
    VariantClear(&value_);
    return &value_;
}

VARIANT Variant::release() {
    VARIANT contents = value_;
    VariantInit(&value_);
    return contents;
}

bool Variant::isNothing() const {
    switch (type()) {
        case VT_EMPTY:
        case VT_NULL:
            return true;
        case VT_DISPATCH:
            return V_DISPATCH(&value_) == nullptr;
        case VT_UNKNOWN:
            return V_UNKNOWN(&value_) == nullptr;
        default:
            return false;
    }
}

}  // namespace kanvelion::win
