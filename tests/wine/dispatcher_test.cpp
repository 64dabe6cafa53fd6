// Late-bound calls: how arguments reach DISPPARAMS, names are looked up, failures come back.

#include "win/Dispatcher.h"

#include <gtest/gtest.h>

#include "tests/wine/FakeDispatch.h"
#include "tools/HostError.h"

namespace kanvelion::win {
namespace {

using testing::FakeDispatch;
using testing::textArgument;

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { host.answerWith(Variant().get()); }
    void TearDown() override { EXPECT_EQ(host.references, 1u) << "a reference was kept or lost"; }

    FakeDispatch host;
};

TEST_F(DispatcherTest, PutPassesTheValueAsTheNamedPropertyPutArgument) {
    putProperty(&host, 6, Variant::text(u"This"));
    ASSERT_EQ(host.calls.size(), 1u);
    const auto& call = host.calls[0];
    EXPECT_EQ(call.member, 6);
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYPUT);
    EXPECT_FALSE(call.resultWanted);
    ASSERT_EQ(call.arguments.size(), 1u);
    EXPECT_EQ(textArgument(call.arguments[0]), u"This");
    EXPECT_EQ(call.namedIds, std::vector<DISPID>{DISPID_PROPERTYPUT});
}

TEST_F(DispatcherTest, ArgumentsGoInReverseWithTheNamedOnesFirst) {
    getProperty(&host, 398, {Variant::text(u"What")},
                {{1, Variant::text(u"After")}, {5, Variant::int32(2)}, {3, Variant::int32(1)}});

    ASSERT_EQ(host.calls.size(), 1u);
    const auto& call = host.calls[0];
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYGET | DISPATCH_METHOD);
    EXPECT_TRUE(call.resultWanted);
    EXPECT_EQ(call.namedIds, (std::vector<DISPID>{3, 5, 1}));
    ASSERT_EQ(call.arguments.size(), 4u);
    EXPECT_EQ(V_I4(&call.arguments[0].get()), 1);
    EXPECT_EQ(V_I4(&call.arguments[1].get()), 2);
    EXPECT_EQ(textArgument(call.arguments[2]), u"After");
    EXPECT_EQ(textArgument(call.arguments[3]), u"What");
}

TEST_F(DispatcherTest, PositionalArgumentsAloneAreReversed) {
    getProperty(&host, 254, {Variant::int32(1), Variant::int32(2)});
    const auto& call = host.calls.at(0);
    EXPECT_TRUE(call.namedIds.empty());
    EXPECT_EQ(V_I4(&call.arguments.at(0).get()), 2);
    EXPECT_EQ(V_I4(&call.arguments.at(1).get()), 1);
}

TEST_F(DispatcherTest, AStatementCallIsAMethodCall) {
    callMethod(&host, 235);
    EXPECT_EQ(host.calls.at(0).flags, DISPATCH_METHOD);
    EXPECT_TRUE(host.calls.at(0).arguments.empty());
}

TEST_F(DispatcherTest, AFailedCallThrowsTheHostsError) {
    host.failWith(0, static_cast<HRESULT>(0x800A03EC),
                  L"Range クラスの Select メソッドが失敗しました。");
    try {
        callMethod(&host, 235);
        ADD_FAILURE() << "no failure";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), 1004);
        EXPECT_EQ(error.description(), u"Range クラスの Select メソッドが失敗しました。");
    }
}

TEST_F(DispatcherTest, ACallOnNothingIsError91) {
    try {
        callMethod(nullptr, 235);
        ADD_FAILURE() << "no failure";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), 91);
    }
}

TEST_F(DispatcherTest, ObjectOfKeepsItsOwnReference) {
    FakeDispatch result;
    {
        Variant value = Variant::dispatch(&result);
        ComPtr<IDispatch> object = objectOf(value);
        EXPECT_EQ(object.get(), static_cast<IDispatch*>(&result));
        EXPECT_EQ(result.references, 3u);
    }
    EXPECT_EQ(result.references, 1u);
    EXPECT_FALSE(objectOf(Variant()));
    EXPECT_FALSE(objectOf(Variant::dispatch(nullptr)));
    EXPECT_THROW(objectOf(Variant::int32(3)), HostError);
}

TEST(MemberNames, LooksANameUpOnceForEveryObjectOfItsType) {
    FakeDispatch first;
    FakeDispatch second;
    first.names = second.names = {{L"Caption", 7}};
    MemberNames names;
    EXPECT_EQ(names.id(&first, L"Caption"), 7);
    EXPECT_EQ(names.id(&first, L"Caption"), 7);
    EXPECT_EQ(names.id(&second, L"Caption"), 7);
    EXPECT_EQ(first.nameLookups, 1);
    EXPECT_EQ(second.nameLookups, 0);
}

TEST(MemberNames, AsksForAMembersParameterNamesWithIt) {
    FakeDispatch bar;
    bar.names = {{L"FindControl", 1020}, {L"Type", 0}, {L"Tag", 2}, {L"Delete", 1030}};
    MemberNames names;
    EXPECT_EQ(names.ids(&bar, {L"FindControl", L"Type", L"Tag"}),
              (std::vector<DISPID>{1020, 0, 2}));
    EXPECT_EQ(names.id(&bar, L"Delete"), 1030);
    EXPECT_EQ(names.ids(&bar, {L"FindControl", L"Type", L"Tag"}),
              (std::vector<DISPID>{1020, 0, 2}));
    EXPECT_EQ(bar.nameLookups, 2);
}

}  // namespace
}  // namespace kanvelion::win
