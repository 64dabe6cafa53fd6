#pragma once

// The one class factory of the server: creates the class it was made for through that
// class's create function, looked up in the table of creatable classes.

#include <unknwn.h>

#include "addin/win/ServerModule.h"

namespace kanvelion::win {

class ClassFactory final : public IClassFactory, private ServerObject<ClassFactory> {
public:
    using CreateFunction = HRESULT (*)(REFIID iid, void** object);

    // DllGetClassObject: the factory of a class in the table.
    static HRESULT forClass(REFCLSID classId, REFIID iid, void** object);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return addReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return releaseReference(); }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    friend class ServerObject<ClassFactory>;
    explicit ClassFactory(CreateFunction create) : create_(create) {}
    ~ClassFactory() = default;

    CreateFunction create_;
};

}  // namespace kanvelion::win
