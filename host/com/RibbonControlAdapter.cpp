// The control that Office passes to a ribbon callback (IRibbonControl): only Id, the one
// member the add-in reads; and the ribbon that Office passes to onLoad (IRibbonUI): only
// InvalidateControl. Any other call fails the run as unexpected.

#include "Connection_idl.h"
#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MemberTable.h"

namespace kanvelion::com {

namespace {

// IRibbonControl.Id (addin/win/Connection.idl gives the sources).
inline constexpr DISPID idDispid = 1;

class RibbonControlAdapter : public TableAdapter<RibbonControlAdapter> {
public:
    explicit RibbonControlAdapter(RibbonControlRef control) : control_(std::move(control)) {}

    static const MemberTable<RibbonControlAdapter>& table() {
        static const MemberTable<RibbonControlAdapter> members{
            {{L"Id", idDispid, Access::Get, {}}, &RibbonControlAdapter::id},
        };
        return members;
    }

private:
    const char* className() const override { return "RibbonControl"; }
    void* otherInterface(REFIID iid) override {
        if (iid != IID_IRibbonControl) return nullptr;
        AddRef();
        return static_cast<IDispatch*>(this);
    }
    void id(DispatchCall& call) { call.returnText(control_->id()); }

    RibbonControlRef control_;
};

class RibbonUIAdapter : public TableAdapter<RibbonUIAdapter> {
public:
    explicit RibbonUIAdapter(RibbonUIRef ribbon) : ribbon_(std::move(ribbon)) {}

    static const MemberTable<RibbonUIAdapter>& table() {
        static const MemberTable<RibbonUIAdapter> members{
            {{L"InvalidateControl", ids::invalidateControl, Access::Method, {L"ControlID"}},
             &RibbonUIAdapter::invalidateControl},
        };
        return members;
    }

private:
    const char* className() const override { return "RibbonUI"; }
    void invalidateControl(DispatchCall& call) { ribbon_->invalidateControl(call.textArgument(0)); }

    RibbonUIRef ribbon_;
};

}  // namespace

ComPtr<IDispatch> ribbonUIAdapter(RibbonUIRef ribbon) {
    return ribbon ? makeAdapter<RibbonUIAdapter>(std::move(ribbon)) : nullptr;
}

ComPtr<IDispatch> ribbonControlAdapter(RibbonControlRef control) {
    return control ? makeAdapter<RibbonControlAdapter>(std::move(control)) : nullptr;
}

}  // namespace kanvelion::com
