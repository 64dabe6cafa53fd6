#include "win/Dispatcher.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "win/ComFailure.h"

namespace kanvelion::win {

namespace {

Variant invoke(IDispatch* object, DISPID member, WORD flags, std::span<const Variant> positional,
               NamedArguments named) {
    if (!object) runtime_error::throwObjectNotSet();
    if (positional.size() + named.size() > maxArguments)
        throw std::length_error("too many arguments");
    // rgvarg holds the arguments from last to first as written (positional, then named),
    // so the named ones come first, matching rgdispidNamedArgs. The VARIANTs are shallow
    // copies; their owners clear them.
    std::array<VARIANT, maxArguments> arguments;
    std::array<DISPID, maxArguments> namedIds;
    UINT count = 0;
    for (auto argument = std::rbegin(named); argument != std::rend(named); ++argument) {
        namedIds[count] = argument->id;
        arguments[count++] = argument->value.get();
    }
    for (auto argument = std::rbegin(positional); argument != std::rend(positional); ++argument) {
        arguments[count++] = argument->get();
    }
    DISPPARAMS parameters{};
    parameters.rgvarg = count == 0 ? nullptr : arguments.data();
    parameters.cArgs = count;
    parameters.rgdispidNamedArgs = named.size() == 0 ? nullptr : namedIds.data();
    parameters.cNamedArgs = static_cast<UINT>(named.size());

    Variant result;
    ExceptionInfo exception;
    UINT argumentError = 0;
    // An assignment gives no result.
    VARIANT* resultSlot = flags == DISPATCH_PROPERTYPUT ? nullptr : result.receive();
    HRESULT outcome = object->Invoke(member, IID_NULL, hostLocale, flags, &parameters, resultSlot,
                                     exception.get(), &argumentError);
    if (FAILED(outcome)) throw hostErrorFrom(outcome, &exception);
    return result;
}

}  // namespace

DISPID MemberNames::id(IDispatch* object, std::wstring_view member) {
    return ids(object, {member}).front();
}

const std::vector<DISPID>& MemberNames::ids(IDispatch* object,
                                            std::initializer_list<std::wstring_view> names) {
    for (const Known& known : known_) {
        if (std::equal(known.names.begin(), known.names.end(), names.begin(), names.end())) {
            return known.ids;
        }
    }
    if (!object) runtime_error::throwObjectNotSet();
    Known looked{std::vector<std::wstring>(names.begin(), names.end()), {}};
    std::vector<LPOLESTR> pointers;
    for (std::wstring& name : looked.names) pointers.push_back(name.data());
    looked.ids.assign(looked.names.size(), DISPID_UNKNOWN);
    throwIfFailed(object->GetIDsOfNames(IID_NULL, pointers.data(),
                                        static_cast<UINT>(pointers.size()), hostLocale,
                                        looked.ids.data()));
    known_.push_back(std::move(looked));
    return known_.back().ids;
}

Variant getProperty(IDispatch* object, DISPID member, Arguments positional, NamedArguments named) {
    return invoke(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                  {positional.begin(), positional.size()}, named);
}

Variant getPropertyWith(IDispatch* object, DISPID member, std::span<const Variant> positional) {
    return invoke(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, positional, {});
}

void callMethod(IDispatch* object, DISPID member, Arguments positional) {
    invoke(object, member, DISPATCH_METHOD, {positional.begin(), positional.size()}, {});
}

void putProperty(IDispatch* object, DISPID member, Variant value) {
    invoke(object, member, DISPATCH_PROPERTYPUT, {}, {{DISPID_PROPERTYPUT, std::move(value)}});
}

ComPtr<IDispatch> objectOf(const Variant& result) {
    if (result.isNothing()) return nullptr;
    if (result.type() == VT_DISPATCH) return ComPtr<IDispatch>(V_DISPATCH(&result.get()));
    if (result.type() == VT_UNKNOWN) {
        ComPtr<IDispatch> object;
        if (SUCCEEDED(V_UNKNOWN(&result.get())->QueryInterface(IID_IDispatch, object.putVoid()))) {
            return object;
        }
    }
    throwObjectRequired();
}

}  // namespace kanvelion::win
