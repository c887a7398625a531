/*
 * Checks how a Signal calls its two kinds of receivers: bindings, which name an operation on a
 * component, and listeners, which are plain callables. Both write strings into the fixture's
 * trace, so one comparison covers who ran, in what order and with which argument. Problems with a
 * binding appear as log errors during invoke, and LogCapture counts them.
 */
#include "platform/ui/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Nothing describes this type to the reflection system, so it shows that a signal can hand its
// argument on without that.
struct Payload {
    int code = 0;
};

// Writes what its operations were called with into a shared trace.
class SignalProbe : public Component {
    MM_COMPONENT(SignalProbe, Component)

  public:
    // Bindings find an operation by the name given here, so a method left out of this list could
    // not be called by a signal.
    static void describe(TypeBuilder<SignalProbe>& t) {
        t.op("Mark", &SignalProbe::Mark)
            .op("Note", &SignalProbe::Note)
            .op("Score", &SignalProbe::Score)
            .op("Deliver", &SignalProbe::Deliver);
    }

    // The operations use this without a null check, so addProbe has to set it before a signal
    // reaches the probe.
    std::vector<std::string>* trace = nullptr;

    void Mark() { trace->push_back("mark"); }
    void Note(const std::string& s) { trace->push_back(s); }
    void Score(int n) { trace->push_back("score " + std::to_string(n)); }
    void Deliver(Payload p) { trace->push_back("payload " + std::to_string(p.code)); }
};

class SignalTest : public ::testing::Test {
  protected:
    World world;
    GameObject& object = world.createObject("panel");
    // This initialiser runs before trace is constructed. addProbe only stores the address, and
    // nothing may be written through it until the fixture is complete.
    SignalProbe& probe = addProbe(object);
    std::vector<std::string> trace;

    SignalProbe& addProbe(GameObject& o) {
        auto& p = o.addComponent<SignalProbe>();
        p.trace = &trace;
        return p;
    }
};

}  // namespace

TEST_F(SignalTest, BindingsRunFirstThenListenersEachInOrder) {
    Signal<int> signal;
    // Added before the bindings on purpose: it still has to run after all three of them.
    signal.addListener([&](int n) { trace.push_back("listener " + std::to_string(n)); });
    signal.bind(probe, "Score");                 // takes the signal's argument
    signal.bind(probe, "Mark");                  // takes nothing
    signal.bind(probe, "Note", Value("fixed"));  // always gets its own argument
    signal.addListener([&](int) { trace.push_back("second"); });
    // Three bindings and two listeners; the count covers both kinds.
    EXPECT_EQ(signal.listenerCount(), 5);

    signal.invoke(5);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"score 5", "mark", "fixed", "listener 5", "second"}));
}

TEST_F(SignalTest, ArgumentsWithoutReflectionReachListenersAndOperations) {
    Signal<Payload> signal;
    signal.bind(probe, "Deliver");
    signal.addListener([&](Payload p) { trace.push_back("listener " + std::to_string(p.code)); });
    signal.invoke(Payload{7});
    EXPECT_EQ(trace, (std::vector<std::string>{"payload 7", "listener 7"}));
}

TEST_F(SignalTest, BindingsToDestroyedTargetsAreSkippedAndNotCounted) {
    GameObject& doomed = world.createObject("doomed");
    Signal<> signal;
    signal.bind(addProbe(doomed), "Mark");
    signal.bind(probe, "Note", Value("alive"));
    // The step lets the world carry out the destruction before the signal is used again.
    world.destroy(doomed);
    world.step();

    // A target that is gone is passed over silently, unlike a binding that does not fit, which
    // logs an error.
    LogCapture capture;
    EXPECT_EQ(signal.listenerCount(), 1);
    signal.invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"alive"}));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(SignalTest, BindingsThatDoNotFitAreLoggedAndTheRestStillRun) {
    struct Case {
        const char* operation;
        std::optional<Value> argument;
        const char* expected;  // in the error message
    };
    // A fixed argument must match the operation, so Mark rejects the 3. The signal's own argument
    // may be dropped, which is why the plain Mark binding below works with an int signal. Without
    // a fixed argument, Note is offered that int and cannot take it as a string.
    const std::vector<Case> cases{
        {"Explode", std::nullopt, "SignalProbe.Explode does not exist"},
        {"Score", Value("ten"), "SignalProbe.Score(int) does not fit"},
        {"Mark", Value(3), "SignalProbe.Mark() does not fit"},
        {"Note", std::nullopt, "SignalProbe.Note(string) does not fit"},  // gets an int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        trace.clear();
        Signal<int> signal;
        signal.bind(probe, c.operation, c.argument);
        // Bound after the faulty one, so its entry in the trace proves that invoke went on past
        // the error.
        signal.bind(probe, "Mark");
        // Capturing starts after the bindings are made, so the one error counted comes from
        // invoke.
        LogCapture capture;
        signal.invoke(1);
        // Has to stop the test on failure, because the next line reads the first record.
        ASSERT_EQ(capture.count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains(c.expected)) << capture.records()[0].message;
        EXPECT_EQ(trace, (std::vector<std::string>{"mark"}));
    }
}

TEST_F(SignalTest, ListenersChangedDuringInvokeTakeEffectAtOnceForRemovalNextTimeForAdding) {
    Signal<> signal;
    int removed = 0;
    int late = 0;
    // Zero stands for not added yet, which makes the change below happen on the first invoke only.
    // This relies on addListener returning ids other than zero.
    int lateId = 0;
    signal.addListener([&] {
        trace.push_back("first");
        if (lateId == 0) {
            signal.removeListener(removed);
            lateId = signal.addListener([&] { ++late; });
        }
    });
    // The first listener captured this variable by reference, so it sees the id assigned here when
    // it runs.
    removed = signal.addListener([&] { trace.push_back("removed"); });

    signal.invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    EXPECT_EQ(late, 0);
    // The late listener joins in now. The two that count are this one and the first.
    signal.invoke();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(signal.listenerCount(), 2);

    EXPECT_TRUE(signal.removeListener(lateId));
    // The id is already gone, so a second removal reports false and changes nothing.
    EXPECT_FALSE(signal.removeListener(lateId));
    signal.bind(probe, "Mark");
    signal.removeAllListeners();  // bindings from scene data stay
    EXPECT_EQ(signal.listenerCount(), 1);
}
