#pragma once

// The stand-in's application, worksheets, chart sheets and add-in instance.

#include <memory>
#include <variant>

#include "host/standin/HostState.h"
#include "host/standin/StandInRibbon.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

// A chart sheet: no member of it is called, it only fails to be a worksheet or a range.
class StandInChart : public Named {
public:
    explicit StandInChart(std::shared_ptr<Sheet> sheet) : sheet_(std::move(sheet)) {}
    const std::u16string& name() const { return sheet_->name(); }
    std::string callName() const override;

private:
    std::shared_ptr<Sheet> sheet_;
};

using ChartRef = std::shared_ptr<StandInChart>;

// ActiveSheet or Selection before it is converted: Nothing, a worksheet, a chart or a range.
using HostObject = std::variant<std::monostate, WorksheetRef, ChartRef, RangeRef>;

class StandInApplication : public Application, public Named {
public:
    explicit StandInApplication(std::shared_ptr<HostState> host) : host_(std::move(host)) {}
    std::string callName() const override { return "Application"; }

    WorksheetRef activeSheet() override;  // a chart fails with 13 after the call is recorded
    RangeRef activeCell() override;
    RangeRef selection() override;  // a chart fails with 13 after the call is recorded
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
    // Whether the Excel played has Application.Hwnd; no call is recorded.
    bool offersHwnd() const { return host_->offersHwnd(); }
    bool escapePressed() override;  // takes the pending Esc; no call is recorded

    // The same calls, recorded the same way, giving the object unconverted: for a wrapper
    // that converts on the far side of COM.
    HostObject activeSheetObject();
    HostObject selectionObject();

private:
    std::shared_ptr<HostState> host_;
};

class StandInWorksheet : public Worksheet, public Named {
public:
    StandInWorksheet(std::shared_ptr<HostState> host, std::shared_ptr<Sheet> sheet)
        : host_(std::move(host)), sheet_(std::move(sheet)) {}
    std::string callName() const override;

    std::u16string name() override;
    WorkbookRef parent() override;
    RangeRef cells() override;
    RangeRef rows() override;
    RangeRef columns() override;
    RangeRef usedRange() override;
    RangeRef range(const std::u16string& address) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<Sheet> sheet_;
};

class StandInAddIn : public AddInInstance, public Named {
public:
    StandInAddIn(std::shared_ptr<HostState> host, std::u16string progId)
        : host_(std::move(host)), progId_(std::move(progId)) {}
    std::string callName() const override { return "AddIn"; }
    std::u16string progId() override;

private:
    std::shared_ptr<HostState> host_;
    std::u16string progId_;
};

// The control of the ribbon tab that Office passes to the add-in's callback.
class StandInRibbonControl : public RibbonControl, public Named {
public:
    StandInRibbonControl(std::shared_ptr<HostState> host, std::u16string id)
        : host_(std::move(host)), id_(std::move(id)) {}
    std::string callName() const override { return "RibbonControl"; }
    std::u16string id() override;

private:
    std::shared_ptr<HostState> host_;
    std::u16string id_;
};

// The ribbon as Office hands it to the add-in's onLoad callback.
class StandInRibbonUI : public RibbonUI, public Named {
public:
    StandInRibbonUI(std::shared_ptr<HostState> host, StandInRibbon& ribbon)
        : host_(std::move(host)), ribbon_(ribbon) {}
    std::string callName() const override { return "RibbonUI"; }
    void invalidateControl(const std::u16string& id) override;

private:
    std::shared_ptr<HostState> host_;
    StandInRibbon& ribbon_;
};

}  // namespace kanvelion::standin
