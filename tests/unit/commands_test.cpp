// The table of commands: every row complete, and what reads it elsewhere agreeing with it.

#include "addin/Commands.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "forms/UserFormh.h"
#include "host/Transcript.h"
#include "host/standin/BarSlots.h"

namespace kanvelion {
namespace {

std::set<std::u16string> excelControlIds() {
    std::ifstream list(std::string(KANVELION_SOURCE_DIR) + "/tests/ribbon/excel-control-ids.txt");
    std::set<std::u16string> known;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') known.insert(standin::fromUtf8(line));
    return known;
}

const std::vector<FormControl>& helpPages() {
    const FormControl* pages = UserFormh::layout().find(u"MultiPage1");
    if (!pages) throw std::out_of_range("the help dialog has no MultiPage1");
    return pages->children;
}

bool holds(const FormControl& page, std::u16string_view name) {
    return std::any_of(page.children.begin(), page.children.end(),
                       [&](const FormControl& control) { return control.name == name; });
}

// A row that misses a part fails here by its ribbon id, before anything reads past it.
TEST(Commands, EveryRowIsComplete) {
    const std::set<std::u16string> images = excelControlIds();
    ASSERT_GT(images.size(), 1000u);
    for (const Command& command : Commands::all()) {
        SCOPED_TRACE(standin::toUtf8(command.ribbonId));
        EXPECT_FALSE(command.ribbonId.empty());
        EXPECT_FALSE(command.caption.empty());
        EXPECT_EQ(command.keytip.size(), 1u);
        EXPECT_LT(command.group, Commands::groups.size());
        EXPECT_TRUE(images.count(std::u16string(command.imageMso))) << "no image of Excel's";
        EXPECT_NE(command.handler, nullptr);
        // The bar finds its buttons again by their tags; a command of the tab alone has none.
        EXPECT_EQ(command.tag.empty(), command.place == CommandPlace::ribbonOnly);
        // A help page, or a supertip of its own: one of the two.
        EXPECT_NE(command.helpPage.empty(), command.supertip.empty()) << "no help page";
        if (!command.helpPage.empty()) {
            const FormControl* overview =
                UserFormh::layout().find(std::u16string(command.helpPage));
            ASSERT_NE(overview, nullptr) << "the help dialog has no page with that overview";
            EXPECT_EQ(overview->text.rfind(u"[概要]\r\n", 0), 0u);
        }
    }
}

// One page per command that has one, in the table's order, then the version page: the help
// dialog's pages, which the screenshots take one by one.
TEST(Commands, HelpPagesFollowTheTable) {
    const std::vector<FormControl>& pages = helpPages();
    std::size_t page = 0;
    for (const Command& command : Commands::all()) {
        if (command.helpPage.empty()) continue;
        ASSERT_LT(page, pages.size()) << standin::toUtf8(command.ribbonId);
        EXPECT_TRUE(holds(pages[page], command.helpPage)) << standin::toUtf8(command.ribbonId);
        ++page;
    }
    EXPECT_EQ(pages.size(), page + 1);
}

// The stand-in keeps the bar's identities itself, as the scenario format names them; they
// must be the add-in's, in the bar's order.
TEST(Commands, TheStandInsSlotsAreTheBars) {
    const std::vector<const Command*>& bar = Commands::onBar();
    ASSERT_EQ(bar.size(), standin::barSlots.size());
    for (std::size_t slot = 0; slot < bar.size(); ++slot)
        EXPECT_EQ(bar[slot]->tag, standin::barSlots[slot].tag) << standin::barSlots[slot].word;
}

TEST(Commands, TheUndoIsOnTheRibbonAloneAndAsksWhetherItIsEnabled) {
    const Command* undo = Commands::ofRibbonId(u"KanvelionV1Undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->place, CommandPlace::ribbonOnly);
    EXPECT_TRUE(undo->enabledOnRequest);
    EXPECT_EQ(std::count(Commands::onBar().begin(), Commands::onBar().end(), undo), 0);
    for (const Command* command : Commands::onBar()) EXPECT_FALSE(command->enabledOnRequest);
}

}  // namespace
}  // namespace kanvelion
