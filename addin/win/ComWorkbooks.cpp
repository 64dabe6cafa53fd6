#include "addin/win/ComWorkbooks.h"

#include "addin/win/ComApplication.h"
#include "tools/HostError.h"
#include "win/CellVariant.h"

namespace kanvelion::win {

WorkbookRef workbookOf(ComPtr<IDispatch> object) {
    if (!object) return nullptr;
    return std::make_shared<ComWorkbook>(std::move(object));
}

int32_t ComWorkbooks::count() {
    return int32Of(getNamed(L"Count"));
}

WorkbookRef ComWorkbooks::item(int32_t index) {
    return workbookOf(objectOf(getProperty(object(), DISPID_VALUE, {Variant::int32(index)})));
}

WorkbookRef ComWorkbooks::add() {
    return workbookOf(objectOf(getNamed(L"Add", {Variant::int32(xl::wbaWorksheet)})));
}

std::u16string ComWorkbook::name() {
    return textOf(getNamed(L"Name"));
}

SheetsRef ComWorkbook::worksheets() {
    ComPtr<IDispatch> sheets = objectOf(getNamed(L"Worksheets"));
    if (!sheets) return nullptr;
    return std::make_shared<ComSheets>(std::move(sheets));
}

void ComWorkbook::activate() {
    callNamed(L"Activate");
}

void ComWorkbook::closeUnsaved() {
    callMethod(object(), memberId(L"Close"), {Variant::boolean(false)});
}

void ComWorkbook::markSaved() {
    putNamed(L"Saved", Variant::boolean(true));
}

int32_t ComSheets::count() {
    return int32Of(getNamed(L"Count"));
}

WorksheetRef ComSheets::item(int32_t index) {
    ComPtr<IDispatch> sheet =
        objectOf(getProperty(object(), DISPID_VALUE, {Variant::int32(index)}));
    if (!sheet) return nullptr;
    return std::make_shared<ComWorksheet>(std::move(sheet));
}

void ComWindow::putVisible(bool visible) {
    putNamed(L"Visible", Variant::boolean(visible));
}

}  // namespace kanvelion::win
