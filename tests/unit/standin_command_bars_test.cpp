// Command bars, buttons and their Click subscriptions.

#include <gtest/gtest.h>
#include <memory>

#include "standin_fixture.h"

namespace kanvelion::standin {
namespace {

using Lines = std::vector<std::string>;

class Bars : public StandInFixture {
protected:
    // The add-in's bar with two tagged buttons.
    CommandBarRef addInBar() {
        auto bar = app->commandBars()->add(u"Kanvelionv1");
        for (const char16_t* tag : {u"ExcelKanvelion1_TAG1", u"ExcelKanvelion1_TAG2"})
            bar->controls()->add(mso::controlButton)->putTag(tag);
        return bar;
    }
};

TEST_F(Bars, BuiltInBarsAreThereAndNotInTheState) {
    auto bars = app->commandBars();
    ASSERT_EQ(bars->all().size(), 3u);
    EXPECT_EQ(bars->all()[1]->name(), u"Standard");
    EXPECT_EQ(bars->item(u"standard")->name(), u"Standard");
    EXPECT_EQ(failureOf([&] { bars->item(u"Kanvelionv1"); }), -2147024809);
    host.printState();
    for (const auto& line : lines()) EXPECT_EQ(line.find("bar "), std::string::npos) << line;
}

TEST_F(Bars, AddedBarAndButtonsWriteEventsAndState) {
    auto bar = app->commandBars()->add(u"Kanvelionv1");
    bar->putVisible(true);
    auto button = bar->controls()->add(mso::controlButton);
    button->putTag(u"ExcelKanvelion1_TAG1");
    button->putEnabled(false);
    button->putCaption(u"重複検索");
    button->putStyle(mso::buttonCaption);
    button->putOnAction(u"!<P.C>");
    button->putVisible(true);
    bar->controls()->add(mso::controlButton);
    EXPECT_EQ(lines(),
              (Lines{"bar add \"Kanvelionv1\"", "bar \"Kanvelionv1\" visible true",
                     "button add \"Kanvelionv1\" 1", "button 1 tag \"ExcelKanvelion1_TAG1\"",
                     "button 1 enabled false", "button 1 caption \"重複検索\"", "button 1 style 2",
                     "button 1 action \"!<P.C>\"", "button 1 visible true",
                     "button add \"Kanvelionv1\" 2"}));
    host.printState();
    const Lines state = lines();
    EXPECT_EQ(state[2], "bar \"Kanvelionv1\" visible");
    EXPECT_EQ(state[3],
              "  button tag=\"ExcelKanvelion1_TAG1\" caption=\"重複検索\" style=2 disabled visible "
              "action=\"!<P.C>\"");
    EXPECT_EQ(state[4], "  button tag=\"\" caption=\"\" style=0 enabled visible action=\"\"");
}

TEST_F(Bars, AddFailsForATakenNameAndControlsOnlyTakeButtons) {
    host.addBar(u"KANVELIONV1");
    EXPECT_EQ(failureOf([&] { app->commandBars()->add(u"Kanvelionv1"); }), -2147024809);
    auto bar = app->commandBars()->item(u"Kanvelionv1");
    EXPECT_EQ(bar->name(), u"KANVELIONV1");
    EXPECT_EQ(failureOf([&] { bar->controls()->add(10); }), 1004);
    EXPECT_EQ(bar->findControl(mso::controlButton, u"ExcelKanvelion1_TAG1"), nullptr);
}

TEST_F(Bars, FindControlGivesTheFirstButtonWithTheTag) {
    auto bar = addInBar();
    bar->controls()->add(mso::controlButton)->putTag(u"ExcelKanvelion1_TAG1");
    transcript.showCalls(true);
    lines();
    bar->findControl(mso::controlButton, u"ExcelKanvelion1_TAG1");
    EXPECT_EQ(lines(), Lines{"call CommandBar(\"Kanvelionv1\").FindControl(1, "
                             "\"ExcelKanvelion1_TAG1\") -> Button(1)"});
    EXPECT_EQ(bar->findControl(mso::controlButton, u"none"), nullptr);
}

TEST_F(Bars, ClickReachesEverySubscriberUntilItUnsubscribes) {
    auto button = addInBar()->findControl(mso::controlButton, u"ExcelKanvelion1_TAG2");
    int first = 0, second = 0;
    auto firstSubscription = button->subscribeClick([&] { ++first; });
    auto secondSubscription = button->subscribeClick([&] { ++second; });
    host.click(u"ExcelKanvelion1_TAG2");
    host.click(u"ExcelKanvelion1_TAG1");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    firstSubscription.reset();
    host.click(u"ExcelKanvelion1_TAG2");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(Bars, HandlerMayEndSubscriptionsDuringTheClick) {
    auto button = addInBar()->findControl(mso::controlButton, u"ExcelKanvelion1_TAG1");
    std::unique_ptr<Subscription> own, other;
    int otherCalls = 0;
    own = button->subscribeClick([&] {
        own.reset();
        other.reset();
    });
    other = button->subscribeClick([&] { ++otherCalls; });
    host.click(u"ExcelKanvelion1_TAG1");
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(Bars, RemovedButtonKeepsItsSlotButGetsNoClicks) {
    auto button = addInBar()->findControl(mso::controlButton, u"ExcelKanvelion1_TAG1");
    int clicks = 0;
    auto subscription = button->subscribeClick([&] { ++clicks; });
    host.removeButton(u"ExcelKanvelion1_TAG1");
    host.click(u"ExcelKanvelion1_TAG1");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(app->commandBars()
                  ->item(u"Kanvelionv1")
                  ->findControl(mso::controlButton, u"ExcelKanvelion1_TAG1"),
              nullptr);
    lines();
    host.printState();
    const Lines state = lines();
    EXPECT_NE(
        std::find(state.begin(), state.end(), "slots 1=ExcelKanvelion1_TAG1 2=- 3=- 4=- 5=- h=-"),
        state.end());
}

TEST_F(Bars, DeletedBarIsGoneWithItsButtons) {
    auto bar = addInBar();
    auto button = bar->findControl(mso::controlButton, u"ExcelKanvelion1_TAG1");
    int clicks = 0;
    auto subscription = button->subscribeClick([&] { ++clicks; });
    lines();
    app->commandBars()->item(u"kanvelionv1")->deleteBar();
    EXPECT_EQ(lines(), Lines{"bar \"Kanvelionv1\" delete"});
    host.click(u"ExcelKanvelion1_TAG1");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(app->commandBars()->all().size(), 3u);
    EXPECT_EQ(failureOf([&] { app->commandBars()->item(u"Kanvelionv1"); }), -2147024809);
    EXPECT_NE(failureOf([&] { bar->controls(); }), 0);
    EXPECT_EQ(failureOf([&] { button->putCaption(u"x"); }), 0);
}

TEST_F(Bars, DeletingByHandThenByTheAddInFails) {
    auto bar = addInBar();
    host.deleteBarByHand();
    EXPECT_EQ(failureOf([&] { app->commandBars()->item(u"Kanvelionv1")->deleteBar(); }),
              -2147024809);
    EXPECT_NE(failureOf([&] { bar->deleteBar(); }), 0);
}

TEST(BarsOutlivingTheHost, SubscriptionEndsSafely) {
    std::FILE* file = std::tmpfile();
    Transcript transcript(file);
    std::unique_ptr<Subscription> subscription;
    {
        StandInHost host(transcript);
        auto bar = host.application()->commandBars()->add(u"Kanvelionv1");
        subscription = bar->controls()->add(mso::controlButton)->subscribeClick([] {});
    }
    subscription.reset();
    std::fclose(file);
}

TEST_F(Bars, AddInInstanceGivesItsProgId) {
    auto addIn = host.addInInstance(u"KanvelionV1Project.KanvelionV1");
    transcript.showCalls(true);
    EXPECT_EQ(addIn->progId(), u"KanvelionV1Project.KanvelionV1");
    EXPECT_EQ(lines().back(), "call AddIn.ProgId() -> \"KanvelionV1Project.KanvelionV1\"");
}

}  // namespace
}  // namespace kanvelion::standin
