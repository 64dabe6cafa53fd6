#include "addin/win/ComApplication.h"

#include "addin/win/CellVariant.h"
#include "addin/win/ComCommandBars.h"
#include "addin/win/ComIds.h"
#include "addin/win/ComRange.h"
#include "addin/win/Dispatcher.h"
#include "tools/HostError.h"

namespace kanvelion::win {

namespace {

MemberNames& applicationNames() {
    static MemberNames names;
    return names;
}

MemberNames& worksheetNames() {
    static MemberNames names;
    return names;
}

MemberNames& addInNames() {
    static MemberNames names;
    return names;
}

// An object assigned to a variable of a typed interface: Nothing stays Nothing; an
// object that does not answer that interface is a type mismatch.
ComPtr<IDispatch> convertedTo(ComPtr<IDispatch> object, const IID& interfaceId) {
    if (object && !object.query<IUnknown>(interfaceId)) runtime_error::throwTypeMismatch();
    return object;
}

Variant applicationMember(IDispatch* application, const wchar_t* name) {
    return getProperty(application, applicationNames().id(application, name));
}

}  // namespace

WorksheetRef ComApplication::activeSheet() {
    ComPtr<IDispatch> sheet =
        convertedTo(objectOf(applicationMember(object_.get(), L"ActiveSheet")), iidWorksheet);
    if (!sheet) return nullptr;
    return std::make_shared<ComWorksheet>(std::move(sheet));
}

RangeRef ComApplication::activeCell() {
    return rangeOf(objectOf(applicationMember(object_.get(), L"ActiveCell")));
}

RangeRef ComApplication::selection() {
    return rangeOf(convertedTo(objectOf(applicationMember(object_.get(), L"Selection")), iidRange));
}

void ComApplication::putCursor(int32_t cursor) {
    IDispatch* application = object_.get();
    putProperty(application, applicationNames().id(application, L"Cursor"), Variant::int32(cursor));
}

void ComApplication::putScreenUpdating(bool on) {
    IDispatch* application = object_.get();
    putProperty(application, applicationNames().id(application, L"ScreenUpdating"), Variant::boolean(on));
}

CommandBarsRef ComApplication::commandBars() {
    ComPtr<IDispatch> bars = objectOf(applicationMember(object_.get(), L"CommandBars"));
    if (!bars) return nullptr;
    return std::make_shared<ComCommandBars>(std::move(bars));
}

RangeRef ComWorksheet::cells() {
    IDispatch* sheet = object_.get();
    return rangeOf(objectOf(getProperty(sheet, worksheetNames().id(sheet, L"Cells"))));
}

RangeRef ComWorksheet::rows() {
    IDispatch* sheet = object_.get();
    return rangeOf(objectOf(getProperty(sheet, worksheetNames().id(sheet, L"Rows"))));
}

RangeRef ComWorksheet::columns() {
    IDispatch* sheet = object_.get();
    return rangeOf(objectOf(getProperty(sheet, worksheetNames().id(sheet, L"Columns"))));
}

std::u16string ComAddInInstance::progId() {
    IDispatch* addIn = object_.get();
    return textOf(getProperty(addIn, addInNames().id(addIn, L"ProgId")));
}

}  // namespace kanvelion::win
