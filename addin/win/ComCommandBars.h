#pragma once

// The host's command bars, their controls and buttons over IDispatch. Every member is
// looked up by name, except the default members (Item) and the enumerator.

#include "addin/win/ComPtr.h"
#include "addin/win/Variant.h"
#include "tools/HostOperations.h"

#include <oaidl.h>

namespace kanvelion::win {

class ComCommandBars : public CommandBars {
public:
    explicit ComCommandBars(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    std::vector<CommandBarRef> all() override;
    CommandBarRef item(const std::u16string& name) override;
    CommandBarRef add(const std::u16string& name) override;

private:
    ComPtr<IDispatch> object_;
};

class ComCommandBar : public CommandBar {
public:
    explicit ComCommandBar(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    std::u16string name() override;
    void putVisible(bool visible) override;
    void deleteBar() override;
    CommandBarControlsRef controls() override;
    CommandBarButtonRef findControl(int32_t type, const std::u16string& tag) override;

private:
    ComPtr<IDispatch> object_;
};

class ComCommandBarControls : public CommandBarControls {
public:
    explicit ComCommandBarControls(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    CommandBarButtonRef add(int32_t type) override;

private:
    ComPtr<IDispatch> object_;
};

class ComCommandBarButton : public CommandBarButton {
public:
    explicit ComCommandBarButton(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    void putTag(const std::u16string& tag) override;
    void putEnabled(bool enabled) override;
    void putCaption(const std::u16string& caption) override;
    void putStyle(int32_t style) override;
    void putOnAction(const std::u16string& action) override;
    void putVisible(bool visible) override;
    std::unique_ptr<Subscription> subscribeClick(std::function<void()> handler) override;

private:
    void put(const wchar_t* member, Variant value);

    ComPtr<IDispatch> object_;
};

}  // namespace kanvelion::win
