#pragma once

// The add-in as the host sees it through COM: created by its ProgID from the registered
// KanvelionV1.DLL and connected through _IDTExtensibility2 with the stand-in's objects.

#include "Connection_idl.h"
#include "host/com/WindowObserver.h"
#include "host/scenario/ScenarioRun.h"
#include "win/ComPtr.h"

namespace kanvelion::com {

class ComAddinDriver : public standin::AddinDriver {
public:
    // `observer` tells which message boxes appeared during a connection.
    explicit ComAddinDriver(const WindowObserver& observer) : observer_(observer) {}
    ~ComAddinDriver() override { release(); }

    void connect(standin::StandInHost& host) override;
    void disconnect(int32_t removeMode) override;
    void release() override;
    // The DLL has no switch to ask: ready unless the connection showed its error box.
    std::optional<bool> ready() override;
    // Asks the instance for IRibbonExtensibility, as Office does after connecting it, and
    // parses what GetCustomUI gives with MSXML.
    std::optional<standin::XmlElement> customUI(std::u16string_view ribbonId) override;
    // Looks the name up and invokes it through the IDispatch of the IRibbonExtensibility
    // pointer, the one Office holds, with a stand-in IRibbonControl.
    bool ribbonCallback(const std::u16string& name, const RibbonControlRef& control) override;
    // getEnabled and onLoad alike, the first answering a VT_BOOL.
    std::optional<bool> ribbonGetEnabled(const std::u16string& name,
                                         const RibbonControlRef& control) override;
    bool ribbonOnLoad(const std::u16string& name, const RibbonUIRef& ribbon) override;

private:
    // Invokes the callback of that name with one object argument; false when the add-in
    // knows no such name.
    bool invokeCallback(const std::u16string& name, IDispatch* argument, VARIANT* result);

    const WindowObserver& observer_;
    win::ComPtr<_IDTExtensibility2> instance_;
    win::ComPtr<IRibbonExtensibility> ribbon_;
    bool connectionFailed_ = false;
};

// Asks the loaded KanvelionV1.DLL whether it can unload, once the host has released every
// add-in object; false (with a message on standard error) unless it answers S_OK.
bool addinServerUnloadable();

}  // namespace kanvelion::com
