// The Click event of a button: subscribed through IConnectionPointContainer, delivered to
// the sink's Invoke(DISPID 1, Ctrl, CancelDefault) when the user clicks, ended by Unadvise.

#include <ocidl.h>
#include <olectl.h>

#include "addin/win/ComIds.h"
#include "host/com/DispatchAdapter.h"
#include "tests/com/ComHostFixture.h"

namespace kanvelion::com::testing {
namespace {

// A sink that records each Invoke; it answers the event interface unless told not to.
class RecordingSink final : public IDispatch {
public:
    struct Delivery {
        DISPID member;
        WORD flags;
        UINT arguments;
        UINT named;
        VARTYPE cancelType;
        bool cancelDefault;
        bool ctrlIsButton;
    };

    explicit RecordingSink(bool answersEvents) : answersEvents_(answersEvents) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch ||
            (answersEvents_ && iid == win::diidCommandBarButtonEvents)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }  // lives on the stack
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT*, EXCEPINFO*, UINT*) override {
        Delivery delivery{member, flags, params->cArgs, params->cNamedArgs, VT_EMPTY, true, false};
        if (params->cArgs == 2) {
            delivery.cancelType = params->rgvarg[0].vt;
            delivery.cancelDefault = *params->rgvarg[0].pboolVal != VARIANT_FALSE;
            delivery.ctrlIsButton = params->rgvarg[1].vt == VT_DISPATCH &&
                                    idOf(params->rgvarg[1].pdispVal, L"Tag") != DISPID_UNKNOWN;
        }
        deliveries.push_back(delivery);
        return S_OK;
    }

    std::vector<Delivery> deliveries;
    ULONG references = 0;

private:
    bool answersEvents_;
};

class ClickConnection : public ::testing::Test {
protected:
    ClickConnection() {
        ComPtr<IDispatch> bars =
            objectOf(get(h.application.get(), idOf(h.application.get(), L"CommandBars")));
        ComPtr<IDispatch> bar = objectOf(
            call(bars.get(), idOf(bars.get(), L"Add"), arguments(Variant::text(u"Kanvelionv1"))));
        ComPtr<IDispatch> controls = objectOf(get(bar.get(), idOf(bar.get(), L"Controls")));
        button = objectOf(
            call(controls.get(), idOf(controls.get(), L"Add"), arguments(Variant::int32(1))));
        put(button.get(), idOf(button.get(), L"Tag"), Variant::text(u"TAG1"));
        auto container = button.query<IConnectionPointContainer>(IID_IConnectionPointContainer);
        container->FindConnectionPoint(win::diidCommandBarButtonEvents, point.put());
    }

    ComHost h;
    ComPtr<IDispatch> button;
    ComPtr<IConnectionPoint> point;
};

TEST_F(ClickConnection, DeliversEachClickAsInvokeOfDispid1WithCtrlAndCancelDefault) {
    RecordingSink sink(true);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    h.host.click(u"TAG1");
    h.host.click(u"TAG1");
    ASSERT_EQ(sink.deliveries.size(), 2u);
    const RecordingSink::Delivery& delivery = sink.deliveries[0];
    EXPECT_EQ(delivery.member, win::dispid::click);
    EXPECT_EQ(delivery.flags, DISPATCH_METHOD);
    EXPECT_EQ(delivery.arguments, 2u);
    EXPECT_EQ(delivery.named, 0u);
    EXPECT_EQ(delivery.cancelType, VT_BOOL | VT_BYREF);
    EXPECT_FALSE(delivery.cancelDefault);
    EXPECT_TRUE(delivery.ctrlIsButton);

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    h.host.click(u"TAG1");
    EXPECT_EQ(sink.deliveries.size(), 2u);
    EXPECT_EQ(sink.references, 0u);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

TEST_F(ClickConnection, ReleasingTheButtonEndsItsSubscriptionsAndFreesEverything) {
    const long before = DispatchAdapter::liveCount();
    RecordingSink sink(true);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    point.reset();
    button.reset();
    EXPECT_EQ(DispatchAdapter::liveCount(), before - 1);
    EXPECT_EQ(sink.references, 0u);
    h.host.click(u"TAG1");
    EXPECT_TRUE(sink.deliveries.empty());
}

TEST_F(ClickConnection, RefusesSinksAndInterfacesOfOtherEvents) {
    RecordingSink sink(false);
    DWORD cookie = 1;
    EXPECT_EQ(point->Advise(&sink, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);

    auto container = button.query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ComPtr<IConnectionPoint> other;
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, other.put()),
              CONNECT_E_NOCONNECTION);

    ComPtr<IConnectionPointContainer> back;
    ASSERT_EQ(point->GetConnectionPointContainer(back.put()), S_OK);
    EXPECT_EQ(back.get(), container.get());
}

}  // namespace
}  // namespace kanvelion::com::testing
