#include "NativeAddinDriver.h"

#include "ExpatReader.h"
#include "addin/RibbonTab.h"
#include "forms/UserForm1.h"
#include "forms/UserFormh.h"

namespace kanvelion::standin {

MessageAnswer ScenarioUserInterface::messageBox(const std::u16string& text,
                                                const std::u16string& title, MessageButtons buttons,
                                                MessageIcon icon) {
    modalLoop();
    return user_.answerMessage(text, title, buttons, icon);
}

void ScenarioUserInterface::showModal(UserForm1& form) {
    user_.dialogOpened("UserForm1");
    modalLoop();
    const SplitAction action = user_.takeSplitAction();
    form.TextBox1 = action.delimiter;
    form.chooseOption(action.keepEmpty ? 2 : 1);
    switch (action.ending) {
        case SplitAction::Ending::Ok:
            form.CommandButton1_Click();
            break;
        case SplitAction::Ending::Cancel:
            form.CommandButton2_Click();
            break;
        case SplitAction::Ending::Close:
            break;  // the title bar's close runs no handler
    }
    user_.dialogClosed("UserForm1");
}

void ScenarioUserInterface::showModal(UserFormh&) {
    user_.dialogOpened("UserFormh");
    modalLoop();
    user_.dialogClosed("UserFormh");
}

void NativeAddinDriver::connect(StandInHost& host) {
    ui_.attach(host);
    instance_ = std::make_unique<KanvelionV1>(module_, ui_);
    instance_->AddinInstance_OnConnection(host.application(),
                                          host.addInInstance(u"KanvelionV1Project.KanvelionV1"));
}

void NativeAddinDriver::disconnect(int32_t removeMode) {
    instance_->AddinInstance_OnDisconnection(removeMode);
    instance_ = nullptr;
}

std::optional<bool> NativeAddinDriver::ready() {
    if (!instance_) return std::nullopt;
    return instance_->ready();
}

std::optional<XmlElement> NativeAddinDriver::customUI(std::u16string_view ribbonId) {
    if (!instance_) return std::nullopt;
    const std::u16string markup = RibbonTab::customUI(ribbonId);
    if (markup.empty()) return std::nullopt;
    return readXml(markup);
}

bool NativeAddinDriver::ribbonCallback(const std::u16string& name,
                                       const RibbonControlRef& control) {
    if (name != RibbonTab::onActionCallback) return false;
    instance_->Ribbon_OnAction(*control);
    return true;
}

std::optional<bool> NativeAddinDriver::ribbonGetEnabled(const std::u16string& name,
                                                        const RibbonControlRef& control) {
    if (name != RibbonTab::getEnabledCallback) return std::nullopt;
    return instance_->Ribbon_GetEnabled(*control);
}

bool NativeAddinDriver::ribbonOnLoad(const std::u16string& name, const RibbonUIRef& ribbon) {
    if (name != RibbonTab::onLoadCallback) return false;
    instance_->Ribbon_OnLoad(ribbon);
    return true;
}

}  // namespace kanvelion::standin
