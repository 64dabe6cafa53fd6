#pragma once

// IUnknown for a host object with one interface besides IUnknown: the reference count
// starts at one, owned by whoever created the object.

#include <unknwn.h>

namespace kanvelion::com {

template <class Interface>
class UnknownObject : public Interface {
public:
    explicit UnknownObject(const IID& iid) : iid_(iid) {}
    UnknownObject(const UnknownObject&) = delete;
    UnknownObject& operator=(const UnknownObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != iid_) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~UnknownObject() = default;

private:
    const IID& iid_;
    ULONG references_ = 1;
};

}  // namespace kanvelion::com
