#pragma once

// One IDispatch::Invoke as an adapter member sees it: the arguments sorted into parameter
// positions (positional ones come reversed in rgvarg, named ones carry the identifier
// parameterId gives for their position), typed readers that coerce like a real host does,
// and the result slot.

#include <oaidl.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "host/com/MemberInfo.h"
#include "tools/CellValue.h"
#include "tools/ValueBlock.h"
#include "win/ComPtr.h"

namespace kanvelion::com {

using win::ComPtr;

class DispatchAdapter;

// Ends an Invoke with `result`; `argumentIndex` is the rgvarg index for puArgErr.
struct DispatchFault {
    HRESULT result;
    UINT argumentIndex = 0;
};

class DispatchCall {
public:
    // Sorts the arguments for `member` of an object of class `className`; a put's value is
    // the named argument DISPID_PROPERTYPUT. Throws DispatchFault for a surplus or unknown
    // argument.
    DispatchCall(const char* className, const MemberInfo& member, const DISPPARAMS& params,
                 VARIANT* result);

    // Whether the parameter at `position` was given (a VT_ERROR DISP_E_PARAMNOTFOUND counts
    // as omitted, as the runtime passes it for a skipped optional argument).
    bool given(size_t position) const;
    // Ends the run as an unexpected call when one of `positions` was given: the stand-in
    // has nothing to map it to.
    void refuse(std::initializer_list<size_t> positions) const;

    // Readers of parameters; an omitted one ends the run as an unexpected call, since every
    // member here maps to one stand-in call that needs it. Conversion failures throw
    // DispatchFault with VariantChangeType's result.
    int32_t int32Argument(size_t position) const;
    std::u16string textArgument(size_t position) const;
    CellValue valueArgument(size_t position) const;
    // An object argument that must be one of this host's adapters of type Adapter:
    // nullptr for Nothing, a type mismatch for any other object or value.
    template <class Adapter>
    Adapter* adapterArgument(size_t position) const {
        const Slot& slot = required(position);
        DispatchAdapter* object = adapterIn(slot);
        if (!object) return nullptr;
        Adapter* adapter = dynamic_cast<Adapter*>(object);
        if (!adapter) throw DispatchFault{DISP_E_TYPEMISMATCH, slot.index};
        return adapter;
    }

    bool putIsBoolean() const { return putValue_.value->vt == VT_BOOL; }
    bool putIsText() const { return putValue_.value->vt == VT_BSTR; }
    // The value of a property put, coerced.
    int32_t int32Put() const;
    bool boolPut() const;
    std::u16string textPut() const;
    // A put of a block's values: an array of cell values, or one value as a 1 x 1 block.
    ValueBlock blockPut() const;

    // Result writers; nothing is written when the caller asked for no result.
    void returnInt32(int32_t value);
    void returnText(const std::u16string& text);
    void returnValue(const CellValue& value);
    // A 1 x 1 block as its one value, else a two-dimensional array counted from 1.
    void returnBlock(const ValueBlock& block);
    void returnBoolean(std::optional<bool> value);  // Null for nothing
    void returnNull();
    void returnObject(ComPtr<IDispatch> object);             // an empty reference is Nothing
    void returnEnumerator(ComPtr<IEnumVARIANT> enumerator);  // as VT_UNKNOWN

private:
    struct Slot {
        const VARIANT* value = nullptr;
        UINT index = 0;  // in rgvarg
    };
    [[noreturn]] void unexpected(const std::string& what) const;
    const Slot& required(size_t position) const;
    VARIANT coerced(const Slot& slot, VARTYPE type) const;  // caller clears the result
    DispatchAdapter* adapterIn(const Slot& slot) const;

    const char* className_;
    const MemberInfo& member_;
    std::vector<Slot> parameters_;
    Slot putValue_;
    VARIANT* result_;
};

}  // namespace kanvelion::com
