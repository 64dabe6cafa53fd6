#include "host/com/CellVariant.h"

#include "addin/win/Bstr.h"

namespace kanvelion::com {

namespace {

// The control facility that the host's error values and error numbers live in.
constexpr SCODE controlFacility = static_cast<SCODE>(0x800A0000);

}  // namespace

Variant variantOfCell(const CellValue& value) {
    Variant result;
    VARIANT& out = *result.receive();
    switch (value.kind()) {
        case CellValue::Kind::Empty:
            break;
        case CellValue::Kind::Number:
            out.vt = VT_R8;
            out.dblVal = value.asDouble();
            break;
        case CellValue::Kind::Date:
            out.vt = VT_DATE;
            out.date = value.asDouble();
            break;
        case CellValue::Kind::Currency:
            out.vt = VT_CY;
            out.cyVal.int64 = value.asCurrency();
            break;
        case CellValue::Kind::Boolean:
            out.vt = VT_BOOL;
            out.boolVal = value.asBoolean() ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case CellValue::Kind::Text:
            out.vt = VT_BSTR;
            out.bstrVal = win::Bstr(value.asText()).release();
            break;
        case CellValue::Kind::Error:
            out.vt = VT_ERROR;
            out.scode = controlFacility | value.asErrorCode();
            break;
    }
    return result;
}

std::optional<CellValue> cellOfVariant(const VARIANT& value) {
    const Variant plain = Variant::copyOf(value);
    const VARIANT& v = plain.get();
    switch (v.vt) {
        case VT_EMPTY:
            return CellValue();
        case VT_DATE:
            return CellValue::date(v.date);
        case VT_CY:
            return CellValue::currency(v.cyVal.int64);
        case VT_BOOL:
            return CellValue::boolean(v.boolVal != VARIANT_FALSE);
        case VT_BSTR:
            return CellValue::text(win::fromWide(v.bstrVal, SysStringLen(v.bstrVal)));
        case VT_ERROR:
            if ((v.scode & static_cast<SCODE>(0xFFFF0000)) != controlFacility) return std::nullopt;
            return CellValue::error(v.scode & 0xFFFF);
        case VT_I1:
        case VT_I2:
        case VT_I4:
        case VT_I8:
        case VT_INT:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_UI8:
        case VT_UINT:
        case VT_R4:
        case VT_R8:
        case VT_DECIMAL: {
            Variant number;
            if (FAILED(VariantChangeType(number.receive(), const_cast<VARIANT*>(&v), 0, VT_R8)))
                return std::nullopt;
            return CellValue::number(number.get().dblVal);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kanvelion::com
