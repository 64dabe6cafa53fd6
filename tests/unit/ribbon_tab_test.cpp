#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>

#include "addin/Commands.h"
#include "addin/RibbonTab.h"
#include "forms/UserFormh.h"
#include "host/scenario/ExpatReader.h"
#include "host/scenario/NativeAddinDriver.h"
#include "host/standin/BarSlots.h"
#include "host/standin/StandInRibbon.h"

namespace kanvelion {
namespace {

using standin::StandInRibbon;

StandInRibbon workbookTab() {
    StandInRibbon ribbon;
    ribbon.load(standin::readXml(RibbonTab::customUI(RibbonTab::workbookRibbonId)));
    return ribbon;
}

TEST(RibbonTab, GivesMarkupOnlyForTheWorkbookRibbon) {
    EXPECT_FALSE(RibbonTab::customUI(u"Microsoft.Excel.Workbook").empty());
    for (const char16_t* other : {u"Microsoft.Word.Document", u"microsoft.excel.workbook", u""})
        EXPECT_TRUE(RibbonTab::customUI(other).empty());
}

TEST(RibbonTab, LabelsAreTheBarCaptionsWithoutPadding) {
    const StandInRibbon ribbon = workbookTab();
    const char16_t* labels[] = {u"重複検索",   u"重複排除", u"グループ罫線", u"まず検索",
                                u"文字列分割", u"説明",     u"元に戻す"};
    ASSERT_EQ(Commands::all().size(), std::size(labels));
    std::size_t row = 0;
    for (const Command& command : Commands::all()) {
        const StandInRibbon::Button* shown = ribbon.find(command.ribbonId);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->label, labels[row]);
        EXPECT_EQ(shown->screentip, labels[row]);
        EXPECT_EQ(shown->onAction, RibbonTab::onActionCallback);
        EXPECT_EQ(shown->size, u"large");
        ++row;
    }
}

TEST(RibbonTab, SupertipsAreTheHelpSummaryLines) {
    const StandInRibbon ribbon = workbookTab();
    for (const Command& command : Commands::all()) {
        SCOPED_TRACE(standin::toUtf8(command.ribbonId));
        const std::u16string& supertip = ribbon.find(command.ribbonId)->supertip;
        EXPECT_FALSE(supertip.empty());
        if (command.helpPage.empty()) {
            EXPECT_EQ(supertip, command.supertip);
        } else {
            const std::u16string& text =
                UserFormh::layout().find(std::u16string(command.helpPage))->text;
            EXPECT_EQ(text.find(u"[概要]\r\n" + supertip + u"\r\n"), 0u);
        }
    }
}

TEST(RibbonTab, AsksEnabledOnlyForTheUndo) {
    const StandInRibbon ribbon = workbookTab();
    for (const Command& command : Commands::all()) {
        const bool asks = !ribbon.find(command.ribbonId)->getEnabled.empty();
        EXPECT_EQ(asks, command.ribbonId == u"KanvelionV1Undo")
            << standin::toUtf8(command.ribbonId);
    }
}

TEST(RibbonTab, EveryCommandHasOneControlWithItsOwnKeytip) {
    std::vector<std::u16string_view> ids;
    std::vector<std::u16string_view> keytips;
    for (const Command& command : Commands::all()) {
        EXPECT_EQ(Commands::ofRibbonId(command.ribbonId), &command);
        ids.push_back(command.ribbonId);
        keytips.push_back(command.keytip);
    }
    for (auto* list : {&ids, &keytips}) {
        std::sort(list->begin(), list->end());
        EXPECT_EQ(std::adjacent_find(list->begin(), list->end()), list->end());
    }
    EXPECT_EQ(Commands::ofRibbonId(u"NoSuchControl"), nullptr);
}

// Office draws an imageMso only for a control of Excel's own (tests/ribbon/README.md).
TEST(RibbonTab, EveryImageIsOneOfExcelsControls) {
    std::ifstream list(std::string(KANVELION_SOURCE_DIR) + "/tests/ribbon/excel-control-ids.txt");
    std::set<std::string> known;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    ASSERT_GT(known.size(), 1000u);
    const standin::XmlElement markup =
        standin::readXml(RibbonTab::customUI(RibbonTab::workbookRibbonId));
    std::vector<const standin::XmlElement*> pending{&markup};
    int images = 0;
    while (!pending.empty()) {
        const standin::XmlElement* element = pending.back();
        pending.pop_back();
        if (const std::u16string* image = element->attribute(u"imageMso")) {
            EXPECT_TRUE(known.count(standin::toUtf8(*image))) << standin::toUtf8(*image);
            ++images;
        }
        for (const standin::XmlElement& child : element->children) pending.push_back(&child);
    }
    EXPECT_EQ(images, static_cast<int>(Commands::all().size()));
}

TEST(StandInRibbon, RefusesMarkupOfAnotherNamespaceOrShape) {
    const char16_t* refused[] = {
        u"<customUI xmlns='http://schemas.microsoft.com/office/2009/07/customui'/>",
        u"<customUI xmlns='http://schemas.microsoft.com/office/2006/01/customui'><ribbon/>"
        u"</customUI>",
        u"<customUI xmlns='http://schemas.microsoft.com/office/2006/01/customui'><ribbon><tabs>"
        u"<tab id='t'><button id='b'/></tab></tabs></ribbon></customUI>",
    };
    for (const char16_t* markup : refused) {
        StandInRibbon ribbon;
        EXPECT_THROW(ribbon.load(standin::readXml(markup)), std::invalid_argument);
    }
    EXPECT_THROW(standin::readXml(u"<customUI>"), std::invalid_argument);
}

// A tool scenario played through the bar on Excel 2000 and again on Excel 2016 with every
// `click N` replaced by a click on the tab's button for the same command: the transcripts
// differ only in those lines and in the bar, which the later Excel does not get.
std::string playScenario(const std::string& source) {
    // Test processes run side by side: each file gets a name of its own.
    const std::string path =
        testing::TempDir() + "ribbon_twin_" + std::to_string(std::random_device{}()) + ".scn";
    std::ofstream(path, std::ios::binary) << source;
    std::FILE* out = std::tmpfile();
    standin::Transcript transcript(out);
    standin::ScenarioUser user(transcript);
    standin::NativeAddinDriver driver(user);
    EXPECT_EQ(standin::runScenarioFile(path, transcript, user, driver), 0);
    std::fflush(out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    std::remove(path.c_str());
    return text;
}

std::string throughTheTab(const std::string& barScenario) {
    std::istringstream lines(barScenario);
    std::string line, result = "excel-version 16.0\n";
    while (std::getline(lines, line)) {
        for (const standin::BarSlot& slot : standin::barSlots) {
            const auto command = std::find_if(Commands::all().begin(), Commands::all().end(),
                                              [&](const Command& c) { return c.tag == slot.tag; });
            if (line == std::string("click ") + slot.word && command != Commands::all().end())
                line = "ribbon-click " + standin::toUtf8(command->ribbonId);
        }
        result += line + "\n";
    }
    return result;
}

class ThroughTheTab : public testing::TestWithParam<const char*> {};

TEST_P(ThroughTheTab, GivesTheBarsTranscript) {
    std::ifstream file(std::string(KANVELION_SOURCE_DIR) + "/tests/scenarios/" + GetParam() +
                       ".scn");
    std::stringstream bar;
    bar << file.rdbuf();
    ASSERT_FALSE(bar.str().empty());
    const std::string tab = throughTheTab(bar.str());
    ASSERT_NE(tab, bar.str()) << "no click to replace";
    // The echo lines are the scenario's lines, which differ by construction; the bar and
    // its slots are the earlier Excel's alone, and so is the copy kept for the tab's undo.
    const char* const differing[] = {"> ",      "bar ",
                                     "button ", "  button ",
                                     "slots ",  "workbook ",
                                     "window ", "activate workbook ",
                                     "copy ",   "ribbon invalidate "};
    auto withoutEchoes = [&](const std::string& transcript) {
        std::istringstream lines(transcript);
        std::string line, kept;
        while (std::getline(lines, line)) {
            const bool differs =
                std::any_of(std::begin(differing), std::end(differing),
                            [&](const char* start) { return line.rfind(start, 0) == 0; });
            if (!differs) kept += line + "\n";
        }
        return kept;
    };
    EXPECT_EQ(withoutEchoes(playScenario(tab)), withoutEchoes(playScenario(bar.str())));
}

// Every tool scenario that clicks only while the bar and its slots are whole; a failed
// set-up leaves the bar's slots empty while the tab still reaches the handlers.
INSTANTIATE_TEST_SUITE_P(ToolScenarios, ThroughTheTab,
                         testing::Values("search-typical", "search-cancel", "search-checks",
                                         "search-edges", "search-failures", "ommit", "ommit-edges",
                                         "ommit-failures", "blkline", "blkline-edges",
                                         "blkline-failures", "findfirst", "findfirst-failures",
                                         "split", "split-dialog", "split-failures",
                                         "split-formulas", "split-targets", "help"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace kanvelion
