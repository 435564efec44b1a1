/*
 * Pins down how the static EvtDispatcher stores handlers per event and delivers to them. Trigger
 * walks an event's list by position from the newest entry to the oldest, and many of the cases
 * here follow from that: what happens when a handler adds, removes, throws or triggers while the
 * walk is under way. Handlers write their names to a shared log, so the order of the log is the
 * order of delivery. Failures are not thrown to the caller but written to the engine log, which
 * the tests capture. Handler equality matters throughout, because removal finds its entries by it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/EvtDispatcher.h"

namespace {

// Its two methods leave different marks, "A" and "A()", so the log shows which signature was bound
// as well as who ran. The log is borrowed and must outlive the recorder.
struct Recorder {
    std::string name;
    std::vector<std::string>* log;
    void On(const EvtArgs&) { log->push_back(name); }
    void OnNoArgs() { log->push_back(name + "()"); }
};

struct BaseReceiver {
    int hits = 0;
    void Hit(const EvtArgs&) { ++hits; }
};
// Adds nothing of its own; it exists so that a handler can be built from a derived pointer and a
// base method.
struct DerivedReceiver : BaseReceiver {};

class EvtDispatcherTest : public ::testing::Test {
  protected:
    // The dispatcher's lists are static. Clearing before a test drops what others left; clearing
    // after it matters because the handlers point at the fixture and at locals of the test, which
    // are about to go.
    void SetUp() override { EvtDispatcher::RemoveAllListener(); }
    void TearDown() override { EvtDispatcher::RemoveAllListener(); }
    std::vector<std::string> log;
    // The owner is the fixture for every handler made here, so the tag alone tells them apart. It
    // is the log size plus a rising counter: with an empty log, successive calls get 0, 1, 2. Tags
    // stay distinct as long as the log does not shrink between calls.
    EvtHandler Named(std::string n) {
        return EvtHandler::Lambda(
            this, [this, n](const EvtArgs&) { log.push_back(n); }, static_cast<int>(log.size() + counter++));
    }
    int counter = 0;
};

// The numbers are positions in the enum: None is 0, OnMoneyChange 24, and ChangeLanguage, the
// last, is 43 of 44. Adding, removing or moving an event ahead of these shifts them and fails the
// test.
TEST(Events, NamesFollowDeclarationOrder) {
    EXPECT_EQ(static_cast<int>(Events::None), 0);
    EXPECT_EQ(EventsInfo::Name(Events::None), "None");
    EXPECT_EQ(EventsInfo::Name(Events::OnMoneyChange), "OnMoneyChange");
    EXPECT_EQ(static_cast<int>(Events::OnMoneyChange), 24);
    EXPECT_EQ(EventsInfo::Name(Events::ChangeLanguage), "ChangeLanguage");
    EXPECT_EQ(EventsInfo::Count, 44u);
    EXPECT_EQ(static_cast<std::size_t>(Events::ChangeLanguage), EventsInfo::Count - 1);
}

TEST_F(EvtDispatcherTest, DeliversMostRecentFirstWithArguments) {
    Recorder a{"A", &log}, b{"B", &log}, c{"C", &log};
    EvtDispatcher::AddListener(Events::OnMoneyChange, {&a, &Recorder::On});
    EvtDispatcher::AddListener(Events::OnMoneyChange, {&b, &Recorder::On});
    EvtDispatcher::AddListener(Events::OnMoneyChange, {&c, &Recorder::OnNoArgs});
    float seen = 0;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [&](const EvtArgs& args) {
                                   // The argument is a variant, so the getter must name the type
                                   // that Trigger was given; asking for another type throws.
                                   seen = std::get<float>(args.at(0));
                               }));
    EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(-2.5f)});
    EXPECT_EQ(seen, -2.5f);
    // The lambda was registered last and ran before C, but it writes to seen and leaves no mark in
    // the log.
    EXPECT_EQ(log, (std::vector<std::string>{"C()", "B", "A"}));
}

TEST_F(EvtDispatcherTest, HandlerIdentityIsReceiverAndFunction) {
    Recorder a{"A", &log}, b{"B", &log};
    EXPECT_EQ(EvtHandler(&a, &Recorder::On), EvtHandler(&a, &Recorder::On));
    EXPECT_FALSE(EvtHandler(&a, &Recorder::On) == EvtHandler(&b, &Recorder::On));
    EXPECT_FALSE(EvtHandler(&a, &Recorder::On) == EvtHandler(&a, &Recorder::OnNoArgs));
    DerivedReceiver d;
    // Both sides must come down to the same receiver and function, or a handler added through a
    // derived pointer could not be removed through a base one.
    EXPECT_EQ(EvtHandler(&d, &BaseReceiver::Hit),
              EvtHandler(static_cast<BaseReceiver*>(&d), &BaseReceiver::Hit));
    // Lambdas: owner and tag decide, not the callable.
    auto l1 = EvtHandler::Lambda(
        &a, [](const EvtArgs&) {}, 7);
    // A separate lambda expression has its own type, yet with the same owner and tag it equals l1.
    // This is what allows removal without keeping the original handler.
    auto l2 = EvtHandler::Lambda(
        &a, [](const EvtArgs&) {}, 7);
    auto l3 = EvtHandler::Lambda(
        &a, [](const EvtArgs&) {}, 8);
    EXPECT_EQ(l1, l2);
    EXPECT_FALSE(l1 == l3);
    EXPECT_FALSE(l1 == EvtHandler(&a, &Recorder::On));
}

// Adding does not check for duplicates, while removal takes out every equal entry: the list A, B,
// A shrinks to just B.
TEST_F(EvtDispatcherTest, SamePairTwiceRunsTwiceAndOneRemovalTakesBoth) {
    Recorder a{"A", &log}, b{"B", &log};
    EvtDispatcher::AddListener(Events::OnTimeChange, {&a, &Recorder::On});
    EvtDispatcher::AddListener(Events::OnTimeChange, {&b, &Recorder::On});
    EvtDispatcher::AddListener(Events::OnTimeChange, {&a, &Recorder::On});
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A"}));
    log.clear();
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {&a, &Recorder::On});
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTimeChange), 1u);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

TEST_F(EvtDispatcherTest, HasEventOutlivesEmptyListUntilEventRemoved) {
    Recorder a{"A", &log};
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnCoinChange));
    EvtDispatcher::AddListener(Events::OnCoinChange, {&a, &Recorder::On});
    EvtDispatcher::RemoveListener(Events::OnCoinChange, {&a, &Recorder::On});
    // Removing the last handler leaves an empty list behind, and HasEvent reports the list, not
    // its contents. The overload without a handler drops the list itself.
    EXPECT_TRUE(EvtDispatcher::HasEvent(Events::OnCoinChange));
    EvtDispatcher::RemoveListener(Events::OnCoinChange);
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnCoinChange));
    // Unknown events are ignored by both removals.
    EvtDispatcher::RemoveListener(Events::OnLvAdd, {&a, &Recorder::On});
    EvtDispatcher::RemoveListener(Events::OnLvAdd);
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnLvAdd));
    EvtDispatcher::AddListener(Events::OnLvAdd, {&a, &Recorder::On});
    EvtDispatcher::RemoveAllListener();
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnLvAdd));
}

TEST_F(EvtDispatcherTest, SelfRemovalDuringDeliveryKeepsEarlierHandlers) {
    int selfRuns = 0;
    EvtDispatcher::AddListener(Events::OnTouchStart, Named("first"));
    EvtDispatcher::AddListener(Events::OnTouchStart, Named("second"));
    // The handler removes itself through a fresh lambda with an empty body; owner &selfRuns and
    // the default tag are enough to match.
    EvtHandler self = EvtHandler::Lambda(&selfRuns, [&](const EvtArgs&) {
        ++selfRuns;
        EvtDispatcher::RemoveListener(Events::OnTouchStart,
                                      EvtHandler::Lambda(&selfRuns, [](const EvtArgs&) {}));
    });
    EvtDispatcher::AddListener(Events::OnTouchStart, self);
    eng::Log::Capture cap;
    EvtDispatcher::Trigger(Events::OnTouchStart);
    EvtDispatcher::Trigger(Events::OnTouchStart);
    EXPECT_EQ(selfRuns, 1);
    // Self sat at position 2, so its removal leaves positions 1 and 0 where they were, and both
    // still run in the same delivery. The second Trigger starts at position 1.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "second", "first"}));
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(EvtDispatcherTest, HandlerAddedDuringDeliveryWaitsForNextDelivery) {
    bool added = false;
    EvtDispatcher::AddListener(Events::OnGearMerge, EvtHandler::Lambda(&added, [&](const EvtArgs&) {
                                   log.push_back("adder");
                                   // Without the flag every delivery would add one more "late"
                                   // handler.
                                   if (!added) {
                                       added = true;
                                       EvtDispatcher::AddListener(Events::OnGearMerge, Named("late"));
                                   }
                               }));
    // The new handler lands behind the position the walk started from, so this delivery does not
    // reach it. As the newest entry it runs first in the next one.
    EvtDispatcher::Trigger(Events::OnGearMerge);
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    log.clear();
    EvtDispatcher::Trigger(Events::OnGearMerge);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "adder"}));
}

TEST_F(EvtDispatcherTest, FailingHandlerIsLoggedAndOthersStillRun) {
    EvtDispatcher::AddListener(Events::OnItemCreat, Named("first"));
    EvtDispatcher::AddListener(Events::OnItemCreat,
                               EvtHandler::Lambda(
                                   this, [](const EvtArgs&) { throw std::runtime_error("boom"); }, 99));
    // Throws an int, not a std::exception, to show that the dispatcher catches other types as
    // well.
    EvtDispatcher::AddListener(Events::OnItemCreat, EvtHandler::Lambda(
                                                        this, [](const EvtArgs&) { throw 42; }, 98));
    EvtDispatcher::AddListener(Events::OnItemCreat, EvtHandler());  // an empty entry
    EvtDispatcher::AddListener(Events::OnItemCreat, Named("last"));
    eng::Log::Capture cap;
    EXPECT_NO_THROW(EvtDispatcher::Trigger(Events::OnItemCreat));
    EXPECT_EQ(log, (std::vector<std::string>{"last", "first"}));
    auto lines = cap.lines();
    // Walking from the newest entry: "last" runs, the empty entry logs the first line, the thrown
    // int the second, the runtime_error the third, and "first" still runs.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "evt is NULL!!");
    // rfind with position 0 tests for a prefix. Only the prefix is fixed here, since an int
    // carries no message text to compare.
    EXPECT_EQ(lines[1].rfind("Event is Trigger:OnItemCreat:", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Event is Trigger:OnItemCreat:boom");
}

TEST_F(EvtDispatcherTest, PositionsFallenOffTheListCountAsFailures) {
    // The last handler removes the two before it: their positions no longer exist, and the
    // position that is still inside the list now holds the last handler again.
    EvtHandler a = Named("A"), b = Named("B");
    int cRuns = 0;
    EvtDispatcher::AddListener(Events::OnAccelerate, a);
    EvtDispatcher::AddListener(Events::OnAccelerate, b);
    EvtDispatcher::AddListener(Events::OnAccelerate, EvtHandler::Lambda(&cRuns, [&](const EvtArgs&) {
                                   ++cRuns;
                                   EvtDispatcher::RemoveListener(Events::OnAccelerate, a);
                                   EvtDispatcher::RemoveListener(Events::OnAccelerate, b);
                               }));
    eng::Log::Capture cap;
    // The list is a, b, c and the walk starts at position 2. c runs and removes the others,
    // leaving itself at position 0. Position 1 no longer exists and is logged as a failure;
    // position 0 runs c again, whose removals now find nothing. That makes two runs and one log
    // line.
    EvtDispatcher::Trigger(Events::OnAccelerate);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cRuns, 2);
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].rfind("Event is Trigger:OnAccelerate:", 0), 0u);

    // Forgetting the whole event mid-delivery: every remaining position has fallen off, even when a
    // new list for the event is started at once.
    EvtDispatcher::RemoveAllListener();
    log.clear();
    EvtDispatcher::AddListener(Events::OnAccelerate, Named("old0"));
    EvtDispatcher::AddListener(Events::OnAccelerate, Named("old1"));
    // The new list has entries at positions 1 and 0, just where the walk goes next. They must not
    // run in this delivery: it belongs to the list that was dropped, so both positions count as
    // failures and give two log lines.
    EvtDispatcher::AddListener(Events::OnAccelerate, EvtHandler::Lambda(&cRuns, [&](const EvtArgs&) {
                                   EvtDispatcher::RemoveListener(Events::OnAccelerate);
                                   EvtDispatcher::AddListener(Events::OnAccelerate, Named("new0"));
                                   EvtDispatcher::AddListener(Events::OnAccelerate, Named("new1"));
                               }));
    eng::Log::Capture cap2;
    EvtDispatcher::Trigger(Events::OnAccelerate);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cap2.lines().size(), 2u);
    // A fresh delivery sees the new list as an ordinary one, newest first.
    EvtDispatcher::Trigger(Events::OnAccelerate);
    EXPECT_EQ(log, (std::vector<std::string>{"new1", "new0"}));
}

TEST_F(EvtDispatcherTest, NestedTriggerCompletesBeforeOuterContinues) {
    EvtDispatcher::AddListener(Events::OnOrderFinish, Named("outer-first"));
    // Registered second, so it runs first and starts the inner event while "outer-first" is still
    // waiting. Tag 50 keeps it apart from the Named handler, which has the same owner.
    EvtDispatcher::AddListener(Events::OnOrderFinish, EvtHandler::Lambda(
                                                          this,
                                                          [&](const EvtArgs&) {
                                                              log.push_back("outer-last");
                                                              EvtDispatcher::Trigger(Events::OnTaskFinish,
                                                                                     {EvtArg(2)});
                                                          },
                                                          50));
    EvtDispatcher::AddListener(
        Events::OnTaskFinish,
        EvtHandler::Lambda(
            this, [&](const EvtArgs& a) { log.push_back("inner" + std::to_string(std::get<int>(a[0]))); },
            51));
    EvtDispatcher::Trigger(Events::OnOrderFinish);
    // "inner2" stands between the two outer marks: the nested Trigger is a plain call that
    // finishes before it returns to the outer walk.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-last", "inner2", "outer-first"}));
}

TEST_F(EvtDispatcherTest, TriggerWithoutSubscribersDoesNothing) {
    eng::Log::Capture cap;
    EvtDispatcher::Trigger(Events::OnUnlockNewItem);
    EvtDispatcher::Trigger(Events::OnUpSpeed, {EvtArg(eng::Vec3(1, 2, 3))});
    EXPECT_TRUE(cap.lines().empty());
    // Triggering an event does not create a list for it; only adding a listener does.
    EXPECT_FALSE(EvtDispatcher::HasEvent(Events::OnUnlockNewItem));
    EXPECT_TRUE(EvtDispatcher::EmptyArgs().empty());
    // The address is compared, not the contents: each call returns a reference to one shared
    // object.
    EXPECT_EQ(&EvtDispatcher::EmptyArgs(), &EvtDispatcher::EmptyArgs());
}

}  // namespace
