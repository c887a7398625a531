/*
 * Tests the event bus whose callbacks receive an engine::Value, reached through components in a
 * world, through the static instance and through the operations registered for the type. All three
 * routes lead to the same process-wide bus, so a listener added by one component hears what
 * another raises. Components go away with their world but subscriptions do not, so each test that
 * subscribes also removes its listeners before it ends.
 */
#include "game/events/EventManagerVanta_Parameters.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using game::EventManagerVanta_Parameters;
using Listener = EventManagerVanta_Parameters::Listener;

// Stands for a type engine::Value has no alternative of its own for, so it travels inside a
// std::any.
struct Hit {
    int damage;
};

TEST(EventManagerVanta_Parameters, PassesTheDataToEverySubscriber) {
    engine::World world;
    auto& bus = world.createObject("Bus").addComponent<EventManagerVanta_Parameters>();
    auto& otherBus = world.createObject("Other").addComponent<EventManagerVanta_Parameters>();
    std::vector<int> seen;
    // The fallback -1 makes a value of the wrong type show up in the record instead of being
    // missed.
    Listener asInt([&](const engine::Value& v) { seen.push_back(v.is<int>() ? v.as<int>() : -1); });
    Listener asHit([&](const engine::Value& v) {
        const auto* any = std::get_if<std::any>(&v);
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
        // wrong payload is recorded as -2.
        const Hit* hit = any ? std::any_cast<Hit>(any) : nullptr;
        seen.push_back(hit ? hit->damage : -2);
    });
    bus.StartListening("typed-int", asInt);
    // The same listener goes in a second time through the other component, so a single trigger
    // records 7 twice.
    otherBus.StartListening("typed-int", asInt);
    bus.StartListening("typed-hit", asHit);

    // Both components reach the one process-wide bus.
    otherBus.TriggerEvent("typed-int", 7);
    EventManagerVanta_Parameters::instance().TriggerEvent("typed-hit", std::any(Hit{30}));
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 30}));

    seen.clear();
    bus.StopListening("typed-int", asInt);
    bus.TriggerEvent("typed-int", 8);
    // One StopListening takes off one of the two subscriptions, so 8 is recorded once rather than
    // twice or not at all.
    EXPECT_EQ(seen, (std::vector<int>{8}));

    otherBus.StopListening("typed-int", asInt);
    bus.StopListening("typed-hit", asHit);
}

TEST(EventManagerVanta_Parameters, UnknownNamesDoNothingAtAll) {
    engine::World world;
    auto& bus = world.createObject("Bus").addComponent<EventManagerVanta_Parameters>();
    Listener never([](const engine::Value&) { FAIL() << "never subscribed"; });
    engine::LogCapture log;

    bus.StopListening("typed-unknown", never);
    bus.TriggerEvent("typed-unknown", 1);

    // Unlike the bus without arguments, this one logs no not-found line for a name nobody has
    // subscribed to.
    EXPECT_TRUE(log.records().empty());
}

TEST(EventManagerVanta_Parameters, RegisteredOperationsReachTheBus) {
    engine::World world;
    auto& bus = world.createObject("Bus").addComponent<EventManagerVanta_Parameters>();
    int got = 0;
    Listener listener([&](const engine::Value& v) { got = v.is<int>() ? v.as<int>() : -1; });
    // A failed ASSERT inside the lambda leaves just the lambda, and needs it to return nothing;
    // the test itself goes on with the next call.
    auto call = [&](const char* op, std::vector<engine::Value> args) {
        const engine::OpInfo* info = bus.typeInfo().findOp(op);
        ASSERT_NE(info, nullptr) << op;
        std::string error;
        EXPECT_TRUE(info->invoke(bus, args, &error)) << op << ": " << error;
    };

    call("Init", {});
    // The listener is wrapped in std::any to fit an argument list of engine::Value, and the copy
    // passed to the StopListening operation below still matches this subscription.
    call("StartListening", {std::string("typed-op"), std::any(listener)});
    call("TriggerEvent", {std::string("typed-op"), engine::Value(5)});
    EXPECT_EQ(got, 5);
    call("StopListening", {std::string("typed-op"), std::any(listener)});
}

}  // namespace
