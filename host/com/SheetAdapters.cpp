// Sheets as the application's ActiveSheet gives them: a worksheet answers the host's
// _Worksheet interface; a chart sheet does not, so converting it to a worksheet fails.

#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MemberTable.h"

namespace kanvelion::com {

namespace {

namespace dispid = ids::worksheet;

class WorksheetAdapter : public TableAdapter<WorksheetAdapter> {
public:
    explicit WorksheetAdapter(WorksheetRef sheet) : sheet_(std::move(sheet)) {}

    static const MemberTable<WorksheetAdapter>& table() {
        static const MemberTable<WorksheetAdapter> members{
            {{L"Name", dispid::name, Access::Get, {}}, &WorksheetAdapter::name},
            {{L"Parent", dispid::parent, Access::Get, {}}, &WorksheetAdapter::parent},
            {{L"Cells", dispid::cells, Access::Get, {}}, &WorksheetAdapter::cells},
            {{L"Columns", dispid::columns, Access::Get, {}}, &WorksheetAdapter::columns},
            {{L"Rows", dispid::rows, Access::Get, {}}, &WorksheetAdapter::rows},
            {{L"UsedRange", dispid::usedRange, Access::Get, {}}, &WorksheetAdapter::usedRange},
            {{L"Range", dispid::range, Access::Get, {L"Cell1", L"Cell2"}},
             &WorksheetAdapter::range},
        };
        return members;
    }

private:
    const char* className() const override { return "Worksheet"; }

    // The host's _Worksheet is dual; the add-in only calls it through IDispatch.
    void* otherInterface(REFIID iid) override {
        if (iid != ids::iidWorksheet) return nullptr;
        AddRef();
        return static_cast<IDispatch*>(this);
    }

    void name(DispatchCall& call) { call.returnText(sheet_->name()); }
    void parent(DispatchCall& call) { call.returnObject(workbookAdapter(sheet_->parent())); }
    void cells(DispatchCall& call) { call.returnObject(rangeAdapter(sheet_->cells())); }
    void columns(DispatchCall& call) { call.returnObject(rangeAdapter(sheet_->columns())); }
    void rows(DispatchCall& call) { call.returnObject(rangeAdapter(sheet_->rows())); }
    void usedRange(DispatchCall& call) { call.returnObject(rangeAdapter(sheet_->usedRange())); }
    void range(DispatchCall& call) {
        call.refuse({1});
        call.returnObject(rangeAdapter(sheet_->range(call.textArgument(0))));
    }

    WorksheetRef sheet_;
};

// The add-in calls no member of a chart.
class ChartAdapter : public TableAdapter<ChartAdapter> {
public:
    explicit ChartAdapter(standin::ChartRef chart) : chart_(std::move(chart)) {}

    static const MemberTable<ChartAdapter>& table() {
        static const MemberTable<ChartAdapter> members{};
        return members;
    }

private:
    const char* className() const override { return "Chart"; }

    standin::ChartRef chart_;
};

struct HostObjectVisitor {
    ComPtr<IDispatch> operator()(std::monostate) const { return nullptr; }
    ComPtr<IDispatch> operator()(const WorksheetRef& sheet) const {
        return worksheetAdapter(sheet);
    }
    ComPtr<IDispatch> operator()(const standin::ChartRef& chart) const {
        return chart ? makeAdapter<ChartAdapter>(chart) : nullptr;
    }
    ComPtr<IDispatch> operator()(const RangeRef& range) const { return rangeAdapter(range); }
};

}  // namespace

ComPtr<IDispatch> worksheetAdapter(WorksheetRef sheet) {
    return sheet ? makeAdapter<WorksheetAdapter>(std::move(sheet)) : nullptr;
}

ComPtr<IDispatch> hostObjectAdapter(const standin::HostObject& object) {
    return std::visit(HostObjectVisitor{}, object);
}

}  // namespace kanvelion::com
