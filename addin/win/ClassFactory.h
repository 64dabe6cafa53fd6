#pragma once

// The one class factory of the server: creates the class it was made for through that
// class's create function, looked up in the table of creatable classes.

#include <unknwn.h>

#include <array>

#include "win/ComObject.h"

namespace kanvelion::win {

class ClassFactory final : public ComObject<ClassFactory, IClassFactory> {
public:
    using CreateFunction = HRESULT (*)(REFIID iid, void** object);

    // DllGetClassObject: the factory of a class in the table.
    static HRESULT forClass(REFCLSID classId, REFIID iid, void** object);

    std::array<GivenInterface, 2> interfaces() {
        return {{{IID_IUnknown, this}, {IID_IClassFactory, this}}};
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    friend class ComObject<ClassFactory, IClassFactory>;
    explicit ClassFactory(CreateFunction create) : create_(create) {}
    ~ClassFactory() = default;

    CreateFunction create_;
};

}  // namespace kanvelion::win
