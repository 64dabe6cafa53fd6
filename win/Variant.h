#pragma once

// An owned VARIANT: cleared (its string freed, its object released) when destroyed.

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string_view>

namespace kanvelion::win {

class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { VariantClear(&value_); }

    static Variant int32(int32_t number);
    static Variant real(double number);
    static Variant boolean(bool value);
    static Variant text(std::u16string_view text);  // throws std::bad_alloc
    // Holds its own reference to the object (AddRef).
    static Variant dispatch(IDispatch* object);
    // A copy of any VARIANT, by-reference ones read through (VariantCopyInd); throws
    // HostError when the system cannot copy it.
    static Variant copyOf(const VARIANT& value);

    // For out-parameters: clears what is held and gives the slot to fill.
    VARIANT* receive();
    // Hands the contents to the caller, who must clear them; this one is left empty.
    VARIANT release();

    const VARIANT& get() const { return value_; }
    VARIANT& get() { return value_; }
    VARTYPE type() const { return V_VT(&value_); }
    // Nothing: empty, null, or an object slot without an object.
    bool isNothing() const;

private:
    VARIANT value_;
};

}  // namespace kanvelion::win
