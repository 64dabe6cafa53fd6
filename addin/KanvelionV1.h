#pragma once

// The add-in class: connection and disconnection, the command bar "Kanvelionv1" with its
// six buttons, and the buttons' click handlers.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    KanvelionV1(PublicProc& module, AddinUserInterface& ui) : module_(module), ui_(ui) {}
    KanvelionV1(const KanvelionV1&) = delete;
    KanvelionV1& operator=(const KanvelionV1&) = delete;

    void AddinInstance_OnConnection(ApplicationRef application, const AddInInstanceRef& addInInst);
    void AddinInstance_OnDisconnection(int32_t removeMode);

    bool ready() const { return priReady_; }

    // The caption of the bar button in that slot (0 to 5, table order).
    static std::u16string_view caption(std::size_t slot);

    // Runs the ribbon callback of that name; false when the add-in has none by that name.
    bool ribbonCallback(std::u16string_view name, RibbonControl& control);
    // onAction of every button of the ribbon tab: runs the click handler of the bar button
    // that the control stands for; a control of no button of ours does nothing.
    void Ribbon_OnAction(RibbonControl& control);

    void priEvents1_Click();
    void priEvents2_Click();
    void priEvents3_Click();
    void priEvents4_Click();
    void priEvents5_Click();
    void priEventsh_Click();

private:
    // A button held in an event slot, with its Click subscription.
    struct EventSlot {
        CommandBarButtonRef button;
        std::unique_ptr<Subscription> subscription;
    };
    using ClickHandler = void (KanvelionV1::*)();
    struct ButtonRow {
        const char16_t* tag;
        const char16_t* caption;
        ClickHandler handler;
    };
    static const std::array<ButtonRow, 6> buttonTable;

    void storeInSlot(std::size_t slot, CommandBarButtonRef button);
    // Runs a handler body in the handler pattern's frame.
    template <class Body>
    void handlerFrame(const char16_t* handlerName, bool waitsForReady, Body body);

    PublicProc& module_;
    AddinUserInterface& ui_;
    std::array<EventSlot, 6> priEvents_;  // priEvents1 … priEvents5, priEventsh
    bool priReady_ = false;
    bool running_ = false;  // a handler's tool or dialog is under way
};

}  // namespace kanvelion
