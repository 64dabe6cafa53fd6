#pragma once

// The add-in class: connection and disconnection and the click handlers of its commands
// (Commands). Excel 2000 to 2003 reach the commands through the command bar "Kanvelionv1",
// Excel 2007 and later through the ribbon tab (RibbonTab) alone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/AddinUserInterface.h"
#include "tools/HostOperations.h"
#include "tools/PublicProc.h"

namespace kanvelion {

// The remove modes of a disconnection.
namespace ext {
inline constexpr int32_t dmHostShutdown = 0;
inline constexpr int32_t dmUserClosed = 1;
}  // namespace ext

class KanvelionV1 {
public:
    KanvelionV1(PublicProc& module, AddinUserInterface& ui);
    KanvelionV1(const KanvelionV1&) = delete;
    KanvelionV1& operator=(const KanvelionV1&) = delete;

    void AddinInstance_OnConnection(ApplicationRef application, const AddInInstanceRef& addInInst);
    void AddinInstance_OnDisconnection(int32_t removeMode);

    bool ready() const { return priReady_; }

    // The major number of Application.Version ("9.0" to "16.0"); a text that does not start
    // with one counts as the newest Excel.
    static int majorVersion(std::u16string_view version);
    // From Excel 2007 (12.0) on, the ribbon tab is the one way in and no bar is made.
    static constexpr int firstRibbonVersion = 12;

    // getEnabled of the undo button: whether a run is kept to be undone.
    bool Ribbon_GetEnabled(RibbonControl& control);
    // onLoad of the tab: the ribbon, whose undo button is asked again once that changes.
    void Ribbon_OnLoad(RibbonUIRef ribbon);
    // onAction of every button of the ribbon tab: runs the click handler of the command
    // that the control stands for. A control of no command of ours, or a click while the
    // instance is not connected or is connected to an Excel without the ribbon, does nothing.
    void Ribbon_OnAction(RibbonControl& control);

    void priEvents1_Click();
    void priEvents2_Click();
    void priEvents3_Click();
    void priEvents4_Click();
    void priEvents5_Click();
    void priEventsh_Click();
    void priUndo_Click();
    // Application's WorkbookBeforeClose: the run kept for undo goes with its workbook.
    void Application_WorkbookBeforeClose(Workbook& book);

private:
    // Has Office ask the buttons that are enabled on request again when whether it can undo
    // has changed.
    void refreshUndo();
    // A button held in an event slot, with its Click subscription.
    struct EventSlot {
        CommandBarButtonRef button;
        std::unique_ptr<Subscription> subscription;
    };
    // Excel 2000 to 2003: finds the bar an earlier run kept, or makes it, and subscribes
    // to its buttons.
    void setUpBar(Application& host, const AddInInstanceRef& addInInst);
    // Excel 2007 and later show a bar on the Add-ins tab beside the ribbon tab: a bar an
    // earlier run left behind is deleted.
    void removeLeftBar(Application& host);
    void storeInSlot(std::size_t slot, CommandBarButtonRef button);
    // Runs a handler body in the handler pattern's frame.
    template <class Body>
    void handlerFrame(const char16_t* handlerName, bool waitsForReady, Body body);

    PublicProc& module_;
    AddinUserInterface& ui_;
    // priEvents1 … priEvents5, priEventsh: one slot per command on the bar, in its order.
    std::vector<EventSlot> priEvents_;
    bool priReady_ = false;
    bool connected_ = false;   // between OnConnection and OnDisconnection
    bool ribbonHost_ = false;  // the connected Excel has the ribbon
    bool running_ = false;     // a handler's tool or dialog is under way
    RibbonUIRef ribbon_;       // from onLoad, while connected
    bool undoShown_ = false;   // what the undo button last told Office
    // While connected to an Excel with the ribbon; ended first when the instance goes.
    std::unique_ptr<Subscription> bookClosing_;
};

}  // namespace kanvelion
