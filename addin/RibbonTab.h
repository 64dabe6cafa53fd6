#pragma once

// The add-in's ribbon tab for Excel 2007 and later, its one way in there: the markup Office
// asks for through GetCustomUI, built from the table of commands (Commands), and the names
// of the callbacks it names.

#include <cstddef>
#include <string>
#include <string_view>

#include "addin/Commands.h"

namespace kanvelion {

class RibbonTab {
public:
    // Excel's ribbon for workbook windows, the only one the tab belongs to.
    static constexpr std::u16string_view workbookRibbonId = u"Microsoft.Excel.Workbook";
    // Every button's onAction.
    static constexpr std::u16string_view onActionCallback = u"Ribbon_OnAction";
    // The undo button's getEnabled, and the tab's onLoad, which hands over the ribbon.
    static constexpr std::u16string_view getEnabledCallback = u"Ribbon_GetEnabled";
    static constexpr std::u16string_view onLoadCallback = u"Ribbon_OnLoad";

    // The markup for that ribbon; empty for every other ribbon, as Office expects.
    static std::u16string customUI(std::u16string_view ribbonId);
    // The button's label: the bar caption without its padding blanks.
    static std::u16string label(const Command& command);
    // The button's supertip: the summary line of the tool's page in the help dialog, or its
    // own text where there is no page. Throws std::invalid_argument for a page that the
    // dialog does not have or whose overview has no summary line.
    static std::u16string supertip(const Command& command);
};

}  // namespace kanvelion
