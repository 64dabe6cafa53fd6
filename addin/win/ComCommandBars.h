#pragma once

// The host's command bars, their controls and buttons over IDispatch. Every member is
// looked up by name, except the default members (Item) and the enumerator.

#include <oaidl.h>

#include "tools/HostOperations.h"
#include "win/DispatchObject.h"

namespace kanvelion::win {

class ComCommandBars : public CommandBars, private DispatchObject<ComCommandBars> {
public:
    using DispatchObject::DispatchObject;

    std::vector<CommandBarRef> all() override;
    CommandBarRef item(const std::u16string& name) override;
    CommandBarRef add(const std::u16string& name) override;
};

class ComCommandBar : public CommandBar, private DispatchObject<ComCommandBar> {
public:
    using DispatchObject::DispatchObject;

    std::u16string name() override;
    void putVisible(bool visible) override;
    void deleteBar() override;
    CommandBarControlsRef controls() override;
    CommandBarButtonRef findControl(int32_t type, const std::u16string& tag) override;
};

class ComCommandBarControls : public CommandBarControls,
                              private DispatchObject<ComCommandBarControls> {
public:
    using DispatchObject::DispatchObject;

    CommandBarButtonRef add(int32_t type) override;
};

class ComCommandBarButton : public CommandBarButton, private DispatchObject<ComCommandBarButton> {
public:
    using DispatchObject::DispatchObject;

    void putTag(const std::u16string& tag) override;
    void putEnabled(bool enabled) override;
    void putCaption(const std::u16string& caption) override;
    void putStyle(int32_t style) override;
    void putOnAction(const std::u16string& action) override;
    void putVisible(bool visible) override;
    std::unique_ptr<Subscription> subscribeClick(std::function<void()> handler) override;
};

}  // namespace kanvelion::win
