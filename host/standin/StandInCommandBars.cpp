#include "host/standin/StandInCommandBars.h"

#include <algorithm>

namespace kanvelion::standin {

namespace {

using runtime_error::applicationDefined;
using runtime_error::applicationDefinedText;

std::string describeValue(const std::u16string& text) {
    return quoted(text);
}
std::string describeValue(bool value) {
    return value ? "true" : "false";
}
std::string describeValue(int32_t value) {
    return std::to_string(value);
}

// Ends a Click subscription; the button may already be gone with its host.
class ClickSubscription : public Subscription {
public:
    ClickSubscription(std::weak_ptr<ButtonData> button, int id)
        : button_(std::move(button)), id_(id) {}
    ~ClickSubscription() override {
        if (auto button = button_.lock()) {
            std::erase_if(button->subscribers,
                          [this](const auto& subscriber) { return subscriber.id == id_; });
        }
    }

private:
    std::weak_ptr<ButtonData> button_;
    int id_;
};

}  // namespace

std::vector<CommandBarRef> StandInCommandBars::all() {
    Call call(host_->calls, *this, "_NewEnum");
    std::vector<CommandBarRef> bars;
    for (const auto& bar : host_->bars)
        bars.push_back(std::make_shared<StandInCommandBar>(host_, bar));
    return call.returns(bars);
}

CommandBarRef StandInCommandBars::item(const std::u16string& name) {
    Call call(host_->calls, *this, "Item", passed(name));
    auto bar = host_->findBar(name);
    if (!bar) call.fail(host_error::invalidArgument, host_error::invalidArgumentText);
    return call.returns(CommandBarRef(std::make_shared<StandInCommandBar>(host_, bar)));
}

CommandBarRef StandInCommandBars::add(const std::u16string& name) {
    Call call(host_->calls, *this, "Add", passed(name));
    if (name.empty() || host_->findBar(name))
        call.fail(host_error::invalidArgument, host_error::invalidArgumentText);
    auto bar = std::make_shared<BarData>();
    bar->name = name;
    host_->bars.push_back(bar);
    CommandBarRef result = std::make_shared<StandInCommandBar>(host_, bar);
    call.returns(result);
    host_->event("bar add " + quoted(name));
    return result;
}

std::string StandInCommandBar::callName() const {
    return "CommandBar(" + quoted(bar_->name) + ")";
}

void StandInCommandBar::requireAlive(Call& call) const {
    if (bar_->deleted) call.fail(host_error::operationFailed, host_error::operationFailedText);
}

std::u16string StandInCommandBar::name() {
    Call call(host_->calls, *this, "Name");
    requireAlive(call);
    return call.returns(bar_->name);
}

void StandInCommandBar::putVisible(bool visible) {
    Call call(host_->calls, *this, "Visible", assigned(visible));
    requireAlive(call);
    bar_->visible = visible;
    call.done();
    host_->event("bar " + quoted(bar_->name) + " visible " + describeValue(visible));
}

void StandInCommandBar::deleteBar() {
    Call call(host_->calls, *this, "Delete");
    requireAlive(call);
    if (bar_->builtIn) call.fail(host_error::operationFailed, host_error::operationFailedText);
    host_->removeBar(bar_);
    call.done();
    host_->event("bar " + quoted(bar_->name) + " delete");
}

CommandBarControlsRef StandInCommandBar::controls() {
    Call call(host_->calls, *this, "Controls");
    requireAlive(call);
    return call.returns(CommandBarControlsRef(std::make_shared<StandInControls>(host_, bar_)));
}

CommandBarButtonRef StandInCommandBar::findControl(int32_t type, const std::u16string& tag) {
    Call call(host_->calls, *this, "FindControl", passed(type, tag));
    requireAlive(call);
    CommandBarButtonRef found;
    if (type == mso::controlButton) {
        const auto it = std::find_if(bar_->buttons.begin(), bar_->buttons.end(),
                                     [&](const auto& button) { return button->tag == tag; });
        if (it != bar_->buttons.end()) found = std::make_shared<StandInButton>(host_, *it);
    }
    return call.returns(found);
}

std::string StandInControls::callName() const {
    return "Controls(" + quoted(bar_->name) + ")";
}

CommandBarButtonRef StandInControls::add(int32_t type) {
    Call call(host_->calls, *this, "Add", passed(type));
    if (bar_->deleted) call.fail(host_error::operationFailed, host_error::operationFailedText);
    if (type != mso::controlButton) call.fail(applicationDefined, applicationDefinedText);
    auto button = std::make_shared<ButtonData>();
    button->number = static_cast<int32_t>(bar_->buttons.size()) + 1;
    bar_->buttons.push_back(button);
    host_->buttons.push_back(button);
    CommandBarButtonRef result = std::make_shared<StandInButton>(host_, button);
    call.returns(result);
    host_->event("button add " + quoted(bar_->name) + " " + std::to_string(button->number));
    return result;
}

std::string StandInButton::callName() const {
    return "Button(" + std::to_string(button_->number) + ")";
}

template <class T>
void StandInButton::put(const char* member, const char* property, T& field, const T& value) {
    Call call(host_->calls, *this, member, assigned(value));
    field = value;
    call.done();
    host_->event("button " + std::to_string(button_->number) + " " + property + " " +
                 describeValue(value));
}

void StandInButton::putTag(const std::u16string& tag) {
    put("Tag", "tag", button_->tag, tag);
}
void StandInButton::putEnabled(bool enabled) {
    put("Enabled", "enabled", button_->enabled, enabled);
}
void StandInButton::putCaption(const std::u16string& caption) {
    put("Caption", "caption", button_->caption, caption);
}
void StandInButton::putStyle(int32_t style) {
    put("Style", "style", button_->style, style);
}
void StandInButton::putOnAction(const std::u16string& action) {
    put("OnAction", "action", button_->action, action);
}
void StandInButton::putVisible(bool visible) {
    put("Visible", "visible", button_->visible, visible);
}

std::unique_ptr<Subscription> StandInButton::subscribeClick(std::function<void()> handler) {
    const int id = button_->nextSubscriberId++;
    button_->subscribers.push_back(
        {id, std::make_shared<std::function<void()>>(std::move(handler))});
    return std::make_unique<ClickSubscription>(button_, id);
}

void deliverClick(const ButtonData& button) {
    // A handler may end subscriptions, its own or others': go through a copy and skip
    // those that ended meanwhile.
    const auto subscribers = button.subscribers;
    for (const auto& subscriber : subscribers) {
        const bool current = std::any_of(button.subscribers.begin(), button.subscribers.end(),
                                         [&](const auto& s) { return s.id == subscriber.id; });
        if (current) (*subscriber.handler)();
    }
}

}  // namespace kanvelion::standin
