#pragma once

// The add-in's ribbon tab for Excel 2007 and later: the markup Office asks for through
// GetCustomUI, and which bar button each of the tab's controls stands for. The tab sits
// beside the command bar; a click on it runs the bar button's click handler.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kanvelion {

class RibbonTab {
public:
    // Excel's ribbon for workbook windows, the only one the tab belongs to.
    static constexpr std::u16string_view workbookRibbonId = u"Microsoft.Excel.Workbook";
    // The one callback the markup names: every button's onAction.
    static constexpr std::u16string_view onActionCallback = u"Ribbon_OnAction";

    struct Group {
        std::u16string_view id;
        std::u16string_view label;
    };
    struct Button {
        std::u16string_view id;
        std::size_t group;  // index into groups
        std::size_t slot;   // the bar button it stands for: 0 to 4 the tools, 5 the help
        std::u16string_view imageMso;
        std::u16string_view keytip;
    };
    static const std::array<Group, 3> groups;
    static const std::array<Button, 6> buttons;

    // The markup for that ribbon; empty for every other ribbon, as Office expects.
    static std::u16string customUI(std::u16string_view ribbonId);
    // The bar slot of the control with that id; nothing for an id of no control of ours.
    static std::optional<std::size_t> slotOf(std::u16string_view controlId);
    // The button's label: the bar caption without its padding blanks.
    static std::u16string label(const Button& button);
    // The button's supertip: the summary line of its page in the help dialog.
    static std::u16string supertip(const Button& button);
};

}  // namespace kanvelion
