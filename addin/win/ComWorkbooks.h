#pragma once

// The host's workbooks, a workbook's worksheets and a window over IDispatch: what keeps a
// run's copy in a workbook of the add-in's own. Members by name; Item by the default member.

#include <oaidl.h>

#include "tools/HostOperations.h"
#include "win/DispatchObject.h"

namespace kanvelion::win {

class ComWorkbooks : public Workbooks, private DispatchObject<ComWorkbooks> {
public:
    using DispatchObject::DispatchObject;

    int32_t count() override;
    WorkbookRef item(int32_t index) override;
    WorkbookRef add() override;
};

class ComWorkbook : public Workbook, private DispatchObject<ComWorkbook> {
public:
    using DispatchObject::DispatchObject;

    std::u16string name() override;
    SheetsRef worksheets() override;
    void activate() override;
    void closeUnsaved() override;
    void markSaved() override;
};

class ComSheets : public Sheets, private DispatchObject<ComSheets> {
public:
    using DispatchObject::DispatchObject;

    int32_t count() override;
    WorksheetRef item(int32_t index) override;
};

class ComWindow : public Window, private DispatchObject<ComWindow> {
public:
    using DispatchObject::DispatchObject;

    void putVisible(bool visible) override;
};

// A workbook wrapper for a result; Nothing stays nullptr.
WorkbookRef workbookOf(ComPtr<IDispatch> object);

}  // namespace kanvelion::win
