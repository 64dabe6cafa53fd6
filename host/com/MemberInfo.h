#pragma once

// What GetIDsOfNames and Invoke know of one member of an adapter class.

#include <oaidl.h>

#include <vector>

namespace kanvelion::com {

enum class Access { Get, Put, Method };

// The identifier this host answers for a member's named parameter at `position`. Not the
// position itself, on purpose: a client must ask for the identifiers by name, and one that
// assumes positions fails here. (A guess: Excel, answering from its type library, gives
// the positions, which a client cannot rely on either.)
inline constexpr DISPID firstParameterId = 0x4B00;
constexpr DISPID parameterId(std::size_t position) {
    return firstParameterId + static_cast<DISPID>(position);
}

// A property with get and put has two entries with the same name and DISPID.
// `parameters` name the positions, for named arguments; every position past them is
// refused as a surplus argument.
struct MemberInfo {
    const wchar_t* name;
    DISPID id;
    Access access;
    std::vector<const wchar_t*> parameters;
};

}  // namespace kanvelion::com
