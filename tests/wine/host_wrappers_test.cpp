// The host wrappers over IDispatch: which member each call reaches, with what, and how
// results and conversions come back.

#include <gtest/gtest.h>
#include <vector>

#include "addin/win/ComApplication.h"
#include "addin/win/ComCommandBars.h"
#include "addin/win/ComIds.h"
#include "addin/win/ComRange.h"
#include "addin/win/ComWorkbooks.h"
#include "tests/wine/FakeDispatch.h"
#include "win/ComObject.h"

namespace kanvelion::win {
namespace {

using testing::errorNumberOf;
using testing::FakeConnectionPoint;
using testing::FakeDispatch;
using testing::textArgument;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.names = {{L"ActiveSheet", 307}, {L"Selection", 147}, {L"Cursor", 1161}};
    }
    void TearDown() override {
        host.answer = nullptr;  // it holds the answer's reference
        EXPECT_EQ(host.references, 1u);
        EXPECT_EQ(answer.references, 1u);
    }

    FakeDispatch host;
    FakeDispatch answer;
};

TEST_F(ApplicationTest, ActiveSheetIsAWorksheetWhenItAnswersTheWorksheetInterface) {
    answer.interfaces = {iidWorksheet};
    host.answerWith(Variant::dispatch(&answer).get());
    ComApplication application{ComPtr<IDispatch>(&host)};
    EXPECT_NE(application.activeSheet(), nullptr);
    EXPECT_EQ(host.calls.at(0).member, 307);
    EXPECT_EQ(host.calls.at(0).flags, DISPATCH_PROPERTYGET | DISPATCH_METHOD);
}

TEST_F(ApplicationTest, ActiveSheetThatIsNoWorksheetIsATypeMismatch) {
    answer.interfaces = {iidRange};
    host.answerWith(Variant::dispatch(&answer).get());
    ComApplication application{ComPtr<IDispatch>(&host)};
    EXPECT_EQ(errorNumberOf([&] { application.activeSheet(); }), 13);
}

TEST_F(ApplicationTest, NoActiveSheetIsNothing) {
    host.answerWith(Variant::dispatch(nullptr).get());
    ComApplication application{ComPtr<IDispatch>(&host)};
    EXPECT_EQ(application.activeSheet(), nullptr);
}

TEST_F(ApplicationTest, SelectionMustBeARange) {
    answer.interfaces = {iidWorksheet};
    host.answerWith(Variant::dispatch(&answer).get());
    ComApplication application{ComPtr<IDispatch>(&host)};
    EXPECT_EQ(errorNumberOf([&] { application.selection(); }), 13);
    answer.interfaces = {iidRange};
    EXPECT_NE(application.selection(), nullptr);
    EXPECT_EQ(host.calls.at(1).member, 147);
}

TEST_F(ApplicationTest, CursorIsPutByName) {
    host.answerWith(Variant().get());
    ComApplication application{ComPtr<IDispatch>(&host)};
    application.putCursor(-4143);
    const auto& call = host.calls.at(0);
    EXPECT_EQ(call.member, 1161);
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(V_I4(&call.arguments.at(0).get()), -4143);
}

// The key presses waiting in this thread's queue, taken out.
std::vector<WPARAM> takeQueuedKeys() {
    std::vector<WPARAM> keys;
    MSG key;
    while (PeekMessageW(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        keys.push_back(key.wParam);
    return keys;
}

TEST(EscapeTest, AnEscAmongTheQueuedKeysIsTakenAndTheOthersStayInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<WPARAM> pressed;
        bool escape;
        std::vector<WPARAM> left;
    };
    const std::vector<Case> cases = {
        {"Esc first", {VK_ESCAPE, 'A'}, true, {'A'}},
        {"Esc behind other keys", {'A', 'B', VK_ESCAPE, 'C'}, true, {'A', 'B', 'C'}},
        {"one Esc taken at a time", {'A', VK_ESCAPE, VK_ESCAPE}, true, {'A', VK_ESCAPE}},
        {"no Esc", {'A', 'B'}, false, {'A', 'B'}},
        {"no key", {}, false, {}},
    };
    FakeDispatch host;
    ComApplication application{ComPtr<IDispatch>(&host)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (WPARAM key : c.pressed) PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, key, 0);
        EXPECT_EQ(application.escapePressed(), c.escape);
        EXPECT_EQ(takeQueuedKeys(), c.left);
    }
    EXPECT_TRUE(host.calls.empty());
}

TEST(RangeTest, FindPassesWhatAndItsNamedArgumentsAndFindsNothing) {
    FakeDispatch range;
    FakeDispatch after;
    // Identifiers that are not the parameters' positions: the wrapper must ask for them.
    range.names = {{L"Find", 398}, {L"After", 71}, {L"SearchDirection", 72}, {L"LookAt", 73}};
    range.answerWith(Variant().get());
    ComRange searched{ComPtr<IDispatch>(&range)};
    RangeRef afterCell = std::make_shared<ComRange>(ComPtr<IDispatch>(&after));

    EXPECT_EQ(searched.find(CellValue::text(u"a2"), afterCell, 1, 1), nullptr);

    const auto& call = range.calls.at(0);
    EXPECT_EQ(call.member, 398);
    EXPECT_EQ(call.namedIds, (std::vector<DISPID>{73, 72, 71}));  // LookAt, SearchDirection, After
    ASSERT_EQ(call.arguments.size(), 4u);
    EXPECT_EQ(V_DISPATCH(&call.arguments[2].get()), static_cast<IDispatch*>(&after));
    EXPECT_EQ(textArgument(call.arguments[3]), u"a2");
}

TEST(RangeTest, EveryCallAndLookupPassesUsEnglish) {
    FakeDispatch range;
    range.names = {
        {L"Find", 398}, {L"After", 1}, {L"SearchDirection", 5}, {L"LookAt", 3}, {L"Delete", 117}};
    range.answerWith(Variant().get());
    ComRange cells{ComPtr<IDispatch>(&range)};
    cells.value();
    cells.putValue(u"1/2/2024");
    cells.find(CellValue::text(u"x"), nullptr, 1, 1);
    cells.deleteCells();
    EXPECT_EQ(range.lookupLocales, (std::vector<LCID>(range.lookupLocales.size(), 1033)));
    for (const auto& call : range.calls) EXPECT_EQ(call.locale, 1033u) << call.member;
}

TEST(RangeTest, MembersGoByTheirDispatchIdentifiers) {
    FakeDispatch range;
    range.answerWith(Variant::int32(5).get());
    ComRange cells{ComPtr<IDispatch>(&range)};
    cells.row();
    cells.column();
    cells.count();
    cells.select();
    cells.activate();
    cells.putNumberFormatLocal(u"@");
    cells.numberFormat();
    cells.putNumberFormat(u"General");
    std::vector<DISPID> members;
    for (const auto& call : range.calls) members.push_back(call.member);
    EXPECT_EQ(members, (std::vector<DISPID>{257, 240, 118, 235, 304, 1097, 193, 193}));
    EXPECT_EQ(range.calls.at(6).flags, DISPATCH_PROPERTYGET | DISPATCH_METHOD);
    EXPECT_EQ(range.calls.at(7).flags, DISPATCH_PROPERTYPUT);
}

TEST(RangeTest, NumberFormatIsTheTextOrNothingForNull) {
    FakeDispatch range;
    ComRange cells{ComPtr<IDispatch>(&range)};
    range.answerWith(Variant::text(u"@").get());
    EXPECT_EQ(cells.numberFormat(), std::optional<std::u16string>(u"@"));
    Variant null;
    V_VT(null.receive()) = VT_NULL;
    range.answerWith(null.get());
    EXPECT_EQ(cells.numberFormat(), std::nullopt);
}

TEST(RangeTest, ItemWithRowAndColumnUsesTheDefaultMember) {
    FakeDispatch cells;
    FakeDispatch cell;
    cells.answerWith(Variant::dispatch(&cell).get());
    {
        ComRange all{ComPtr<IDispatch>(&cells)};
        EXPECT_NE(all.item(2, 3), nullptr);
    }
    const auto& call = cells.calls.at(0);
    EXPECT_EQ(call.member, DISPID_VALUE);
    EXPECT_EQ(V_I4(&call.arguments.at(0).get()), 3);
    EXPECT_EQ(V_I4(&call.arguments.at(1).get()), 2);
    cells.answer = nullptr;  // it holds the answer's reference
    EXPECT_EQ(cell.references, 1u);
}

TEST(CommandBarTest, FindControlNamesTypeAndTag) {
    FakeDispatch bar;
    bar.names = {{L"FindControl", 1610874890}, {L"Type", 0}, {L"Tag", 2}};
    bar.answerWith(Variant().get());
    ComCommandBar commandBar{ComPtr<IDispatch>(&bar)};
    EXPECT_EQ(commandBar.findControl(1, u"ExcelKanvelion1_TAG3"), nullptr);
    const auto& call = bar.calls.at(0);
    EXPECT_EQ(call.member, 1610874890);
    EXPECT_EQ(call.namedIds, (std::vector<DISPID>{2, 0}));
    EXPECT_EQ(textArgument(call.arguments.at(0)), u"ExcelKanvelion1_TAG3");
    EXPECT_EQ(V_I4(&call.arguments.at(1).get()), 1);
}

class ClickTest : public ::testing::Test {
protected:
    void SetUp() override { button.connectionPoint = &point; }
    void TearDown() override {
        EXPECT_EQ(button.references, 1u);
        EXPECT_EQ(point.references, 1u);
    }

    FakeConnectionPoint point;
    FakeDispatch button;
};

TEST_F(ClickTest, AClickRunsTheHandlerUntilTheSubscriptionEnds) {
    int clicks = 0;
    ComCommandBarButton commandBarButton{ComPtr<IDispatch>(&button)};
    auto subscription = commandBarButton.subscribeClick([&] { ++clicks; });
    ASSERT_TRUE(point.sink);
    EXPECT_FALSE(ModuleCount::none()) << "a live sink must keep the server loaded";
    EXPECT_EQ(point.click(), S_OK);
    EXPECT_EQ(point.click(), S_OK);
    EXPECT_EQ(clicks, 2);

    subscription.reset();
    EXPECT_EQ(point.unadvised, std::vector<DWORD>{point.cookie});
    EXPECT_FALSE(point.sink);
    EXPECT_TRUE(ModuleCount::none());
}

TEST_F(ClickTest, AClickAfterTheSubscriptionEndedDoesNothing) {
    point.keepsSinkAfterUnadvise = true;
    int clicks = 0;
    ComCommandBarButton commandBarButton{ComPtr<IDispatch>(&button)};
    auto subscription = commandBarButton.subscribeClick([&] { ++clicks; });
    subscription.reset();
    EXPECT_EQ(point.click(), S_OK);
    EXPECT_EQ(clicks, 0);
    point.sink.reset();
}

TEST_F(ClickTest, AFailingHandlerBecomesAnHresultNotAnException) {
    ComCommandBarButton commandBarButton{ComPtr<IDispatch>(&button)};
    auto subscription =
        commandBarButton.subscribeClick([] { throw HostError(1004, u"アプリケーション定義"); });
    EXPECT_EQ(point.click(), static_cast<HRESULT>(0x800A03EC));
}

TEST_F(ClickTest, AButtonWithoutEventsCannotBeSubscribed) {
    button.connectionPoint = nullptr;
    ComCommandBarButton commandBarButton{ComPtr<IDispatch>(&button)};
    EXPECT_THROW(commandBarButton.subscribeClick([] {}), HostError);
}

// The application's events: WorkbookBeforeClose hands its workbook over while subscribed, and
// every other event is answered and ignored.
TEST(BookClosingTest, WorkbookBeforeCloseReachesTheHandlerWhileSubscribed) {
    FakeConnectionPoint point;
    point.events = diidAppEvents;
    FakeDispatch application;
    application.connectionPoint = &point;
    FakeDispatch book;
    book.names = {{L"Name", 110}};
    book.answerWith(Variant::text(u"Book1").get());
    std::vector<std::u16string> closing;
    {
        ComApplication host{ComPtr<IDispatch>(&application)};
        auto subscription = host.subscribeWorkbookBeforeClose(
            [&](const WorkbookRef& closed) { closing.push_back(closed->name()); });
        EXPECT_EQ(point.bookEvent(dispid::workbookBeforeClose - 1, &book), S_OK);
        EXPECT_EQ(point.bookEvent(dispid::workbookBeforeClose, &book), S_OK);
        subscription.reset();
        EXPECT_EQ(point.unadvised, std::vector<DWORD>{point.cookie});
    }
    EXPECT_EQ(closing, std::vector<std::u16string>{u"Book1"});
    book.answer = nullptr;
    EXPECT_EQ(book.references, 1u);
    EXPECT_EQ(point.references, 1u);
}

// The members the undo's copy uses: each by its name, with the arguments Excel reads.
TEST(UndoCopyTest, CopyPassesTheDestinationToTheMethod) {
    FakeDispatch range;
    FakeDispatch destination;
    range.names = {{L"Copy", 551}};
    range.answerWith(Variant().get());
    ComRange source{ComPtr<IDispatch>(&range)};
    source.copyTo(std::make_shared<ComRange>(ComPtr<IDispatch>(&destination)));
    const auto& call = range.calls.at(0);
    EXPECT_EQ(call.member, 551);
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    ASSERT_EQ(call.arguments.at(0).type(), VT_DISPATCH);
    EXPECT_EQ(V_DISPATCH(&call.arguments.at(0).get()), &destination);
}

TEST(UndoCopyTest, WorkbookIsAddedOfOneWorksheetMarkedSavedAndClosedUnsaved) {
    FakeDispatch books;
    FakeDispatch book;
    books.names = {{L"Add", 181}};
    book.names = {{L"Close", 277}, {L"Saved", 298}};
    books.answerWith(Variant::dispatch(&book).get());
    book.answerWith(Variant().get());
    ComWorkbooks workbooks{ComPtr<IDispatch>(&books)};
    const WorkbookRef added = workbooks.add();
    added->markSaved();
    added->closeUnsaved();
    EXPECT_EQ(books.calls.at(0).member, 181);
    EXPECT_EQ(V_I4(&books.calls.at(0).arguments.at(0).get()), -4167);
    const auto& saved = book.calls.at(0);
    EXPECT_EQ(saved.member, 298);
    EXPECT_EQ(saved.flags, DISPATCH_PROPERTYPUT);
    ASSERT_EQ(saved.arguments.at(0).type(), VT_BOOL);
    EXPECT_EQ(V_BOOL(&saved.arguments.at(0).get()), VARIANT_TRUE);
    const auto& close = book.calls.at(1);
    EXPECT_EQ(close.member, 277);
    EXPECT_EQ(close.flags, DISPATCH_METHOD);
    ASSERT_EQ(close.arguments.at(0).type(), VT_BOOL);
    EXPECT_EQ(V_BOOL(&close.arguments.at(0).get()), VARIANT_FALSE);
    books.answer = nullptr;
}

}  // namespace
}  // namespace kanvelion::win
