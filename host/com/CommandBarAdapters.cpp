// The host's command bars as the add-in reaches them: the collection, one bar, its
// controls, and the add-in instance object. Every member but the default one and
// _NewEnum is looked up by name; the numbers are those of the Office type library, except
// ProgId's, which is this host's own.

#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MemberTable.h"
#include "host/com/VariantEnumerator.h"

namespace kanvelion::com {

namespace {

// A known difference from the host: Item takes a bar's name only; an index number is
// read as a name.
class CommandBarsAdapter : public TableAdapter<CommandBarsAdapter> {
public:
    explicit CommandBarsAdapter(CommandBarsRef bars) : bars_(std::move(bars)) {}

    static const MemberTable<CommandBarsAdapter>& table() {
        static const MemberTable<CommandBarsAdapter> members{
            {{L"Item", ids::command_bars::item, Access::Get, {L"Index"}},
             &CommandBarsAdapter::item},
            {{L"_NewEnum", ids::command_bars::newEnum, Access::Get, {}},
             &CommandBarsAdapter::newEnum},
            {{L"Add",
              ids::command_bars::add,
              Access::Method,
              {L"Name", L"Position", L"MenuBar", L"Temporary"}},
             &CommandBarsAdapter::add},
        };
        return members;
    }

private:
    const char* className() const override { return "CommandBars"; }

    void item(DispatchCall& call) {
        call.returnObject(commandBarAdapter(bars_->item(call.textArgument(0))));
    }
    void newEnum(DispatchCall& call) {
        std::vector<ComPtr<IDispatch>> items;
        for (CommandBarRef& bar : bars_->all()) items.push_back(commandBarAdapter(std::move(bar)));
        call.returnEnumerator(makeVariantEnumerator(std::move(items)));
    }
    void add(DispatchCall& call) {
        call.refuse({1, 2, 3});
        call.returnObject(commandBarAdapter(bars_->add(call.textArgument(0))));
    }

    CommandBarsRef bars_;
};

class CommandBarAdapter : public TableAdapter<CommandBarAdapter> {
public:
    explicit CommandBarAdapter(CommandBarRef bar) : bar_(std::move(bar)) {}

    static const MemberTable<CommandBarAdapter>& table() {
        static const MemberTable<CommandBarAdapter> members{
            {{L"Name", ids::command_bar::name, Access::Get, {}}, &CommandBarAdapter::name},
            {{L"Visible", ids::command_bar::visible, Access::Put, {}},
             &CommandBarAdapter::putVisible},
            {{L"Delete", ids::command_bar::deleteBar, Access::Method, {}},
             &CommandBarAdapter::deleteBar},
            {{L"Controls", ids::command_bar::controls, Access::Get, {}},
             &CommandBarAdapter::controls},
            {{L"FindControl",
              ids::command_bar::findControl,
              Access::Method,
              {L"Type", L"Id", L"Tag", L"Visible", L"Recursive"}},
             &CommandBarAdapter::findControl},
        };
        return members;
    }

private:
    const char* className() const override { return "CommandBar"; }

    void name(DispatchCall& call) { call.returnText(bar_->name()); }
    void putVisible(DispatchCall& call) { bar_->putVisible(call.boolPut()); }
    void deleteBar(DispatchCall&) { bar_->deleteBar(); }
    void controls(DispatchCall& call) { call.returnObject(controlsAdapter(bar_->controls())); }
    void findControl(DispatchCall& call) {
        call.refuse({1, 3, 4});
        call.returnObject(
            buttonAdapter(bar_->findControl(call.int32Argument(0), call.textArgument(2))));
    }

    CommandBarRef bar_;
};

class ControlsAdapter : public TableAdapter<ControlsAdapter> {
public:
    explicit ControlsAdapter(CommandBarControlsRef controls) : controls_(std::move(controls)) {}

    static const MemberTable<ControlsAdapter>& table() {
        static const MemberTable<ControlsAdapter> members{
            {{L"Add",
              ids::command_bar_controls::add,
              Access::Method,
              {L"Type", L"Id", L"Parameter", L"Before", L"Temporary"}},
             &ControlsAdapter::add},
        };
        return members;
    }

private:
    const char* className() const override { return "CommandBarControls"; }

    void add(DispatchCall& call) {
        call.refuse({1, 2, 3, 4});
        call.returnObject(buttonAdapter(controls_->add(call.int32Argument(0))));
    }

    CommandBarControlsRef controls_;
};

class AddInAdapter : public TableAdapter<AddInAdapter> {
public:
    explicit AddInAdapter(AddInInstanceRef addIn) : addIn_(std::move(addIn)) {}

    static const MemberTable<AddInAdapter>& table() {
        static const MemberTable<AddInAdapter> members{
            {{L"ProgId", ids::progId, Access::Get, {}}, &AddInAdapter::progId},
        };
        return members;
    }

private:
    const char* className() const override { return "AddIn"; }
    void progId(DispatchCall& call) { call.returnText(addIn_->progId()); }

    AddInInstanceRef addIn_;
};

}  // namespace

ComPtr<IDispatch> commandBarsAdapter(CommandBarsRef bars) {
    return bars ? makeAdapter<CommandBarsAdapter>(std::move(bars)) : nullptr;
}

ComPtr<IDispatch> commandBarAdapter(CommandBarRef bar) {
    return bar ? makeAdapter<CommandBarAdapter>(std::move(bar)) : nullptr;
}

ComPtr<IDispatch> controlsAdapter(CommandBarControlsRef controls) {
    return controls ? makeAdapter<ControlsAdapter>(std::move(controls)) : nullptr;
}

ComPtr<IDispatch> addInAdapter(AddInInstanceRef addIn) {
    return addIn ? makeAdapter<AddInAdapter>(std::move(addIn)) : nullptr;
}

}  // namespace kanvelion::com
