// The COM object kit: QueryInterface from the list an object gives, its reference count,
// and the module's count of live objects and locks.

#include <array>
#include <gtest/gtest.h>

#include "win/ComObject.h"

namespace kanvelion::win {
namespace {

// An object with two interfaces on separate pointers, as the add-in object has.
struct TwoInterfaces : IClassFactory, IPersist {};

class Probe final : public ComObject<Probe, TwoInterfaces> {
public:
    static Probe* make() { return new Probe(); }

    std::array<GivenInterface, 3> interfaces() {
        IClassFactory* factory = this;
        return {{{IID_IUnknown, factory},
                 {IID_IClassFactory, factory},
                 {IID_IPersist, static_cast<IPersist*>(this)}}};
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }

private:
    friend class ComObject<Probe, TwoInterfaces>;
    Probe() = default;
    ~Probe() = default;
};

TEST(ComObject, GivesEachListedInterfaceWithAReference) {
    Probe* probe = Probe::make();
    struct Asked {
        const IID& iid;
        void* expected;
    };
    const Asked asked[] = {{IID_IUnknown, static_cast<IClassFactory*>(probe)},
                           {IID_IClassFactory, static_cast<IClassFactory*>(probe)},
                           {IID_IPersist, static_cast<IPersist*>(probe)}};
    for (const Asked& a : asked) {
        void* given = nullptr;
        ASSERT_EQ(static_cast<IClassFactory*>(probe)->QueryInterface(a.iid, &given), S_OK);
        EXPECT_EQ(given, a.expected);
        EXPECT_EQ(static_cast<IUnknown*>(given)->Release(), 1u);
    }
    // The same object answers through every interface.
    void* viaPersist = nullptr;
    EXPECT_EQ(static_cast<IPersist*>(probe)->QueryInterface(IID_IClassFactory, &viaPersist), S_OK);
    EXPECT_EQ(viaPersist, static_cast<IClassFactory*>(probe));
    static_cast<IClassFactory*>(probe)->Release();
    static_cast<IClassFactory*>(probe)->Release();
}

TEST(ComObject, RefusesAnInterfaceNotListedAndANullOut) {
    Probe* probe = Probe::make();
    void* given = probe;
    EXPECT_EQ(static_cast<IClassFactory*>(probe)->QueryInterface(IID_IDispatch, &given),
              E_NOINTERFACE);
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(static_cast<IClassFactory*>(probe)->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(static_cast<IClassFactory*>(probe)->Release(), 0u);
}

TEST(ComObject, KeepsTheModuleLoadedWhileLiveOrLocked) {
    ASSERT_TRUE(ModuleCount::none());
    Probe* probe = Probe::make();
    EXPECT_FALSE(ModuleCount::none());
    static_cast<IClassFactory*>(probe)->Release();
    EXPECT_TRUE(ModuleCount::none());

    // A surplus unlock of LockServer cannot count a live object away.
    ModuleCount::lockServer(false);
    EXPECT_TRUE(ModuleCount::none());
    probe = Probe::make();
    ModuleCount::lockServer(false);
    EXPECT_FALSE(ModuleCount::none());
    ModuleCount::lockServer(true);
    static_cast<IClassFactory*>(probe)->Release();
    EXPECT_FALSE(ModuleCount::none());
    ModuleCount::lockServer(false);
    EXPECT_TRUE(ModuleCount::none());
}

}  // namespace
}  // namespace kanvelion::win
