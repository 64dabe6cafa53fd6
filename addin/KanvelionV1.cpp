#include "KanvelionV1.h"

#include <limits>
#include <vector>

#include "addin/Commands.h"
#include "tools/HostError.h"

namespace kanvelion {

namespace {

const std::u16string barName = u"Kanvelionv1";

char16_t foldCase(char16_t c) {
    if (c >= u'Ａ' && c <= u'Ｚ') return static_cast<char16_t>(c - u'Ａ' + u'a');
    if (c >= u'ａ' && c <= u'ｚ') return static_cast<char16_t>(c - u'ａ' + u'a');
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    return c;
}

// The user locale's text comparison for bar names: letter case and letter width ignored.
bool sameBarName(const std::u16string& left, const std::u16string& right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (foldCase(left[i]) != foldCase(right[i])) return false;
    }
    return true;
}

}  // namespace

KanvelionV1::KanvelionV1(PublicProc& module, AddinUserInterface& ui)
    : module_(module), ui_(ui), priEvents_(Commands::onBar().size()) {}

int KanvelionV1::majorVersion(std::u16string_view version) {
    constexpr int newest = std::numeric_limits<int>::max();
    int major = 0;
    std::size_t digits = 0;
    for (; digits < version.size() && version[digits] >= u'0' && version[digits] <= u'9';
         ++digits) {
        if (major > 999) return newest;
        major = major * 10 + (version[digits] - u'0');
    }
    return digits == 0 ? newest : major;
}

void KanvelionV1::AddinInstance_OnConnection(ApplicationRef application,
                                             const AddInInstanceRef& addInInst) {
    connected_ = true;
    try {
        module_.pubApplication = std::move(application);
        Application& host = deref(module_.pubApplication);

        // A version that cannot be read is taken for a newer Excel than any known.
        int major = std::numeric_limits<int>::max();
        try {
            major = majorVersion(host.version());
        } catch (const HostError&) {
        }
        ribbonHost_ = major >= firstRibbonVersion;
        // The bar of Excel 2000 to 2003 offers no undo: nothing is kept for it there.
        module_.keepRunsForUndo(ribbonHost_);
        if (ribbonHost_) {
            bookClosing_ = host.subscribeWorkbookBeforeClose(
                [this](const WorkbookRef& book) { Application_WorkbookBeforeClose(deref(book)); });
            removeLeftBar(host);
        } else {
            setUpBar(host, addInInst);
        }
        priReady_ = true;
    } catch (...) {
        module_.showErrorBox(currentFailure(), u"KanvelionV1.AddinInstance_OnConnection");
    }
}

void KanvelionV1::setUpBar(Application& host, const AddInInstanceRef& addInInst) {
    // The bar the enumeration matched is the one used: the host's own lookup by name need
    // not apply the same comparison.
    CommandBarRef bar;
    for (const CommandBarRef& candidate : deref(host.commandBars()).all()) {
        if (sameBarName(deref(candidate).name(), barName) && !bar) bar = candidate;
    }

    const std::vector<const Command*>& commands = Commands::onBar();
    std::vector<CommandBarButtonRef> buttons(commands.size());
    if (bar) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            buttons[i] =
                deref(bar).findControl(mso::controlButton, std::u16string(commands[i]->tag));
        }
    } else {
        deref(host.commandBars()).add(barName);
        bar = deref(host.commandBars()).item(barName);
        deref(bar).putVisible(true);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            buttons[i] = deref(deref(bar).controls()).add(mso::controlButton);
            CommandBarButton& button = deref(buttons[i]);
            button.putTag(std::u16string(commands[i]->tag));
            button.putEnabled(true);
            button.putCaption(std::u16string(commands[i]->caption));
            button.putStyle(mso::buttonCaption);
            button.putOnAction(u"!<" + deref(addInInst).progId() + u">");
            button.putVisible(true);
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) storeInSlot(i, std::move(buttons[i]));
}

void KanvelionV1::removeLeftBar(Application& host) {
    // Our bar is the one of our name that holds a button of ours; a bar of that name
    // without one is someone else's.
    std::vector<CommandBarRef> left;
    for (const CommandBarRef& candidate : deref(host.commandBars()).all()) {
        if (!sameBarName(deref(candidate).name(), barName)) continue;
        for (const Command* command : Commands::onBar()) {
            if (deref(candidate).findControl(mso::controlButton, std::u16string(command->tag))) {
                left.push_back(candidate);
                break;
            }
        }
    }
    for (const CommandBarRef& bar : left) deref(bar).deleteBar();
}

void KanvelionV1::AddinInstance_OnDisconnection(int32_t removeMode) {
    connected_ = false;
    ribbon_ = nullptr;
    undoShown_ = false;
    bookClosing_ = nullptr;
    try {
        module_.dropUndo();
        if (removeMode == ext::dmUserClosed && !ribbonHost_) {
            deref(deref(deref(module_.pubApplication).commandBars()).item(barName)).deleteBar();
        }
    } catch (...) {
        module_.showErrorBox(currentFailure(), u"KanvelionV1.AddinInstance_OnDisconnection");
    }
    module_.pubApplication = nullptr;
    // References a failed tool left behind would otherwise outlive the connection and be
    // released only when the process ends, after the host has torn its objects down.
    module_.releaseToolReferences();
}

bool KanvelionV1::Ribbon_GetEnabled(RibbonControl&) {
    undoShown_ = connected_ && module_.undoable();
    return undoShown_;
}

void KanvelionV1::Ribbon_OnLoad(RibbonUIRef ribbon) {
    ribbon_ = std::move(ribbon);
}

void KanvelionV1::refreshUndo() {
    if (!ribbon_ || module_.undoable() == undoShown_) return;
    for (const Command& command : Commands::all()) {
        if (command.enabledOnRequest) ribbon_->invalidateControl(std::u16string(command.ribbonId));
    }
}

void KanvelionV1::Ribbon_OnAction(RibbonControl& control) {
    // Excel before 2007 has no ribbon: there the bar is the one way in.
    if (!connected_ || !ribbonHost_) return;
    const Command* command = nullptr;
    try {
        command = Commands::ofRibbonId(control.id());
    } catch (const HostError& error) {
        module_.showErrorBox(error, u"KanvelionV1.Ribbon_OnAction");
        return;
    }
    if (command) (this->*command->handler)();
}

void KanvelionV1::storeInSlot(std::size_t slot, CommandBarButtonRef button) {
    EventSlot& target = priEvents_[slot];
    target.subscription = nullptr;
    target.button = std::move(button);
    if (!target.button) return;
    const ClickHandler handler = Commands::onBar()[slot]->handler;
    target.subscription = target.button->subscribeClick([this, handler] { (this->*handler)(); });
}

template <class Body>
void KanvelionV1::handlerFrame(const char16_t* handlerName, bool waitsForReady, Body body) {
    if (waitsForReady && !priReady_) return;
    // A click that reaches us while a tool or dialog of ours runs (the host's window is
    // not always disabled under our modal windows) must not start a second one.
    if (running_) return;
    running_ = true;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{running_};
    try {
        body();
        refreshUndo();
    } catch (...) {
        module_.showErrorBox(currentFailure(), std::u16string(u"KanvelionV1.") + handlerName);
    }
}

// The copy's own workbook closes while a handler of ours drops it, and nothing is left to do
// then.
void KanvelionV1::Application_WorkbookBeforeClose(Workbook& book) {
    handlerFrame(u"Application_WorkbookBeforeClose", false, [&] { module_.workbookClosing(book); });
}

void KanvelionV1::priEvents1_Click() {
    handlerFrame(u"priEvents1_Click", true, [&] { module_.sSearch1(); });
}

void KanvelionV1::priEvents2_Click() {
    handlerFrame(u"priEvents2_Click", true, [&] { module_.sOmmit1(); });
}

void KanvelionV1::priEvents3_Click() {
    handlerFrame(u"priEvents3_Click", true, [&] { module_.sBLKLine(); });
}

void KanvelionV1::priEvents4_Click() {
    handlerFrame(u"priEvents4_Click", true, [&] { module_.sFindOnly(); });
}

void KanvelionV1::priEvents5_Click() {
    handlerFrame(u"priEvents5_Click", true, [&] {
        if (!module_.fSplit1()) return;
        UserForm1 form(module_);
        ui_.showModal(form);
    });
}

void KanvelionV1::priUndo_Click() {
    handlerFrame(u"priUndo_Click", true, [&] { module_.sUndo1(); });
}

void KanvelionV1::priEventsh_Click() {
    handlerFrame(u"priEventsh_Click", false, [&] {
        UserFormh form;
        ui_.showModal(form);
    });
}

}  // namespace kanvelion
