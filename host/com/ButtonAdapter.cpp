#include "host/com/ButtonAdapter.h"

#include <olectl.h>

#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/UnexpectedCall.h"

namespace kanvelion::com {

namespace {

// Looked up by name by the add-in; the numbers are those of the Office type library.
namespace dispid = ids::button;

// Calls the sink's Click(Ctrl, CancelDefault).
void deliverClick(IDispatch* sink, const CommandBarButtonRef& button) {
    ComPtr<IDispatch> control = buttonAdapter(button);
    raiseObjectAndFlag(sink, ids::click, control.get(), "Click");
}

}  // namespace

ButtonAdapter::ButtonAdapter(CommandBarButtonRef button) : button_(std::move(button)) {}

const MemberTable<ButtonAdapter>& ButtonAdapter::table() {
    static const MemberTable<ButtonAdapter> members{
        {{L"Tag", dispid::tag, Access::Put, {}}, &ButtonAdapter::putTag},
        {{L"Enabled", dispid::enabled, Access::Put, {}}, &ButtonAdapter::putEnabled},
        {{L"Caption", dispid::caption, Access::Put, {}}, &ButtonAdapter::putCaption},
        {{L"Style", dispid::style, Access::Put, {}}, &ButtonAdapter::putStyle},
        {{L"OnAction", dispid::onAction, Access::Put, {}}, &ButtonAdapter::putOnAction},
        {{L"Visible", dispid::visible, Access::Put, {}}, &ButtonAdapter::putVisible},
    };
    return members;
}

HRESULT ButtonAdapter::QueryInterface(REFIID iid, void** object) {
    return DispatchAdapter::QueryInterface(iid, object);
}
ULONG ButtonAdapter::AddRef() {
    return DispatchAdapter::AddRef();
}
ULONG ButtonAdapter::Release() {
    return DispatchAdapter::Release();
}

void* ButtonAdapter::otherInterface(REFIID iid) {
    if (iid != IID_IConnectionPointContainer) return nullptr;
    AddRef();
    return static_cast<IConnectionPointContainer*>(this);
}

HRESULT ButtonAdapter::EnumConnectionPoints(IEnumConnectionPoints**) {
    failUnexpected("CommandBarButton.EnumConnectionPoints");
}

HRESULT ButtonAdapter::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (iid != ids::diidCommandBarButtonEvents) return CONNECT_E_NOCONNECTION;
    *point = makeConnectionPoint(*this, ids::diidCommandBarButtonEvents).detach();
    return S_OK;
}

DWORD ButtonAdapter::advise(ComPtr<IDispatch> sink) {
    // The stand-in keeps the handler with the button; a weak reference avoids a cycle.
    std::weak_ptr<CommandBarButton> button = button_;
    auto handler = [sink = std::move(sink), button] {
        if (CommandBarButtonRef alive = button.lock()) deliverClick(sink.get(), alive);
    };
    subscriptions_[++lastCookie_] = button_->subscribeClick(std::move(handler));
    return lastCookie_;
}

bool ButtonAdapter::unadvise(DWORD cookie) {
    return subscriptions_.erase(cookie) == 1;
}

void ButtonAdapter::putTag(DispatchCall& call) {
    button_->putTag(call.textPut());
}
void ButtonAdapter::putEnabled(DispatchCall& call) {
    button_->putEnabled(call.boolPut());
}
void ButtonAdapter::putCaption(DispatchCall& call) {
    button_->putCaption(call.textPut());
}
void ButtonAdapter::putStyle(DispatchCall& call) {
    button_->putStyle(call.int32Put());
}
void ButtonAdapter::putOnAction(DispatchCall& call) {
    button_->putOnAction(call.textPut());
}
void ButtonAdapter::putVisible(DispatchCall& call) {
    button_->putVisible(call.boolPut());
}

ComPtr<IDispatch> buttonAdapter(CommandBarButtonRef button) {
    return button ? makeAdapter<ButtonAdapter>(std::move(button)) : nullptr;
}

}  // namespace kanvelion::com
