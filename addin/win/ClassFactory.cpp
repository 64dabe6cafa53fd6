#include "addin/win/ClassFactory.h"

#include <array>

#include "KanvelionV1_idl.h"
#include "addin/win/AddinObject.h"
#include "win/ComFailure.h"
#include "win/ComPtr.h"

namespace kanvelion::win {

namespace {

struct CreatableClass {
    const CLSID& classId;
    ClassFactory::CreateFunction create;
};

// The dialog classes of the type library are not creatable from outside.
const std::array<CreatableClass, 1> creatableClasses{{
    {CLSID_KanvelionV1, &AddinObject::create},
}};

}  // namespace

HRESULT ClassFactory::forClass(REFCLSID classId, REFIID iid, void** object) {
    return comEntry([&] {
        if (!object) return E_POINTER;
        *object = nullptr;
        for (const CreatableClass& entry : creatableClasses) {
            if (entry.classId != classId) continue;
            ComPtr<IClassFactory> factory =
                ComPtr<IClassFactory>::adopt(new ClassFactory(entry.create));
            return factory->QueryInterface(iid, object);
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    return comEntry([&] {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return create_(iid, object);
    });
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    return comEntry([&] {
        ModuleCount::lockServer(lock != FALSE);
        return S_OK;
    });
}

}  // namespace kanvelion::win
