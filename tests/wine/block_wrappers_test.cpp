// Blocks over IDispatch: Value of a block as a two-dimensional SAFEARRAY of VARIANTs (rows
// first, from 1) and a single value for one cell, HasFormula's three answers, Calculation,
// and the members reached by name.

#include <functional>
#include <gtest/gtest.h>

#include "addin/win/ComApplication.h"
#include "addin/win/ComRange.h"
#include "tests/wine/FakeDispatch.h"
#include "tools/HostError.h"
#include "win/Bstr.h"
#include "win/SafeArray.h"

namespace kanvelion::win {
namespace {

using testing::errorNumberOf;
using testing::FakeDispatch;
using testing::textArgument;

// An array as the host gives it, made with the system's own calls: dimension 1 the rows.
Variant hostArray(LONG rows, LONG columns, LONG base,
                  const std::function<Variant(LONG, LONG)>& at) {
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows), base},
                                {static_cast<ULONG>(columns), base}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    for (LONG row = 0; row < rows; ++row) {
        for (LONG column = 0; column < columns; ++column) {
            LONG indices[2] = {base + row, base + column};
            Variant value = at(row, column);
            EXPECT_EQ(SafeArrayPutElement(array, indices, &value.get()), S_OK);
        }
    }
    Variant result;
    V_VT(result.receive()) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&result.get()) = array;
    return result;
}

Variant date(double serial) {
    Variant value;
    V_VT(value.receive()) = VT_DATE;
    V_DATE(&value.get()) = serial;
    return value;
}

Variant currency(int64_t units) {
    Variant value;
    V_VT(value.receive()) = VT_CY;
    V_CY(&value.get()).int64 = units;
    return value;
}

TEST(BlockValue, ReadsTheArrayRowsFirstKeepingDatesAndCurrency) {
    FakeDispatch range;
    range.answerWith(hostArray(2, 3, 1, [](LONG row, LONG column) {
                         if (row == 0 && column == 0) return Variant::text(u"a");
                         if (row == 0 && column == 1) return date(45000);
                         if (row == 0 && column == 2) return currency(12500);
                         if (row == 1 && column == 0) return Variant::real(2.5);
                         if (row == 1 && column == 1) return Variant::boolean(true);
                         return Variant();
                     }).get());
    ComRange block{ComPtr<IDispatch>(&range)};
    const ValueBlock values = block.values();
    ASSERT_EQ(values.rows(), 2);
    ASSERT_EQ(values.columns(), 3);
    EXPECT_EQ(values.at(0, 0), CellValue::text(u"a"));
    EXPECT_EQ(values.at(0, 1), CellValue::date(45000));
    EXPECT_EQ(values.at(0, 2), CellValue::currency(12500));
    EXPECT_EQ(values.at(1, 0), CellValue::number(2.5));
    EXPECT_EQ(values.at(1, 1), CellValue::boolean(true));
    EXPECT_TRUE(values.at(1, 2).isEmpty());
    const auto& call = range.calls.at(0);
    EXPECT_EQ(call.member, 6);  // Value, not Value2 (0x56C)
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYGET | DISPATCH_METHOD);
    EXPECT_TRUE(call.arguments.empty());
}

struct ReadCase {
    const char* name;
    std::function<Variant()> answer;
    int32_t rows, columns;
    CellValue last;  // the bottom-right value
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BlockRead, GivesABlockOfTheArraysSize) {
    FakeDispatch range;
    range.answerWith(GetParam().answer().get());
    ComRange block{ComPtr<IDispatch>(&range)};
    const ValueBlock values = block.values();
    ASSERT_EQ(values.rows(), GetParam().rows);
    ASSERT_EQ(values.columns(), GetParam().columns);
    EXPECT_EQ(values.at(values.rows() - 1, values.columns() - 1), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockRead,
    ::testing::Values(ReadCase{"one cell is one value", [] { return Variant::real(7); }, 1, 1,
                               CellValue::number(7)},
                      ReadCase{"an empty cell", [] { return Variant(); }, 1, 1, CellValue()},
                      ReadCase{"other lower bounds",
                               [] {
                                   return hostArray(
                                       3, 1, 0, [](LONG row, LONG) { return Variant::int32(row); });
                               },
                               3, 1, CellValue::number(2)},
                      ReadCase{"one dimension is one row",
                               [] {
                                   SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 1, 2);
                                   LONG index = 2;
                                   Variant text = Variant::text(u"b");
                                   SafeArrayPutElement(array, &index, &text.get());
                                   Variant result;
                                   V_VT(result.receive()) = VT_ARRAY | VT_VARIANT;
                                   V_ARRAY(&result.get()) = array;
                                   return result;
                               },
                               1, 2, CellValue::text(u"b")}));

TEST(BlockValue, AnythingButCellValuesIsATypeMismatch) {
    FakeDispatch range;
    FakeDispatch object;
    range.answerWith(Variant::dispatch(&object).get());
    ComRange block{ComPtr<IDispatch>(&range)};
    EXPECT_EQ(errorNumberOf([&] { block.values(); }), 13);
    range.answerWith(hostArray(1, 2, 1, [&](LONG, LONG column) {
                         return column == 0 ? Variant::text(u"a") : Variant::dispatch(&object);
                     }).get());
    EXPECT_EQ(errorNumberOf([&] { block.values(); }), 13);
    SAFEARRAY* numbers = SafeArrayCreateVector(VT_R8, 1, 2);
    Variant typed;
    V_VT(typed.receive()) = VT_ARRAY | VT_R8;
    V_ARRAY(&typed.get()) = numbers;
    range.answerWith(typed.get());
    EXPECT_EQ(errorNumberOf([&] { block.values(); }), 13);
    // An array of numbers passed off as one of VARIANTs: its elements are too small to read.
    V_VT(&typed.get()) = VT_ARRAY | VT_VARIANT;
    range.answerWith(typed.get());
    EXPECT_EQ(errorNumberOf([&] { block.values(); }), 13);
    range.answer = nullptr;  // it holds the object's reference
    EXPECT_EQ(object.references, 1u);
}

TEST(BlockValue, PutsATwoDimensionalArrayFromOneRowsFirst) {
    FakeDispatch range;
    range.answerWith(Variant().get());
    ComRange block{ComPtr<IDispatch>(&range)};
    ValueBlock values(2, 3);
    values.at(0, 0) = CellValue::text(u"1,000");
    values.at(0, 2) = CellValue::date(45000);
    values.at(1, 1) = CellValue::currency(-5);
    block.putValues(values);

    const auto& call = range.calls.at(0);
    EXPECT_EQ(call.member, 6);
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYPUT);
    const VARIANT& put = call.arguments.at(0).get();
    ASSERT_EQ(V_VT(&put), VT_ARRAY | VT_VARIANT);
    SAFEARRAY* array = V_ARRAY(&put);
    ASSERT_EQ(SafeArrayGetDim(array), 2u);
    LONG lower = 0, upper = 0;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(1L, 2L));
    SafeArrayGetLBound(array, 2, &lower);
    SafeArrayGetUBound(array, 2, &upper);
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(1L, 3L));
    auto element = [&](LONG row, LONG column) {
        LONG indices[2] = {row, column};
        Variant value;
        EXPECT_EQ(SafeArrayGetElement(array, indices, value.receive()), S_OK);
        return value;
    };
    Variant text = element(1, 1);
    ASSERT_EQ(text.type(), VT_BSTR);  // read by the host as typed input
    EXPECT_EQ(fromWide(V_BSTR(&text.get()), SysStringLen(V_BSTR(&text.get()))), u"1,000");
    EXPECT_EQ(element(1, 3).type(), VT_DATE);
    EXPECT_EQ(element(2, 2).type(), VT_CY);
    EXPECT_EQ(V_CY(&element(2, 2).get()).int64, -5);
    EXPECT_EQ(element(2, 3).type(), VT_EMPTY);
    // In memory the first dimension runs fastest, as in any VB array.
    VARIANT* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)), S_OK);
    EXPECT_EQ(V_VT(&data[0]), VT_BSTR);  // (1, 1)
    EXPECT_EQ(V_VT(&data[3]), VT_CY);    // (2, 2)
    EXPECT_EQ(V_VT(&data[4]), VT_DATE);  // (1, 3)
    SafeArrayUnaccessData(array);
}

TEST(BlockValue, PutsOneCellsBlockAsItsOneValue) {
    FakeDispatch range;
    range.answerWith(Variant().get());
    ComRange cell{ComPtr<IDispatch>(&range)};
    ValueBlock one(1, 1);
    one.at(0, 0) = CellValue::text(u"=A1");
    cell.putValues(one);
    one.at(0, 0) = CellValue::number(3);
    cell.putValues(one);
    EXPECT_EQ(textArgument(range.calls.at(0).arguments.at(0)), u"=A1");
    EXPECT_EQ(range.calls.at(1).arguments.at(0).type(), VT_R8);
}

TEST(SafeArrayTest, MovesOwnershipAndHandsTheArrayToAVariant) {
    SafeArray first = SafeArray::variants(2, 2);
    first.at(1, 1) = Variant::text(u"x").release();
    SafeArray second = std::move(first);
    EXPECT_EQ(second.rows(), 2);
    Variant held = second.intoVariant();
    ASSERT_EQ(held.type(), VT_ARRAY | VT_VARIANT);
    // The array is unlocked in the VARIANT, so clearing it destroys it.
    EXPECT_EQ(V_ARRAY(&held.get())->cLocks, 0u);
    const SafeArray back = SafeArray::takenFrom(std::move(held));
    EXPECT_EQ(V_VT(&back.at(1, 1)), VT_BSTR);
    // Taking the array leaves the Variant empty, which is what this line checks.
    EXPECT_EQ(held.type(), VT_EMPTY);  // NOLINT(bugprone-use-after-move)
}

struct FormulaAnswer {
    const char* name;
    std::function<Variant()> answer;
    std::optional<bool> expected;
    int32_t error;
};

void PrintTo(const FormulaAnswer& c, std::ostream* out) {
    *out << c.name;
}

class HasFormulaAnswer : public ::testing::TestWithParam<FormulaAnswer> {};

TEST_P(HasFormulaAnswer, IsTrueFalseOrNull) {
    FakeDispatch range;
    range.names = {{L"HasFormula", 267}};
    range.answerWith(GetParam().answer().get());
    ComRange block{ComPtr<IDispatch>(&range)};
    std::optional<bool> answer;
    EXPECT_EQ(errorNumberOf([&] { answer = block.hasFormula(); }), GetParam().error);
    if (GetParam().error == 0) {
        EXPECT_EQ(answer, GetParam().expected);
    }
    EXPECT_EQ(range.calls.at(0).member, 267);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasFormulaAnswer,
    ::testing::Values(FormulaAnswer{"true", [] { return Variant::boolean(true); }, true, 0},
                      FormulaAnswer{"false", [] { return Variant::boolean(false); }, false, 0},
                      FormulaAnswer{"null",
                                    [] {
                                        Variant null;
                                        V_VT(null.receive()) = VT_NULL;
                                        return null;
                                    },
                                    std::nullopt, 0},
                      FormulaAnswer{"anything else", [] { return Variant::text(u"True"); },
                                    std::nullopt, 13}));

TEST(CalculationTest, GoesByItsDispatchIdentifier) {
    FakeDispatch host;
    host.answerWith(Variant::int32(-4135).get());
    ComApplication application{ComPtr<IDispatch>(&host)};
    EXPECT_EQ(application.calculation(), -4135);
    application.putCalculation(-4105);
    EXPECT_EQ(host.calls.at(0).member, 0x13C);
    EXPECT_EQ(host.calls.at(0).flags, DISPATCH_PROPERTYGET | DISPATCH_METHOD);
    EXPECT_EQ(host.calls.at(1).member, 0x13C);
    EXPECT_EQ(host.calls.at(1).flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(V_I4(&host.calls.at(1).arguments.at(0).get()), -4105);
}

TEST(ByName, RangeOfASheetAndTheRangesOfARange) {
    FakeDispatch sheet;
    FakeDispatch range;
    sheet.names = {{L"Range", 41}};
    range.names = {{L"EntireRow", 42}, {L"EntireColumn", 43}, {L"Worksheet", 44}};
    sheet.answerWith(Variant::dispatch(&range).get());
    range.answerWith(Variant::dispatch(&sheet).get());
    {
        ComWorksheet worksheet{ComPtr<IDispatch>(&sheet)};
        RangeRef rows = worksheet.range(u"2:3,5:5");
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(textArgument(sheet.calls.at(0).arguments.at(0)), u"2:3,5:5");
        EXPECT_NE(rows->entireRow(), nullptr);
        EXPECT_NE(rows->entireColumn(), nullptr);
        EXPECT_NE(rows->worksheet(), nullptr);
    }
    std::vector<DISPID> members;
    for (const auto& call : range.calls) members.push_back(call.member);
    EXPECT_EQ(members, (std::vector<DISPID>{42, 43, 44}));
    sheet.answer = nullptr;  // they hold each other's references
    range.answer = nullptr;
    EXPECT_EQ(sheet.references, 1u);
    EXPECT_EQ(range.references, 1u);
}

TEST(ByName, FindInNamesLookInSearchOrderAndDirection) {
    FakeDispatch range;
    range.names = {{L"Find", 398},
                   {L"After", 81},
                   {L"LookIn", 82},
                   {L"SearchOrder", 83},
                   {L"SearchDirection", 84}};
    range.answerWith(Variant().get());
    ComRange cells{ComPtr<IDispatch>(&range)};
    EXPECT_EQ(cells.findIn(CellValue::text(u"*"), nullptr, -4123, 2, 2), nullptr);
    const auto& call = range.calls.at(0);
    EXPECT_EQ(call.member, 398);
    EXPECT_EQ(call.namedIds, (std::vector<DISPID>{84, 83, 82, 81}));
    ASSERT_EQ(call.arguments.size(), 5u);
    EXPECT_EQ(V_I4(&call.arguments[2].get()), -4123);
    EXPECT_EQ(textArgument(call.arguments[4]), u"*");
}

}  // namespace
}  // namespace kanvelion::win
