#pragma once

// The add-in run natively: the portable add-in class connected directly to the stand-in
// host, with the scenario's user answering its messages and playing its dialogs.

#include <memory>

#include "ScenarioRun.h"
#include "addin/KanvelionV1.h"
#include "tools/PublicProc.h"

namespace kanvelion::standin {

class ScenarioUserInterface : public AddinUserInterface {
public:
    explicit ScenarioUserInterface(ScenarioUser& user) : user_(user) {}
    // The host whose waiting key presses a modal window takes, as its message loop would.
    void attach(StandInHost& host) { host_ = &host; }

    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon) override;
    void showModal(UserForm1& form) override;
    void showModal(UserFormh& form) override;

private:
    void modalLoop() {
        if (host_) host_->discardKeys();
    }

    ScenarioUser& user_;
    StandInHost* host_ = nullptr;
};

class NativeAddinDriver : public AddinDriver {
public:
    explicit NativeAddinDriver(ScenarioUser& user) : ui_(user), module_(ui_) {}

    void connect(StandInHost& host) override;
    void disconnect(int32_t removeMode) override;
    void release() override { instance_ = nullptr; }
    std::optional<bool> ready() override;
    std::optional<XmlElement> customUI(std::u16string_view ribbonId) override;
    bool ribbonCallback(const std::u16string& name, const RibbonControlRef& control) override;
    std::optional<bool> ribbonGetEnabled(const std::u16string& name,
                                         const RibbonControlRef& control) override;
    bool ribbonOnLoad(const std::u16string& name, const RibbonUIRef& ribbon) override;

private:
    ScenarioUserInterface ui_;
    PublicProc module_;  // the module state outlives the instances, as in the server
    std::unique_ptr<KanvelionV1> instance_;
};

}  // namespace kanvelion::standin
