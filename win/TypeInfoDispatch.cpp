#include "win/TypeInfoDispatch.h"

#include "win/ComFailure.h"

namespace kanvelion::win {

HRESULT TypeInfoDispatch::getTypeInfoCount(UINT* count) {
    return comEntry([&] {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    });
}

HRESULT TypeInfoDispatch::getTypeInfo(UINT index, ITypeInfo** info) {
    return comEntry([&] {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        *info = ComPtr<ITypeInfo>(typeInfo()).detach();
        return S_OK;
    });
}

HRESULT TypeInfoDispatch::getIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) {
    return comEntry([&] {
        if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        if (!names || !ids) return E_POINTER;
        if (count == 1 && extension_) {
            if (const auto id = extension_->memberId(names[0])) {
                ids[0] = *id;
                return S_OK;
            }
        }
        return DispGetIDsOfNames(typeInfo(), names, count, ids);
    });
}

HRESULT TypeInfoDispatch::invoke(DISPID member, REFIID iid, WORD flags, DISPPARAMS* parameters,
                                 VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    return comEntry([&] {
        if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        if (extension_) {
            if (const auto done =
                    extension_->invoke(member, flags, parameters, result, argumentError))
                return *done;
        }
        return DispInvoke(instance_, typeInfo(), member, flags, parameters, result, exception,
                          argumentError);
    });
}

ITypeInfo* TypeInfoDispatch::typeInfo() {
    if (!typeInfo_) typeInfo_ = load_();
    return typeInfo_.get();
}

}  // namespace kanvelion::win
