/*
 * Tests the event bus whose callbacks take no argument, by subscribing, raising a name and then
 * looking at what the callbacks recorded or what was logged. All bus objects share one dictionary,
 * so a subscription left behind by one test would still be there in the next. A name without an
 * entry logs a not-found line when raised, while a name whose last listener has left stays silent,
 * and several tests rely on that difference. The Subscription helper pairs each StartListening
 * with a StopListening in its destructor.
 */
#include "game/events/EventManagerVanta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/OtherTestListener.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using game::EventManagerVanta;
using Listener = EventManagerVanta::Listener;

// The bus lives for the whole process, so every test uses its own event names and takes
// its callbacks off again before the state they capture goes away.
class Subscription {
  public:
    // The bus is given the stored members rather than the moved-from parameters, and the
    // destructor passes the same members again so that the removal finds this subscription.
    Subscription(std::string name, Listener listener)
        : name_(std::move(name)), listener_(std::move(listener)) {
        EventManagerVanta::instance().StartListening(name_, listener_);
    }
    ~Subscription() { EventManagerVanta::instance().StopListening(name_, listener_); }
    // Copying is ruled out because two objects would then each take off a listener that was
    // subscribed once.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

  private:
    std::string name_;
    Listener listener_;
};

// Counts exact matches of the whole message, so a line with extra text around it does not count.
int countLines(const engine::LogCapture& log, const std::string& message) {
    int n = 0;
    for (const auto& r : log.records()) n += r.message == message ? 1 : 0;
    return n;
}

TEST(OtherTestListener, HearsTestOnlyWhileEnabled) {
    engine::World world;
    auto& listener = world.createObject("Sample").addComponent<game::OtherTestListener>();
    engine::LogCapture log;

    EventManagerVanta::instance().TriggerEvent("Test");
    EXPECT_EQ(countLines(log, "Sample received VERY SPECIAL test!"), 1);

    listener.setEnabled(false);
    // Drops the line from the first trigger, so that whatever is found below can come only from
    // the second one.
    log.clear();
    EventManagerVanta::instance().TriggerEvent("Test");
    // The emptied entry stays, so there is no not-found line either.
    EXPECT_TRUE(log.records().empty());
}

TEST(OtherTestListener, StrayCopyOfTheCallbackIsHarmlessOnceTheListenerIsGone) {
    engine::World world;
    auto& object = world.createObject("Doomed");
    auto& listener = object.addComponent<game::OtherTestListener>();
    // A second subscription the listener itself does not know about.
    Subscription stray("Test", listener.onTest);

    world.destroy(object);
    // Lets a frame pass after destroy, so the object is gone by the time the event is raised and
    // just the stray copy of its callback is left.
    world.advanceFrames(1);

    engine::LogCapture log;
    EventManagerVanta::instance().TriggerEvent("Test");
    EXPECT_TRUE(log.records().empty());
}

TEST(EventManagerVanta, CallTriggerEventReportsTheUnsubscribedTextEvent) {
    engine::LogCapture log;
    // The name raised is Text, not the Test that OtherTestListener hears, so it finds no entry and
    // ends in the not-found line.
    EventManagerVanta::instance().CallTriggerEvent();
    EXPECT_EQ(countLines(log, "Event of name Text not fund"), 1);
}

TEST(EventManagerVanta, SubscribersRunInOrderAndEachSubscriptionCounts) {
    std::vector<std::string> calls;
    Listener a([&] { calls.push_back("a"); });
    Listener b([&] { calls.push_back("b"); });
    Subscription first("order", a);
    // Any bus object reaches the single dictionary.
    EventManagerVanta other;
    other.StartListening("order", b);
    // Subscribing the same listener again adds a second call at the end of the list instead of
    // being merged with the first, which gives a, b, a.
    Subscription again("order", a);

    EventManagerVanta::instance().TriggerEvent("order");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    // This listener was added without the Subscription helper, so it has to be taken off by hand
    // before the captured vector goes away.
    other.StopListening("order", b);
}

TEST(EventManagerVanta, StopListeningRemovesOnlyThatListener) {
    std::vector<std::string> calls;
    Listener keep([&] { calls.push_back("keep"); });
    Listener drop([&] { calls.push_back("drop"); });
    // Same body, different listener: removing one must not remove the other.
    Listener twin([&] { calls.push_back("drop"); });
    Subscription s1("removal", keep);
    Subscription s2("removal", drop);
    Subscription s3("removal", twin);

    EventManagerVanta::instance().StopListening("removal", drop);
    EventManagerVanta::instance().TriggerEvent("removal");
    // The one "drop" left comes from twin. Listeners are told apart by identity, not by what their
    // bodies do.
    EXPECT_EQ(calls, (std::vector<std::string>{"keep", "drop"}));
}

TEST(EventManagerVanta, StoppingAnUnknownNameCreatesNoEntry) {
    Listener never([] { FAIL() << "never subscribed"; });
    engine::LogCapture log;
    EventManagerVanta::instance().StopListening("never-subscribed", never);
    EventManagerVanta::instance().TriggerEvent("never-subscribed");
    // Had StopListening made an empty entry for the name, the trigger would have been silent and
    // this count would be 0.
    EXPECT_EQ(countLines(log, "Event of name never-subscribed not fund"), 1);
}

TEST(EventManagerVanta, ListenersMayChangeSubscriptionsWhileTheEventRuns) {
    std::vector<std::string> calls;
    Listener late([&] { calls.push_back("late"); });
    // Declared empty and assigned afterwards, because the callback has to name its own listener in
    // order to remove it. It is captured by reference, so it sees the value assigned later.
    Listener self;
    self = Listener([&] {
        calls.push_back("self");
        EventManagerVanta::instance().StopListening("reentrant", self);
        // Enough new subscriptions to make the list grow while it is being walked.
        for (int i = 0; i < 8; ++i) EventManagerVanta::instance().StartListening("reentrant", late);
    });
    EventManagerVanta::instance().StartListening("reentrant", self);
    Subscription tail("reentrant", Listener([&] { calls.push_back("tail"); }));

    EventManagerVanta::instance().TriggerEvent("reentrant");
    // A running event works through the listeners it started with: tail is still reached although
    // self has just left, and the eight new ones wait for the next trigger.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "tail"}));
    calls.clear();
    EventManagerVanta::instance().TriggerEvent("reentrant");
    // On the second trigger self is gone, which leaves tail followed by the eight added listeners,
    // nine calls in all.
    std::vector<std::string> expected(9, "late");
    expected[0] = "tail";
    EXPECT_EQ(calls, expected);
    // One removal for each of the eight subscriptions made inside the callback.
    for (int i = 0; i < 8; ++i) EventManagerVanta::instance().StopListening("reentrant", late);
}

}  // namespace
