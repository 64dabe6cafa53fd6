#pragma once

// The IDispatch of one of our own COM interfaces, answered from its type information: the
// type information is loaded on first use and kept, a reserved riid other than IID_NULL
// is refused, and every entry runs through comEntry. Members that the type information
// does not describe (the names a host looks up late, such as ribbon callbacks) come from
// an extension asked first.

#include <windows.h>

#include <oaidl.h>

#include <functional>
#include <optional>

#include "win/ComPtr.h"

namespace kanvelion::win {

// Members beside those of the type information.
class DispatchExtension {
public:
    virtual ~DispatchExtension() = default;
    // The DISPID of that name; nothing for a name of no member of the extension.
    virtual std::optional<DISPID> memberId(const wchar_t* name) = 0;
    // Runs the member, writing its result where `result` is not null; nothing for a DISPID
    // of no member of the extension.
    virtual std::optional<HRESULT> invoke(DISPID member, WORD flags, DISPPARAMS* parameters,
                                          VARIANT* result, UINT* argumentError) = 0;
};

class TypeInfoDispatch {
public:
    using Loader = std::function<ComPtr<ITypeInfo>()>;
    // `instance` is the interface pointer whose vtable the type information describes.
    TypeInfoDispatch(Loader load, void* instance, DispatchExtension* extension = nullptr)
        : load_(std::move(load)), instance_(instance), extension_(extension) {}
    TypeInfoDispatch(const TypeInfoDispatch&) = delete;
    TypeInfoDispatch& operator=(const TypeInfoDispatch&) = delete;

    HRESULT getTypeInfoCount(UINT* count);
    HRESULT getTypeInfo(UINT index, ITypeInfo** info);
    HRESULT getIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, DISPID* ids);
    HRESULT invoke(DISPID member, REFIID iid, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError);

private:
    ITypeInfo* typeInfo();  // throws a HostError when it cannot be loaded

    Loader load_;
    void* instance_;
    DispatchExtension* extension_;
    ComPtr<ITypeInfo> typeInfo_;
};

// The IDispatch members of an object's interfaces (dual or dispatch), all answered by one
// TypeInfoDispatch from the type information of `Described`.
template <class Described, class... Others>
class DispatchedBy : public Others..., public Described {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return dispatch_.getTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        return dispatch_.getTypeInfo(index, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        return dispatch_.getIDsOfNames(iid, names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return dispatch_.invoke(member, iid, flags, parameters, result, exception, argumentError);
    }

protected:
    DispatchedBy(TypeInfoDispatch::Loader load, DispatchExtension* extension)
        : dispatch_(std::move(load), static_cast<Described*>(this), extension) {}

private:
    TypeInfoDispatch dispatch_;
};

}  // namespace kanvelion::win
