#pragma once

// Calls an IDispatch the way the add-in's late-bound calls do, for tests: positional
// arguments reversed into rgvarg, named arguments first, a put's value named
// DISPID_PROPERTYPUT. Out-parameters start from sentinels, so a test sees what was written.

#include <oaidl.h>

#include <string>
#include <utility>
#include <vector>

#include "win/Bstr.h"
#include "win/ComPtr.h"
#include "win/Variant.h"

namespace kanvelion::com::testing {

using win::Variant;

// What Invoke leaves in a result it did not write.
inline constexpr int32_t resultSentinel = 0x5E5E5E5E;

struct Outcome {
    HRESULT result = E_UNEXPECTED;
    Variant value;
    SCODE scode = 0;
    std::u16string description;
    UINT argumentError = 0xFFFF;
};

struct NamedArgument {
    DISPID position;
    Variant value;
};

inline Outcome invoke(IDispatch* object, DISPID member, WORD flags,
                      std::vector<Variant> positional = {}, std::vector<NamedArgument> named = {}) {
    std::vector<VARIANT> arguments;
    std::vector<DISPID> names;
    for (NamedArgument& argument : named) {
        arguments.push_back(argument.value.release());
        names.push_back(argument.position);
    }
    for (auto it = positional.rbegin(); it != positional.rend(); ++it)
        arguments.push_back(it->release());
    DISPPARAMS params{arguments.data(), names.data(), static_cast<UINT>(arguments.size()),
                      static_cast<UINT>(names.size())};
    Outcome outcome;
    outcome.value = Variant::int32(resultSentinel);
    EXCEPINFO exception{};
    outcome.result = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                    &outcome.value.get(), &exception, &outcome.argumentError);
    outcome.scode = exception.scode;
    outcome.description = win::Bstr::adopt(exception.bstrDescription).text();
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    for (VARIANT& argument : arguments) VariantClear(&argument);
    return outcome;
}

inline Outcome get(IDispatch* object, DISPID member, std::vector<Variant> positional = {}) {
    return invoke(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(positional));
}

inline Outcome call(IDispatch* object, DISPID member, std::vector<Variant> positional = {},
                    std::vector<NamedArgument> named = {}) {
    return invoke(object, member, DISPATCH_METHOD, std::move(positional), std::move(named));
}

inline Outcome put(IDispatch* object, DISPID member, Variant value) {
    std::vector<NamedArgument> named;
    named.push_back({DISPID_PROPERTYPUT, std::move(value)});
    return invoke(object, member, DISPATCH_PROPERTYPUT, {}, std::move(named));
}

// Variants for argument lists.
template <class... Values>
std::vector<Variant> arguments(Values&&... values) {
    std::vector<Variant> list;
    (list.push_back(std::forward<Values>(values)), ...);
    return list;
}

// The object a member gave; empty for Nothing or anything else.
inline win::ComPtr<IDispatch> objectOf(const Outcome& outcome) {
    if (outcome.value.type() != VT_DISPATCH) return nullptr;
    return win::ComPtr<IDispatch>(outcome.value.get().pdispVal);
}

inline DISPID idOf(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

}  // namespace kanvelion::com::testing
