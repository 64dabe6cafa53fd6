#pragma once

// The host application, its worksheets, the add-in instance and the ribbon's controls
// over IDispatch; their
// members are looked up by name.

#include <oaidl.h>

#include "tools/HostOperations.h"
#include "win/DispatchObject.h"

namespace kanvelion::win {

class ComApplication : public Application, private DispatchObject<ComApplication> {
public:
    using DispatchObject::DispatchObject;

    WorksheetRef activeSheet() override;
    RangeRef activeCell() override;
    RangeRef selection() override;
    void putCursor(int32_t cursor) override;
    void putScreenUpdating(bool on) override;
    void putStatusBar(const std::u16string& text) override;
    void resetStatusBar() override;
    int32_t calculation() override;
    void putCalculation(int32_t calculation) override;
    RangeRef unionOf(const std::vector<RangeRef>& ranges) override;
    CommandBarsRef commandBars() override;
    WorkbooksRef workbooks() override;
    WindowRef activeWindow() override;
    std::u16string version() override;
    std::unique_ptr<Subscription> subscribeWorkbookBeforeClose(
        std::function<void(const WorkbookRef&)> handler) override;
    bool escapePressed() override;

    // Excel's main window from Application.Hwnd; null where Excel has no such member
    // (before Excel 2002) or it fails.
    HWND mainWindow();
};

class ComWorksheet : public Worksheet, private DispatchObject<ComWorksheet> {
public:
    using DispatchObject::DispatchObject;

    std::u16string name() override;
    WorkbookRef parent() override;
    RangeRef cells() override;
    RangeRef rows() override;
    RangeRef columns() override;
    RangeRef usedRange() override;
    RangeRef range(const std::u16string& address) override;
};

class ComAddInInstance : public AddInInstance, private DispatchObject<ComAddInInstance> {
public:
    using DispatchObject::DispatchObject;

    std::u16string progId() override;
};

class ComRibbonControl : public RibbonControl, private DispatchObject<ComRibbonControl> {
public:
    using DispatchObject::DispatchObject;

    std::u16string id() override;
};

class ComRibbonUI : public RibbonUI, private DispatchObject<ComRibbonUI> {
public:
    using DispatchObject::DispatchObject;

    void invalidateControl(const std::u16string& id) override;
};

}  // namespace kanvelion::win
