#pragma once

// What GetIDsOfNames and Invoke know of one member of an adapter class.

#include <oaidl.h>

#include <vector>

namespace kanvelion::com {

enum class Access { Get, Put, Method };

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
