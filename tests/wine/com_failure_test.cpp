// How failed COM calls become the runtime's errors, and exceptions become HRESULTs.

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

#include "win/ComFailure.h"

namespace kanvelion::win {
namespace {

struct ResultCase {
    const char* name;
    HRESULT result;
    int32_t number;
    const char16_t* description;  // nullptr: the system's text, which must not be empty
};

class HostErrorFromResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(HostErrorFromResult, GivesTheRuntimesNumberAndText) {
    const ResultCase& c = GetParam();
    HostError error = hostErrorFrom(c.result);
    EXPECT_EQ(error.number(), c.number);
    if (c.description) {
        EXPECT_EQ(error.description(), c.description);
    } else {
        EXPECT_FALSE(error.description().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, HostErrorFromResult,
    ::testing::Values(
        ResultCase{"ControlFacilityShowsItsLowWord", static_cast<HRESULT>(0x800A03EC), 1004,
                   runtime_error::applicationDefinedText.c_str()},
        ResultCase{"TypeMismatchIs13", DISP_E_TYPEMISMATCH, 13, u"型が一致しません。"},
        ResultCase{"OverflowIs6", DISP_E_OVERFLOW, 6, u"オーバーフローしました。"},
        ResultCase{"UnknownMemberIs438", DISP_E_MEMBERNOTFOUND, 438, nullptr},
        ResultCase{"WrongArgumentCountIs450", DISP_E_BADPARAMCOUNT, 450, nullptr},
        ResultCase{"OtherResultsAreSignedDecimals", E_INVALIDARG, -2147024809, nullptr},
        ResultCase{"NoInterfaceIsASignedDecimal", E_NOINTERFACE, -2147467262, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExceptionCase {
    const char* name;
    WORD code;
    HRESULT scode;
    const wchar_t* description;
    int32_t number;
    const char16_t* expectedDescription;
};

class HostErrorFromException : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(HostErrorFromException, ReadsTheExceptionInfo) {
    const ExceptionCase& c = GetParam();
    ExceptionInfo info;
    info.get()->wCode = c.code;
    info.get()->scode = c.scode;
    if (c.description) info.get()->bstrDescription = SysAllocString(c.description);
    HostError error = hostErrorFrom(DISP_E_EXCEPTION, &info);
    EXPECT_EQ(error.number(), c.number);
    if (c.expectedDescription) {
        EXPECT_EQ(error.description(), c.expectedDescription);
    } else {
        EXPECT_FALSE(error.description().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exceptions, HostErrorFromException,
    ::testing::Values(ExceptionCase{"CodeWinsOverScode", 1004, 0, L"範囲が見つかりません。", 1004,
                                    u"範囲が見つかりません。"},
                      ExceptionCase{"ScodeInTheControlFacility", 0,
                                    static_cast<HRESULT>(0x800A03EC),
                                    L"Range クラスの Delete メソッドが失敗しました。", 1004,
                                    u"Range クラスの Delete メソッドが失敗しました。"},
                      ExceptionCase{"NoDescriptionFallsBackToTheRuntimesText", 0,
                                    static_cast<HRESULT>(0x800A03EC), nullptr, 1004,
                                    runtime_error::applicationDefinedText.c_str()},
                      ExceptionCase{"OtherScodeAsSignedDecimalWithSystemText", 0, E_INVALIDARG,
                                    nullptr, -2147024809, nullptr},
                      ExceptionCase{"ScodeTypeMismatchIs13", 0, DISP_E_TYPEMISMATCH, nullptr, 13,
                                    u"型が一致しません。"}),
    [](const auto& info) { return std::string(info.param.name); });

HRESULT STDAPICALLTYPE fillInLater(EXCEPINFO* info) {
    info->scode = static_cast<HRESULT>(0x800A01A8);
    info->bstrDescription = SysAllocString(L"filled in");
    return S_OK;
}

TEST(HostErrorFromException, CallsTheDeferredFillInFirst) {
    ExceptionInfo info;
    info.get()->pfnDeferredFillIn = &fillInLater;
    HostError error = hostErrorFrom(DISP_E_EXCEPTION, &info);
    EXPECT_EQ(error.number(), 424);
    EXPECT_EQ(error.description(), u"filled in");
}

template <class Exception>
HRESULT resultOfThrowing(Exception exception) {
    try {
        throw exception;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

TEST(HresultFromCurrentException, MapsEachKindOfException) {
    EXPECT_EQ(resultOfThrowing(HostError(1004, u"x")), static_cast<HRESULT>(0x800A03EC));
    EXPECT_EQ(resultOfThrowing(HostError(-2147024809, u"x")), E_INVALIDARG);
    EXPECT_EQ(resultOfThrowing(HostError(0, u"x")), E_FAIL);
    EXPECT_EQ(resultOfThrowing(std::bad_alloc()), E_OUTOFMEMORY);
    EXPECT_EQ(resultOfThrowing(std::logic_error("x")), E_UNEXPECTED);
}

}  // namespace
}  // namespace kanvelion::win
