#include "addin/win/Dispatcher.h"

#include "addin/win/ComFailure.h"

namespace kanvelion::win {

namespace {

Variant invoke(IDispatch* object, DISPID member, WORD flags, Arguments positional,
               NamedArguments named) {
    if (!object) runtime_error::throwObjectNotSet();
    // rgvarg holds the arguments from last to first as written (positional, then named),
    // so the named ones come first, matching rgdispidNamedArgs.
    std::vector<VARIANT> arguments;
    std::vector<DISPID> namedIds;
    arguments.reserve(named.size() + positional.size());
    for (auto argument = named.rbegin(); argument != named.rend(); ++argument) {
        namedIds.push_back(argument->id);
        arguments.push_back(argument->value.get());
    }
    for (auto argument = positional.rbegin(); argument != positional.rend(); ++argument) {
        arguments.push_back(argument->get());
    }
    DISPPARAMS parameters{};
    parameters.rgvarg = arguments.empty() ? nullptr : arguments.data();
    parameters.cArgs = static_cast<UINT>(arguments.size());
    parameters.rgdispidNamedArgs = namedIds.empty() ? nullptr : namedIds.data();
    parameters.cNamedArgs = static_cast<UINT>(namedIds.size());

    Variant result;
    ExceptionInfo exception;
    UINT argumentError = 0;
    // An assignment gives no result.
    VARIANT* resultSlot = flags == DISPATCH_PROPERTYPUT ? nullptr : result.receive();
    HRESULT outcome = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                     resultSlot, exception.get(), &argumentError);
    // The VARIANTs in `arguments` are shallow copies; their owners clear them.
    if (FAILED(outcome)) throw hostErrorFrom(outcome, &exception);
    return result;
}

}  // namespace

DISPID MemberNames::id(IDispatch* object, std::wstring_view member) {
    return ids(object, {member}).front();
}

std::vector<DISPID> MemberNames::ids(IDispatch* object,
                                     std::initializer_list<std::wstring_view> names) {
    std::wstring key;
    for (std::wstring_view name : names) {
        if (!key.empty()) key += L'|';
        key += name;
    }
    for (const auto& [knownKey, ids] : known_) {
        if (knownKey == key) return ids;
    }
    if (!object) runtime_error::throwObjectNotSet();
    std::vector<std::wstring> copies(names.begin(), names.end());
    std::vector<LPOLESTR> pointers;
    for (std::wstring& name : copies) pointers.push_back(name.data());
    std::vector<DISPID> ids(copies.size(), DISPID_UNKNOWN);
    throwIfFailed(object->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                        LOCALE_USER_DEFAULT, ids.data()));
    known_.emplace_back(std::move(key), std::move(ids));
    return known_.back().second;
}

Variant getProperty(IDispatch* object, DISPID member, Arguments positional, NamedArguments named) {
    return invoke(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(positional),
                  std::move(named));
}

void callMethod(IDispatch* object, DISPID member, Arguments positional) {
    invoke(object, member, DISPATCH_METHOD, std::move(positional), {});
}

void putProperty(IDispatch* object, DISPID member, Variant value) {
    NamedArguments named;
    named.push_back({DISPID_PROPERTYPUT, std::move(value)});
    invoke(object, member, DISPATCH_PROPERTYPUT, {}, std::move(named));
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
