#pragma once

// Late-bound calls through IDispatch: arguments are given in their natural order and
// reversed into DISPPARAMS here; a failed call throws the runtime's HostError.

#include <oaidl.h>

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win/ComPtr.h"
#include "win/Variant.h"

namespace kanvelion::win {

// Arguments in their natural order, as a braced list at the call; a call passes no more
// than maxArguments in all. Nothing is allocated to pass them.
using Arguments = std::initializer_list<Variant>;

struct NamedArgument {
    DISPID id;
    Variant value;
};
using NamedArguments = std::initializer_list<NamedArgument>;
// Application.Union takes 30 ranges.
inline constexpr std::size_t maxArguments = 30;

// The locale of every call into the host: US English, as VBA and Office's own tools pass
// it. Excel then reads texts put into cells by en-US conventions, and an Excel without
// the user's language resources does not fail with 0x80028018 ("Old format or
// invalid type library"); see Microsoft KB 320369.
inline constexpr LCID hostLocale = 1033;

// The dispatch identifiers of one object type's members, each looked up by name on its
// first use and kept for every later object of that type.
class MemberNames {
public:
    DISPID id(IDispatch* object, std::wstring_view member);
    // A member and the identifiers of its named parameters, in the order given.
    const std::vector<DISPID>& ids(IDispatch* object,
                                   std::initializer_list<std::wstring_view> names);

private:
    struct Known {
        std::vector<std::wstring> names;
        std::vector<DISPID> ids;
    };
    std::deque<Known> known_;  // stable: callers keep references to the ids
};

// Reads a property or calls a member for its result (DISPATCH_PROPERTYGET | DISPATCH_METHOD).
Variant getProperty(IDispatch* object, DISPID member, Arguments positional = {},
                    NamedArguments named = {});
// The same with positional arguments only, as many as the caller has.
Variant getPropertyWith(IDispatch* object, DISPID member, std::span<const Variant> positional);
// Calls a member as a statement (DISPATCH_METHOD); any result is dropped.
void callMethod(IDispatch* object, DISPID member, Arguments positional = {});
// Assigns a property (DISPATCH_PROPERTYPUT, the value as the named DISPID_PROPERTYPUT).
void putProperty(IDispatch* object, DISPID member, Variant value);

// The object a result holds: empty for Nothing; error 424 when it is no object.
ComPtr<IDispatch> objectOf(const Variant& result);

}  // namespace kanvelion::win
