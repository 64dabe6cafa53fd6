#pragma once

// The add-in's commands, one row each: what the bar of Excel 2000 to 2003 and the ribbon tab
// of Excel 2007 and later show of it, its help page and its click handler. The bar, the
// tab's markup, its supertips and its dispatch all read this table; adding a command is a
// row here and its handler.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace kanvelion {

class KanvelionV1;
using ClickHandler = void (KanvelionV1::*)();

// Where a command is offered.
enum class CommandPlace {
    barAndRibbon,  // a button of the bar and one of the tab
    ribbonOnly,    // on the tab alone: the bar of Excel 2000 to 2003 does not carry it
};

struct Command {
    // The bar button's Tag, by which it is found again; empty for a command on the tab alone.
    std::u16string_view tag;
    std::u16string_view caption;  // the bar button's caption; the tab's label without blanks
    CommandPlace place;
    std::u16string_view ribbonId;  // the tab button's id
    std::size_t group;             // its group on the tab, an index of Commands::groups
    std::u16string_view imageMso;  // the Excel control whose image it shows
    std::u16string_view keytip;
    // The overview label of the tool's page in the help dialog, whose summary line is the
    // tab button's supertip; empty for a command without a page, which has `supertip`.
    std::u16string_view helpPage;
    std::u16string_view supertip;
    // The tab asks getEnabled whether the button can be clicked.
    bool enabledOnRequest;
    ClickHandler handler;
};

struct RibbonGroup {
    std::u16string_view id;
    std::u16string_view label;
};

class Commands {
public:
    // Every command, the bar's in bar order.
    static const std::vector<Command>& all();
    // The commands on the bar, in its order; the event slots follow it.
    static const std::vector<const Command*>& onBar();
    // The command of the tab control with that id; nullptr for an id of no control of ours.
    static const Command* ofRibbonId(std::u16string_view controlId);
    // The tab's groups in tab order.
    static const std::array<RibbonGroup, 4> groups;
};

}  // namespace kanvelion
