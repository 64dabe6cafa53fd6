// What the add-in sees of a failed or malformed call, and of the objects' identities: the
// host's errors as DISP_E_EXCEPTION, argument checks with their HRESULTs, QueryInterface
// for the host's interfaces, For Each, and references released to the last.

#include "host/com/DispatchAdapter.h"
#include "host/com/UnexpectedCall.h"
#include "tests/com/ComHostFixture.h"

namespace kanvelion::com::testing {
namespace {

namespace dispid = ids::range;

class DispatchProtocol : public ::testing::Test {
protected:
    ComPtr<IDispatch> activeCell() {
        return objectOf(get(h.application.get(), idOf(h.application.get(), L"ActiveCell")));
    }

    ComHost h;
};

struct FailureCase {
    int32_t number;
    SCODE scode;
};

class HostFailures : public DispatchProtocol, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HostFailures, BecomeExceptionsCarryingTheHostNumberAndDescription) {
    h.host.failNext(u"Value", 1, GetParam().number, u"説明");
    const Outcome outcome = get(activeCell().get(), dispid::value);
    EXPECT_EQ(outcome.result, DISP_E_EXCEPTION);
    EXPECT_EQ(outcome.scode, GetParam().scode) << std::hex << outcome.scode;
    EXPECT_EQ(outcome.description, u"説明");
}

INSTANTIATE_TEST_SUITE_P(Numbers, HostFailures,
                         ::testing::Values(FailureCase{1004, static_cast<SCODE>(0x800A03EC)},
                                           FailureCase{13, static_cast<SCODE>(0x800A000D)},
                                           FailureCase{65535, static_cast<SCODE>(0x800AFFFF)},
                                           FailureCase{-2147024809, E_INVALIDARG}));

TEST_F(DispatchProtocol, ArgumentsAreCheckedAsTheHostChecksThem) {
    ComPtr<IDispatch> cell = activeCell();
    const Outcome surplus = get(cell.get(), dispid::offset,
                                arguments(Variant::int32(1), Variant::int32(0), Variant::int32(0)));
    EXPECT_EQ(surplus.result, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(get(cell.get(), dispid::count, arguments(Variant::int32(1))).result,
              DISP_E_BADPARAMCOUNT);

    // rgvarg is reversed: the first of two positional arguments is rgvarg[1].
    const Outcome text =
        get(cell.get(), dispid::offset, arguments(Variant::text(u"x"), Variant::int32(0)));
    EXPECT_EQ(text.result, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(text.argumentError, 1u);

    const Outcome coerced =
        get(cell.get(), dispid::offset, arguments(Variant::text(u"2"), Variant::real(1.0)));
    ASSERT_EQ(coerced.result, S_OK);
    EXPECT_EQ(get(objectOf(coerced).get(), dispid::row).value.get().lVal, 3);

    const Outcome unnamedPut =
        invoke(cell.get(), dispid::value, DISPATCH_PROPERTYPUT, arguments(Variant::text(u"x")));
    EXPECT_EQ(unnamedPut.result, DISP_E_PARAMNOTFOUND);

    std::vector<NamedArgument> unknown;
    unknown.push_back({parameterId(12), Variant::int32(1)});
    EXPECT_EQ(
        call(cell.get(), dispid::find, arguments(Variant::text(u"x")), std::move(unknown)).result,
        DISP_E_PARAMNOTFOUND);
}

TEST_F(DispatchProtocol, ResultsAreWrittenOnlyWhenThereIsOne) {
    ComPtr<IDispatch> cell = activeCell();
    const Outcome address = get(cell.get(), dispid::address);
    ASSERT_EQ(address.value.type(), VT_BSTR);
    EXPECT_EQ(win::fromWide(address.value.get().bstrVal, SysStringLen(address.value.get().bstrVal)),
              u"$A$1");
    EXPECT_EQ(call(cell.get(), dispid::select).value.type(), VT_EMPTY);
    EXPECT_EQ(get(cell.get(), dispid::value).value.type(), VT_EMPTY);  // an empty cell

    h.host.selectArea(*standin::parseReference(u"B2"), {2, 2});
    std::vector<NamedArgument> named;
    const std::vector<DISPID> find =
        idsOf(cell.get(), {L"Find", L"After", L"LookAt", L"SearchDirection"});
    named.push_back({find[1], Variant::dispatch(cell.get())});
    named.push_back({find[2], Variant::int32(xl::whole)});
    named.push_back({find[3], Variant::int32(xl::next)});
    const Outcome nothing =
        call(cell.get(), dispid::find, arguments(Variant::text(u"absent")), std::move(named));
    ASSERT_EQ(nothing.value.type(), VT_DISPATCH);
    EXPECT_EQ(nothing.value.get().pdispVal, nullptr);
}

TEST_F(DispatchProtocol, OnlyWorksheetsAndRangesAnswerTheHostInterfaces) {
    h.host.addChart(u"Chart1");
    ComPtr<IDispatch> chart =
        objectOf(get(h.application.get(), idOf(h.application.get(), L"ActiveSheet")));
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart.query<IDispatch>(ids::iidWorksheet));

    h.host.useSheet(u"Sheet1");
    ComPtr<IDispatch> sheet =
        objectOf(get(h.application.get(), idOf(h.application.get(), L"ActiveSheet")));
    EXPECT_TRUE(sheet.query<IDispatch>(ids::iidWorksheet));
    EXPECT_FALSE(sheet.query<IDispatch>(ids::iidRange));

    ComPtr<IDispatch> selection =
        objectOf(get(h.application.get(), idOf(h.application.get(), L"Selection")));
    EXPECT_TRUE(selection.query<IDispatch>(ids::iidRange));
    EXPECT_FALSE(selection.query<IDispatch>(ids::iidWorksheet));
}

TEST_F(DispatchProtocol, NoWorkbookGivesNothing) {
    h.host.closeWorkbook();
    for (const wchar_t* name : {L"ActiveSheet", L"ActiveCell", L"Selection"}) {
        const Outcome outcome = get(h.application.get(), idOf(h.application.get(), name));
        ASSERT_EQ(outcome.value.type(), VT_DISPATCH)
            << standin::toUtf8(reinterpret_cast<const char16_t*>(name));
        EXPECT_EQ(outcome.value.get().pdispVal, nullptr);
    }
}

TEST_F(DispatchProtocol, ForEachVisitsEveryBarOnce) {
    ComPtr<IDispatch> bars =
        objectOf(get(h.application.get(), idOf(h.application.get(), L"CommandBars")));
    h.host.addBar(u"Mine");
    const Outcome newEnum = get(bars.get(), DISPID_NEWENUM);
    ASSERT_EQ(newEnum.value.type(), VT_UNKNOWN);
    ComPtr<IEnumVARIANT> items =
        ComPtr<IUnknown>(newEnum.value.get().punkVal).query<IEnumVARIANT>(IID_IEnumVARIANT);
    ASSERT_TRUE(items);
    std::vector<std::u16string> names;
    Variant item;
    ULONG fetched = 0;
    while (items->Next(1, item.receive(), &fetched) == S_OK) {
        ASSERT_EQ(item.type(), VT_DISPATCH);
        const Outcome name = get(item.get().pdispVal, idOf(item.get().pdispVal, L"Name"));
        names.push_back(
            win::fromWide(name.value.get().bstrVal, SysStringLen(name.value.get().bstrVal)));
    }
    EXPECT_EQ(fetched, 0u);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), u"Mine");
    EXPECT_EQ(items->Reset(), S_OK);
    EXPECT_EQ(items->Skip(static_cast<ULONG>(names.size())), S_OK);
    EXPECT_EQ(items->Next(1, item.receive(), nullptr), S_FALSE);
}

TEST_F(DispatchProtocol, EveryAdapterIsFreedWithItsLastReference) {
    const long before = DispatchAdapter::liveCount();
    {
        ComPtr<IDispatch> cell = activeCell();
        ComPtr<IDispatch> border = objectOf(get(objectOf(get(cell.get(), dispid::borders)).get(),
                                                DISPID_VALUE, arguments(Variant::int32(7))));
        EXPECT_GT(DispatchAdapter::liveCount(), before);
    }
    EXPECT_EQ(DispatchAdapter::liveCount(), before);
}

// A call the stand-in cannot map ends the run at once, naming what was called.
using DispatchProtocolDeathTest = DispatchProtocol;

TEST_F(DispatchProtocolDeathTest, UnexpectedCallsEndTheRunLoudly) {
    ComPtr<IDispatch> cell = activeCell();
    const int status = unexpectedCallStatus;
    EXPECT_EXIT(idOf(cell.get(), L"AutoFit"), ::testing::ExitedWithCode(status),
                "Range has no member AutoFit");
    EXPECT_EXIT(get(cell.get(), 9999), ::testing::ExitedWithCode(status),
                "Range has no DISPID 9999");
    EXPECT_EXIT(put(cell.get(), dispid::count, Variant::int32(1)),
                ::testing::ExitedWithCode(status),
                "Range DISPID 118 invoked with flags 0x00000004");
    std::vector<NamedArgument> matchCase;
    matchCase.push_back({parameterId(6), Variant::boolean(true)});
    EXPECT_EXIT(
        call(cell.get(), dispid::find, arguments(Variant::text(u"x")), std::move(matchCase)),
        ::testing::ExitedWithCode(status), "Range.Find: MatchCase given");
}

}  // namespace
}  // namespace kanvelion::com::testing
