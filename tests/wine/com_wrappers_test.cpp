// The RAII wrappers keep every reference balanced: a counting object sees each AddRef and
// Release that ComPtr and Variant make, and BSTRs change hands without a copy or a leak.

#include <gtest/gtest.h>
#include <utility>

#include "win/Bstr.h"
#include "win/ComPtr.h"
#include "win/Variant.h"

namespace kanvelion::win {
namespace {

// An object that only counts its references; the test owns it, so it is never deleted.
class CountingObject : public IDispatch {
public:
    ULONG references = 1;  // the test's own

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
};

TEST(ComPtr, TakesAReferenceOfItsOwnAndReleasesItWhenDestroyed) {
    CountingObject object;
    {
        ComPtr<IDispatch> held(&object);
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, AdoptTakesOverTheCallersReferenceWithoutAddRef) {
    CountingObject object;
    object.AddRef();
    { ComPtr<IDispatch> adopted = ComPtr<IDispatch>::adopt(&object); }
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, CopiesCountAndMovesDoNot) {
    CountingObject object;
    ComPtr<IDispatch> first(&object);
    ComPtr<IDispatch> copy = first;
    EXPECT_EQ(object.references, 3u);
    ComPtr<IDispatch> moved = std::move(copy);
    EXPECT_EQ(object.references, 3u);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from pointer is empty
    ComPtr<IDispatch> assigned;
    assigned = moved;
    EXPECT_EQ(object.references, 4u);
    assigned = std::move(moved);
    EXPECT_EQ(object.references, 3u);
    first.reset();
    assigned.reset();
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, SelfAssignmentKeepsTheReference) {
    CountingObject object;
    ComPtr<IDispatch> held(&object);
    ComPtr<IDispatch>& same = held;
    held = same;
    EXPECT_EQ(object.references, 2u);
    EXPECT_EQ(held.get(), &object);
}

TEST(ComPtr, PutReleasesWhatIsHeldAndReceivesAnOutParameter) {
    CountingObject first;
    CountingObject second;
    ComPtr<IDispatch> held(&first);
    second.QueryInterface(IID_IDispatch, held.putVoid());
    EXPECT_EQ(first.references, 1u);
    EXPECT_EQ(second.references, 2u);
    held.reset();
    EXPECT_EQ(second.references, 1u);
}

TEST(ComPtr, DetachHandsTheReferenceToTheCaller) {
    CountingObject object;
    ComPtr<IDispatch> held(&object);
    IDispatch* detached = held.detach();
    EXPECT_FALSE(held);
    EXPECT_EQ(object.references, 2u);
    detached->Release();
}

TEST(ComPtr, QueryGivesACountedReferenceOrNothing) {
    CountingObject object;
    ComPtr<IDispatch> held(&object);
    {
        ComPtr<IUnknown> unknown = held.query<IUnknown>(IID_IUnknown);
        EXPECT_TRUE(unknown);
        EXPECT_EQ(object.references, 3u);
        EXPECT_FALSE(held.query<IUnknown>(IID_IPersist));
    }
    EXPECT_EQ(object.references, 2u);
    EXPECT_FALSE(ComPtr<IDispatch>().query<IUnknown>(IID_IUnknown));
}

TEST(Variant, HoldsAnObjectReferenceUntilClearedAndReleaseHandsItOn) {
    CountingObject object;
    {
        Variant held = Variant::dispatch(&object);
        EXPECT_EQ(object.references, 2u);
        Variant moved = std::move(held);
        EXPECT_EQ(object.references, 2u);
        moved.receive();  // clears for an out-parameter
        EXPECT_EQ(object.references, 1u);
    }
    Variant held = Variant::dispatch(&object);
    VARIANT raw = held.release();
    EXPECT_EQ(held.type(), VT_EMPTY);
    EXPECT_EQ(object.references, 2u);
    VariantClear(&raw);
    EXPECT_EQ(object.references, 1u);
}

TEST(Variant, CopyOfReadsThroughAReferenceAndCountsTheObject) {
    CountingObject object;
    IDispatch* pointer = &object;
    VARIANT byReference;
    VariantInit(&byReference);
    V_VT(&byReference) = VT_DISPATCH | VT_BYREF;
    V_DISPATCHREF(&byReference) = &pointer;
    {
        Variant copy = Variant::copyOf(byReference);
        EXPECT_EQ(copy.type(), VT_DISPATCH);
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(Bstr, MovesWithoutCopyingAndReleaseHandsTheStringOn) {
    Bstr text(u"重複検索");
    const BSTR original = text.get();
    Bstr moved = std::move(text);
    EXPECT_EQ(moved.get(), original);
    EXPECT_EQ(text.get(), nullptr);  // NOLINT(bugprone-use-after-move): moved-from is empty
    BSTR released = moved.release();
    EXPECT_EQ(released, original);
    EXPECT_EQ(moved.get(), nullptr);
    Bstr adopted = Bstr::adopt(released);
    EXPECT_EQ(adopted.text(), u"重複検索");
}

TEST(Bstr, ReceiveFreesWhatIsHeldForAnOutParameter) {
    Bstr text(u"old");
    *text.receive() = SysAllocString(L"new");
    EXPECT_EQ(text.text(), u"new");
    EXPECT_EQ(text.length(), 3u);
    EXPECT_EQ(Bstr().text(), u"");
}

}  // namespace
}  // namespace kanvelion::win
