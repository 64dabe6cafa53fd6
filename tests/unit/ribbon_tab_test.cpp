#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

#include "addin/KanvelionV1.h"
#include "addin/RibbonTab.h"
#include "forms/UserFormh.h"
#include "host/scenario/ExpatReader.h"
#include "host/scenario/NativeAddinDriver.h"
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
    const char16_t* labels[] = {u"重複検索", u"重複排除",   u"グループ罫線",
                                u"まず検索", u"文字列分割", u"説明"};
    for (const RibbonTab::Button& button : RibbonTab::buttons) {
        const StandInRibbon::Button* shown = ribbon.find(button.id);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->label, labels[button.slot]);
        EXPECT_EQ(shown->screentip, labels[button.slot]);
        EXPECT_EQ(shown->onAction, RibbonTab::onActionCallback);
        EXPECT_EQ(shown->size, u"large");
    }
}

TEST(RibbonTab, SupertipsAreTheHelpSummaryLines) {
    const StandInRibbon ribbon = workbookTab();
    const char16_t* overviews[] = {u"Label2", u"Label3", u"Label4", u"Label5", u"Label6"};
    for (const RibbonTab::Button& button : RibbonTab::buttons) {
        if (button.slot >= 5) continue;
        const std::u16string& overview = UserFormh::layout().find(overviews[button.slot])->text;
        const std::u16string& supertip = ribbon.find(button.id)->supertip;
        EXPECT_FALSE(supertip.empty());
        EXPECT_EQ(overview.find(u"[概要]\r\n" + supertip + u"\r\n"), 0u) << button.slot;
    }
}

TEST(RibbonTab, EveryBarButtonHasOneControlWithItsOwnKeytip) {
    std::vector<std::size_t> slots;
    std::vector<std::u16string_view> keytips;
    for (const RibbonTab::Button& button : RibbonTab::buttons) {
        EXPECT_EQ(RibbonTab::slotOf(button.id), button.slot);
        slots.push_back(button.slot);
        keytips.push_back(button.keytip);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    std::sort(keytips.begin(), keytips.end());
    EXPECT_EQ(std::adjacent_find(keytips.begin(), keytips.end()), keytips.end());
    EXPECT_FALSE(RibbonTab::slotOf(u"NoSuchControl"));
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

// A tool scenario played through the bar and again with every `click N` replaced by a
// click on the tab's button for the same slot: the transcripts differ only in those lines.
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
    const char* clickWords[] = {"1", "2", "3", "4", "5", "h"};
    std::istringstream lines(barScenario);
    std::string line, result;
    while (std::getline(lines, line)) {
        for (const RibbonTab::Button& button : RibbonTab::buttons) {
            if (line == std::string("click ") + clickWords[button.slot])
                line = "ribbon-click " + standin::toUtf8(button.id);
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
    // The echo lines are the scenario's lines, which differ by construction.
    auto withoutEchoes = [](const std::string& transcript) {
        std::istringstream lines(transcript);
        std::string line, kept;
        while (std::getline(lines, line))
            if (line.rfind("> ", 0) != 0) kept += line + "\n";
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
