// The named event buses at the console: the event command, the listener counts and the
// test listener's record of what it heard.
#include "game/events/EventConsole.h"

#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "game/events/EventManagerVanta_Parameters.h"
#include "game/events/OtherTestListener.h"
#include "game/events/TypedEventBus.h"
#include "platform/console/ConsoleTestSupport.h"
#include "platform/core/World.h"

namespace {

using engine::console_test::runScript;

// An event without a value goes to the bus OtherTestListener hears, one with a value to the
// TypedEventBus. A script therefore picks the bus just by adding or leaving out the value, and the
// same name can be used on both without mixing.
TEST(EventConsole, EventsAreRaisedOnEitherBusAndListenersCounted) {
    game::registerGameTypes();
    engine::World world;
    world.createObject("Sample").addComponent<game::OtherTestListener>();
    world.createObject("Bus").addComponent<game::EventManagerVanta_Parameters>();
    std::vector<std::string> heard;
    // Kept in a variable because the StopListening call below has to be given the same listener
    // that was subscribed; a second lambda with the same body would not do.
    const game::TypedEventBus::Listener hear(
        [&heard](const engine::Value& v) { heard.push_back(engine::formatValue(v)); });
    game::TypedEventBus::instance().StartListening("ConsoleProbeEvent", hear);

    auto r = runScript(world,
                       "event Test\n"
                       "event Test\n"
                       "get OtherTestListener.received\n"
                       "get EventManagerVanta.listeners.Test\n"
                       "event ConsoleProbeEvent 5\n"
                       "event ConsoleProbeEvent two words\n"
                       "event Test 1\n"  // the one-argument bus: nobody listens there
                       "get EventManagerVanta_Parameters.listeners.ConsoleProbeEvent\n"
                       "get OtherTestListener.received\n");
    // The bus outlives this test while the callback writes to the local vector, so it has to come
    // off before the vector goes away.
    game::TypedEventBus::instance().StopListening("ConsoleProbeEvent", hear);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The two plain Test events give received 2, and Test and ConsoleProbeEvent have one listener
    // each. The final 2 shows that "event Test 1" did not reach the plain listener.
    EXPECT_EQ(r.out, "2\n1\n1\n2\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"5", "two words"}));

    // Each entry runs as a script of its own, which is why the expected error text starts with
    // script:1 every time.
    const std::pair<const char*, const char*> mistakes[] = {
        {"event", "usage: event NAME [VALUE]"},
        {"get EventManagerVanta.names",
         "EventManagerVanta has no field 'names' (it has listeners)"},
        {"get EventManagerVanta.listeners.Nobody",
         "listeners has no field 'Nobody' (in EventManagerVanta.listeners.Nobody)"},
        {"call EventManagerVanta.TriggerEvent Test", "EventManagerVanta has no operations"},
    };
    for (auto [line, message] : mistakes) {
        EXPECT_EQ(runScript(world, std::string(line) + "\n").err,
                  std::string("script:1: ") + message + "\n")
            << line;
    }
}

}  // namespace
