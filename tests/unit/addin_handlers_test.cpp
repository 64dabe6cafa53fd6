// The click handlers and the tools' frame without a host: before any connection only the
// help button works; failures that are no host error still end a tool or handler through
// its frame, leaving the host as it was and throwing nothing at it.

#include <cstdio>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/KanvelionV1.h"
#include "host/standin/StandInHost.h"
#include "tests/unit/RecordingUserInterface.h"

namespace kanvelion {
namespace {

TEST(UnreadyAddin, IgnoresToolButtonsButOpensTheHelp) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    KanvelionV1 addin(module, ui);
    ASSERT_FALSE(addin.ready());

    addin.priEvents1_Click();
    addin.priEvents2_Click();
    addin.priEvents3_Click();
    addin.priEvents4_Click();
    addin.priEvents5_Click();
    EXPECT_TRUE(ui.shown.empty());

    addin.priEventsh_Click();
    EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"UserFormh"});
}

TEST(UnconnectedModule, ReportsAToolWithoutHostAsObjectNotSet) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    module.sSearch1();
    const std::vector<std::u16string> expected = {
        u"PublicProc.fPublicCheck1 (critical): エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。",
        u"PublicProc.sSearch1 (critical): エラー 91: オブジェクト変数または With "
        u"ブロック変数が設定されていません。"};
    EXPECT_EQ(ui.shown, expected);
}

[[noreturn]] void unused() {
    throw std::logic_error("not used by this test");
}

// The host's cursor, screen updating and calculation, recorded; nothing else is expected
// of it.
class RecordingApplication : public Application {
public:
    WorksheetRef activeSheet() override { unused(); }
    RangeRef activeCell() override { unused(); }
    RangeRef selection() override { unused(); }
    void putCursor(int32_t cursor) override {
        changes.push_back("cursor " + std::to_string(cursor));
    }
    void putScreenUpdating(bool on) override {
        changes.push_back(on ? "screen-updating on" : "screen-updating off");
    }
    CommandBarsRef commandBars() override { unused(); }
    WorkbooksRef workbooks() override { unused(); }
    WindowRef activeWindow() override { unused(); }
    RangeRef unionOf(const std::vector<RangeRef>&) override { unused(); }
    std::u16string version() override { unused(); }
    std::unique_ptr<Subscription> subscribeWorkbookBeforeClose(
        std::function<void(const WorkbookRef&)>) override {
        unused();
    }
    void putStatusBar(const std::u16string&) override { unused(); }
    void resetStatusBar() override { unused(); }
    int32_t calculation() override { return xl::calculationAutomatic; }
    void putCalculation(int32_t calculation) override {
        changes.push_back("calculation " + std::to_string(calculation));
    }
    bool escapePressed() override { unused(); }

    std::vector<std::string> changes;
};

// A range whose every member fails with the exception given.
class FailingRange : public Range {
public:
    explicit FailingRange(std::exception_ptr failure) : failure_(std::move(failure)) {}

    CellValue value() override { fail(); }
    void putValue(const std::u16string&) override { fail(); }
    ValueBlock values() override { fail(); }
    void putValues(const ValueBlock&) override { fail(); }
    std::optional<bool> hasFormula() override { fail(); }
    WorksheetRef worksheet() override { fail(); }
    RangeRef entireRow() override { fail(); }
    RangeRef entireColumn() override { fail(); }
    int32_t count() override { fail(); }
    void select() override { fail(); }
    std::u16string address() override { fail(); }
    int32_t column() override { fail(); }
    int32_t row() override { fail(); }
    RangeRef columns() override { fail(); }
    RangeRef rows() override { fail(); }
    RangeRef offset(int32_t, int32_t) override { fail(); }
    RangeRef resize(int32_t, int32_t) override { fail(); }
    void activate() override { fail(); }
    RangeRef find(const CellValue&, const RangeRef&, int32_t, int32_t) override { fail(); }
    RangeRef findIn(const CellValue&, const RangeRef&, int32_t, int32_t, int32_t) override {
        fail();
    }
    BordersRef borders() override { fail(); }
    void putNumberFormatLocal(const std::u16string&) override { fail(); }
    std::optional<std::u16string> numberFormat() override { fail(); }
    void putNumberFormat(const std::u16string&) override { fail(); }
    void deleteCells() override { fail(); }
    void insert() override { fail(); }
    void copyTo(const RangeRef&) override { fail(); }
    ValueBlock formulas() override { fail(); }
    void putFormulas(const ValueBlock&) override { fail(); }
    RangeRef item(int32_t) override { fail(); }
    RangeRef item(int32_t, int32_t) override { fail(); }

private:
    [[noreturn]] void fail() { std::rethrow_exception(failure_); }
    std::exception_ptr failure_;
};

struct FailureCase {
    const char* name;
    std::exception_ptr failure;
    std::u16string errorBox;
};

class ToolFrame : public testing::TestWithParam<FailureCase> {};

TEST_P(ToolFrame, RestoresTheCursorAndShowsTheErrorBox) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    auto application = std::make_shared<RecordingApplication>();
    module.pubApplication = application;
    module.pubActiveCell = std::make_shared<FailingRange>(GetParam().failure);
    module.pubSelection = module.pubActiveCell;

    EXPECT_NO_THROW(module.sSplit2(u",", true));

    EXPECT_EQ(application->changes, (std::vector<std::string>{"cursor 2", "cursor -4143"}));
    EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"PublicProc.sSplit2 (critical): " +
                                                    GetParam().errorBox});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ToolFrame,
    testing::Values(
        FailureCase{"hostError", std::make_exception_ptr(HostError(1004, u"失敗")),
                    u"エラー 1004: 失敗"},
        FailureCase{"outOfMemory", std::make_exception_ptr(std::bad_alloc()),
                    u"エラー 7: メモリが不足しています。"},
        FailureCase{"lengthError", std::make_exception_ptr(std::length_error("too long")),
                    u"エラー 51: 内部エラーです。"},
        FailureCase{"anythingElse", std::make_exception_ptr(42), u"エラー 51: 内部エラーです。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogHandlers, AFailingDialogShowsTheHandlersErrorBox) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    KanvelionV1 addin(module, ui);
    ui.whileOpen = [] { throw std::bad_alloc(); };
    EXPECT_NO_THROW(addin.priEventsh_Click());
    EXPECT_EQ(ui.shown,
              (std::vector<std::u16string>{u"UserFormh",
                                           u"KanvelionV1.priEventsh_Click (critical): エラー 7: "
                                           u"メモリが不足しています。"}));
}

TEST(DialogHandlers, AClickWhileADialogIsOpenDoesNothing) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    KanvelionV1 addin(module, ui);
    int clicks = 0;
    ui.whileOpen = [&] {
        ++clicks;
        addin.priEventsh_Click();
    };
    addin.priEventsh_Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"UserFormh"});
    addin.priEventsh_Click();  // once it is closed, the next click opens it again
    EXPECT_EQ(clicks, 2);
}

TEST(HostVersion, TakesTheMajorNumberAndAnUnreadableOneForTheNewest) {
    constexpr int newest = std::numeric_limits<int>::max();
    const std::pair<const char16_t*, int> cases[] = {
        {u"9.0", 9},    {u"11.0", 11},   {u"12.0", 12},
        {u"16.0", 16},  {u"16", 16},     {u"", newest},
        {u"x", newest}, {u".5", newest}, {u"99999999999.0", newest},
    };
    for (const auto& [version, major] : cases)
        EXPECT_EQ(KanvelionV1::majorVersion(version), major) << standin::toUtf8(version);
}

// A control whose every Id is the one given.
class FixedRibbonControl : public RibbonControl {
public:
    explicit FixedRibbonControl(std::u16string id) : id_(std::move(id)) {}
    std::u16string id() override { return id_; }

private:
    std::u16string id_;
};

TEST(RibbonClicks, DoNothingBeforeConnectionAndAfterDisconnection) {
    RecordingUserInterface ui;
    PublicProc module(ui);
    KanvelionV1 addin(module, ui);
    FixedRibbonControl search(u"KanvelionV1DuplicateSearch");
    FixedRibbonControl help(u"KanvelionV1Help");
    addin.Ribbon_OnAction(help);
    EXPECT_TRUE(ui.shown.empty());

    std::FILE* out = std::tmpfile();
    {
        standin::Transcript transcript(out);
        standin::StandInHost host(transcript);
        host.setVersion(u"16.0");
        addin.AddinInstance_OnConnection(host.application(), host.addInInstance(u"P.P"));
        ASSERT_TRUE(addin.ready());
        addin.Ribbon_OnAction(help);
        EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"UserFormh"});

        addin.AddinInstance_OnDisconnection(ext::dmHostShutdown);
        addin.Ribbon_OnAction(search);
        addin.Ribbon_OnAction(help);
        EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"UserFormh"});
    }
    std::fclose(out);
}

TEST(RibbonClicks, DoNothingWhileConnectedToAnExcelWithoutTheRibbon) {
    for (const char16_t* version : {u"9.0", u"10.0", u"11.0"}) {
        RecordingUserInterface ui;
        PublicProc module(ui);
        KanvelionV1 addin(module, ui);
        FixedRibbonControl help(u"KanvelionV1Help");
        std::FILE* out = std::tmpfile();
        {
            standin::Transcript transcript(out);
            standin::StandInHost host(transcript);
            host.setVersion(version);
            addin.AddinInstance_OnConnection(host.application(), host.addInInstance(u"P.P"));
            ASSERT_TRUE(addin.ready());
            addin.Ribbon_OnAction(help);
            EXPECT_TRUE(ui.shown.empty());
            addin.priEventsh_Click();
            EXPECT_EQ(ui.shown, std::vector<std::u16string>{u"UserFormh"});
        }
        std::fclose(out);
    }
}

}  // namespace
}  // namespace kanvelion
