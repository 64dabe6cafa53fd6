// Host results as cell values and back, as the runtime converts them.

#include <gtest/gtest.h>

#include "tools/HostError.h"
#include "win/CellVariant.h"

namespace kanvelion::win {
namespace {

Variant variantOfType(VARTYPE type, auto assign) {
    Variant value;
    V_VT(&value.get()) = type;
    assign(value.get());
    return value;
}

TEST(CellValueOf, ReadsEveryKindTheHostGives) {
    EXPECT_EQ(cellValueOf(Variant()), CellValue());
    EXPECT_EQ(cellValueOf(Variant::real(12.5)), CellValue::number(12.5));
    EXPECT_EQ(cellValueOf(Variant::int32(-3)), CellValue::number(-3));
    EXPECT_EQ(cellValueOf(variantOfType(VT_I2, [](VARIANT& v) { V_I2(&v) = 7; })),
              CellValue::number(7));
    EXPECT_EQ(cellValueOf(variantOfType(VT_R4, [](VARIANT& v) { V_R4(&v) = 0.5f; })),
              CellValue::number(0.5));
    EXPECT_EQ(cellValueOf(variantOfType(VT_DATE, [](VARIANT& v) { V_DATE(&v) = 45296.5; })),
              CellValue::date(45296.5));
    EXPECT_EQ(cellValueOf(variantOfType(VT_CY, [](VARIANT& v) { V_CY(&v).int64 = 12500; })),
              CellValue::currency(12500));
    EXPECT_EQ(cellValueOf(Variant::boolean(true)), CellValue::boolean(true));
    EXPECT_EQ(cellValueOf(Variant::text(u"a2")), CellValue::text(u"a2"));
    EXPECT_EQ(cellValueOf(Variant::text(u"")), CellValue::text(u""));
}

TEST(CellValueOf, ReadsTheHostsErrorValues) {
    for (int32_t code :
         {CellValue::errNull, CellValue::errDiv0, CellValue::errValue, CellValue::errRef,
          CellValue::errName, CellValue::errNum, CellValue::errNA}) {
        Variant value = variantOfType(VT_ERROR, [code](VARIANT& v) {
            V_ERROR(&v) = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, code);
        });
        EXPECT_EQ(cellValueOf(value), CellValue::error(code)) << code;
    }
}

TEST(CellValueOf, ReadsThroughAReference) {
    double number = 4.25;
    Variant reference = variantOfType(VT_R8 | VT_BYREF, [&](VARIANT& v) { V_R8REF(&v) = &number; });
    EXPECT_EQ(cellValueOf(reference), CellValue::number(4.25));
    V_VT(&reference.get()) = VT_EMPTY;  // it never owned the number
}

TEST(CellValueOf, AnythingElseIsATypeMismatch) {
    Variant missing =
        variantOfType(VT_ERROR, [](VARIANT& v) { V_ERROR(&v) = DISP_E_PARAMNOTFOUND; });
    Variant null = variantOfType(VT_NULL, [](VARIANT&) {});
    Variant nothing = Variant::dispatch(nullptr);
    for (const Variant* value : {&missing, &null, &nothing}) {
        try {
            cellValueOf(*value);
            ADD_FAILURE() << "no failure for VARTYPE " << value->type();
        } catch (const HostError& error) {
            EXPECT_EQ(error.number(), 13);
            EXPECT_EQ(error.description(), u"型が一致しません。");
        }
    }
}

TEST(VariantOf, GivesBackWhatCellValueOfReads) {
    const CellValue values[] = {CellValue(),
                                CellValue::number(-0.25),
                                CellValue::date(1.5),
                                CellValue::currency(-99),
                                CellValue::boolean(false),
                                CellValue::text(u"重複"),
                                CellValue::error(CellValue::errNA)};
    for (const CellValue& value : values) EXPECT_EQ(cellValueOf(variantOf(value)), value);
}

TEST(VariantOf, BooleansAreVariantBooleans) {
    Variant truth = variantOf(CellValue::boolean(true));
    ASSERT_EQ(truth.type(), VT_BOOL);
    EXPECT_EQ(V_BOOL(&truth.get()), VARIANT_TRUE);
}

TEST(Int32Of, ConvertsAsTheRuntimeDoes) {
    EXPECT_EQ(int32Of(Variant::real(65536)), 65536);
    EXPECT_EQ(int32Of(Variant::text(u"12")), 12);
    EXPECT_THROW(int32Of(Variant::text(u"abc")), HostError);
    try {
        int32Of(Variant::real(1e12));
        ADD_FAILURE() << "no overflow";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), 6);
    }
}

TEST(TextOf, ReadsATextResult) {
    EXPECT_EQ(textOf(Variant::text(u"$A$5")), u"$A$5");
}

}  // namespace
}  // namespace kanvelion::win
