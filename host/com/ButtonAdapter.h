#pragma once

// A command-bar button: its property puts, and the source of its Click event through
// IConnectionPointContainer, as the host's buttons are.

#include <ocidl.h>

#include <map>
#include <memory>

#include "host/com/EventConnectionPoint.h"
#include "host/com/MemberTable.h"
#include "tools/HostOperations.h"

namespace kanvelion::com {

class ButtonAdapter : public TableAdapter<ButtonAdapter>, public EventSource {
public:
    explicit ButtonAdapter(CommandBarButtonRef button);

    static const MemberTable<ButtonAdapter>& table();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // Subscribes an _CommandBarButtonEvents sink to the stand-in button's clicks.
    DWORD advise(ComPtr<IDispatch> sink) override;
    bool unadvise(DWORD cookie) override;

private:
    const char* className() const override { return "CommandBarButton"; }
    void* otherInterface(REFIID iid) override;

    void putTag(DispatchCall& call);
    void putEnabled(DispatchCall& call);
    void putCaption(DispatchCall& call);
    void putStyle(DispatchCall& call);
    void putOnAction(DispatchCall& call);
    void putVisible(DispatchCall& call);

    CommandBarButtonRef button_;
    std::map<DWORD, std::unique_ptr<Subscription>> subscriptions_;
    DWORD lastCookie_ = 0;
};

}  // namespace kanvelion::com
