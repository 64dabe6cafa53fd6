#pragma once

// The stand-in's command bars: they live as long as the host, across connections.

#include <memory>

#include "host/standin/HostState.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

class StandInCommandBars : public CommandBars, public Named {
public:
    explicit StandInCommandBars(std::shared_ptr<HostState> host) : host_(std::move(host)) {}
    std::string callName() const override { return "CommandBars"; }

    std::vector<CommandBarRef> all() override;  // recorded as _NewEnum
    CommandBarRef item(const std::u16string& name) override;
    CommandBarRef add(const std::u16string& name) override;

private:
    std::shared_ptr<HostState> host_;
};

// Calls on a bar that has been deleted fail.
class StandInCommandBar : public CommandBar, public Named {
public:
    StandInCommandBar(std::shared_ptr<HostState> host, std::shared_ptr<BarData> bar)
        : host_(std::move(host)), bar_(std::move(bar)) {}
    std::string callName() const override;

    std::u16string name() override;
    void putVisible(bool visible) override;
    void deleteBar() override;
    CommandBarControlsRef controls() override;
    CommandBarButtonRef findControl(int32_t type, const std::u16string& tag) override;

private:
    void requireAlive(Call& call) const;

    std::shared_ptr<HostState> host_;
    std::shared_ptr<BarData> bar_;
};

class StandInControls : public CommandBarControls, public Named {
public:
    StandInControls(std::shared_ptr<HostState> host, std::shared_ptr<BarData> bar)
        : host_(std::move(host)), bar_(std::move(bar)) {}
    std::string callName() const override;

    CommandBarButtonRef add(int32_t type) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<BarData> bar_;
};

class StandInButton : public CommandBarButton, public Named {
public:
    StandInButton(std::shared_ptr<HostState> host, std::shared_ptr<ButtonData> button)
        : host_(std::move(host)), button_(std::move(button)) {}
    std::string callName() const override;

    void putTag(const std::u16string& tag) override;
    void putEnabled(bool enabled) override;
    void putCaption(const std::u16string& caption) override;
    void putStyle(int32_t style) override;
    void putOnAction(const std::u16string& action) override;
    void putVisible(bool visible) override;
    // Not a member call of the host (an event connection), so not recorded.
    std::unique_ptr<Subscription> subscribeClick(std::function<void()> handler) override;

private:
    template <class T>
    void put(const char* member, const char* property, T& field, const T& value);

    std::shared_ptr<HostState> host_;
    std::shared_ptr<ButtonData> button_;
};

// Delivers a Click to every current subscriber of the button.
void deliverClick(const ButtonData& button);

}  // namespace kanvelion::standin
