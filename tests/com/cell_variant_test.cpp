// Cell values through automation: each kind as the host's Value gives it, and back.

#include <gtest/gtest.h>

#include "host/com/CellVariant.h"

namespace kanvelion::com {
namespace {

struct KindCase {
    const char* name;
    CellValue value;
    VARTYPE type;
};

class CellVariantKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CellVariantKinds, TravelAsTheHostsTypeAndComeBackUnchanged) {
    const Variant variant = variantOfCell(GetParam().value);
    EXPECT_EQ(variant.type(), GetParam().type);
    EXPECT_EQ(cellOfVariant(variant.get()), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CellVariantKinds,
    ::testing::Values(KindCase{"Empty", CellValue(), VT_EMPTY},
                      KindCase{"Number", CellValue::number(-12.5), VT_R8},
                      KindCase{"Date", CellValue::date(38353.5), VT_DATE},
                      KindCase{"Currency", CellValue::currency(12500), VT_CY},
                      KindCase{"True", CellValue::boolean(true), VT_BOOL},
                      KindCase{"EmptyText", CellValue::text(u""), VT_BSTR},
                      KindCase{"Text", CellValue::text(u"重複\t\"a\""), VT_BSTR},
                      KindCase{"ErrorNA", CellValue::error(CellValue::errNA), VT_ERROR}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(CellVariant, ErrorValuesCarryTheHostErrorCodeInTheControlFacility) {
    EXPECT_EQ(variantOfCell(CellValue::error(CellValue::errDiv0)).get().scode,
              static_cast<SCODE>(0x800A07D7));
}

TEST(CellVariant, OtherNumericTypesAreNumbersAndObjectsNoCellValue) {
    Variant integer = Variant::int32(7);
    EXPECT_EQ(cellOfVariant(integer.get()), CellValue::number(7));

    int32_t referenced = 9;
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_I4 | VT_BYREF;
    byReference.plVal = reinterpret_cast<LONG*>(&referenced);
    EXPECT_EQ(cellOfVariant(byReference), CellValue::number(9));

    Variant nothing = Variant::dispatch(nullptr);
    EXPECT_EQ(cellOfVariant(nothing.get()), std::nullopt);
    VARIANT missing;
    VariantInit(&missing);
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    EXPECT_EQ(cellOfVariant(missing), std::nullopt);
}

}  // namespace
}  // namespace kanvelion::com
