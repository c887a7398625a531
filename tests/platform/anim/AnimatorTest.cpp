/*
 * Drives an Animator frame by frame in a small world and checks the state machine, its clock and
 * its clip events. Controllers are built as JSON by the helpers and installed with setController,
 * which also resets parameters and states; the tests then set parameters, step the world and read
 * the current state back. A step evaluates transitions first and advances time afterwards, at 1/60
 * s per frame, and most expected numbers follow from that order. Clip events arrive at listener
 * components on the same object, which record them.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;
using nlohmann::json;

namespace {

// Receives clip events; records each call with the frame it came in.
class AnimListener : public Component {
    MM_COMPONENT(AnimListener, Component)

  public:
    // Clip events find their handler by these registered names, so a method left out here would
    // not be called.
    static void describe(TypeBuilder<AnimListener>& t) {
        t.op("Step", &AnimListener::Step)
            .op("Hit", &AnimListener::Hit)
            .op("Say", &AnimListener::Say)
            .op("Scale", &AnimListener::Scale);
    }

    std::vector<std::string> calls;
    std::vector<int64_t> stepFrames;
    // Lets a test act from inside an event, while the animator is still working through its frame.
    std::function<void(AnimListener&)> onStep;

    void Step() {
        stepFrames.push_back(world().time().frameCount());
        calls.push_back("Step");
        // Comes last because the callback may destroy this component; the call is already recorded
        // by then.
        if (onStep) onStep(*this);
    }
    void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Scale(float f) { calls.push_back("Scale " + formatFloat(f)); }
};

// A second component that also offers "Hit", used to show that an event goes to more than one
// receiver.
class AnimEcho : public Component {
    MM_COMPONENT(AnimEcho, Component)

  public:
    static void describe(TypeBuilder<AnimEcho>& t) { t.op("Hit", &AnimEcho::Hit); }
    int total = 0;
    void Hit(int n) { total += n; }
};

// Returns null after a failed parse. It uses EXPECT because the ASSERT macros need a function
// returning void.
std::shared_ptr<const AnimatorController> controllerFrom(const json& j) {
    std::string error;
    auto c = AnimatorController::fromJson(j, &error);
    EXPECT_TRUE(c) << error;
    return c ? std::make_shared<const AnimatorController>(std::move(*c)) : nullptr;
}

// One layer "Base" over `states`, each playing the clip of its name when one is listed.
json oneLayer(json parameters, json clips, json states, json transitions) {
    // With no "defaultState" key given, the tests count on the first listed state being the one
    // that starts.
    return {{"parameters", std::move(parameters)},
            {"clips", std::move(clips)},
            {"layers", json::array({{{"name", "Base"},
                                     {"states", std::move(states)},
                                     {"transitions", std::move(transitions)}}})}};
}

// The default is an empty array on purpose: a plain json() would be null.
json clip(const std::string& name, float length, bool loop, json events = json::array()) {
    return {{"name", name}, {"length", length}, {"loop", loop}, {"events", std::move(events)}};
}

json event(float time, const std::string& function) {
    return {{"time", time}, {"function", function}};
}

// Members are initialised in this order, and each needs the one before it: the object comes from
// the world and the components from the object. Each test gets a new set.
class AnimatorTest : public ::testing::Test {
  protected:
    World world;
    GameObject& object = world.createObject("mech");
    Animator& animator = object.addComponent<Animator>();
    AnimListener& listener = object.addComponent<AnimListener>();

    // May be called again within a test: installing a controller puts parameters back to their
    // defaults and starts from the first state, so table rows do not affect each other.
    void use(const json& j) { animator.setController(controllerFrom(j)); }

    // Idle (1 s clip) and Next (no clip), with one transition between them.
    void useSingleTransition(json parameters, json transition, bool loop = false) {
        // The caller supplies the rest of the transition, such as its conditions.
        transition["from"] = "Idle";
        transition["to"] = "Next";
        use(oneLayer(std::move(parameters), {clip("IdleClip", 1, loop)},
                     {{{"name", "Idle"}, {"clip", "IdleClip"}}, {{"name", "Next"}}},
                     {std::move(transition)}));
    }
};

}  // namespace

// "Go" is tested by two transitions in a row, Idle to A and A to B, so a trigger that was not
// cleared on firing, or was cleared by a failed test, would show as a wrong state.
TEST_F(AnimatorTest, TriggersAreConsumedOnlyByTheTransitionThatFires) {
    use(oneLayer(
        {{{"name", "Go"}, {"type", "Trigger"}},
         {{"name", "Other"}, {"type", "Trigger"}},
         {{"name", "Ready"}, {"type", "Bool"}}},
        json::array(), {{{"name", "Idle"}}, {{"name", "A"}}, {{"name", "B"}}},
        {{{"from", "Idle"}, {"to", "A"}, {"conditions", {{{"parameter", "Go"}}}}},
         {{"from", "A"},
          {"to", "B"},
          {"conditions", {{{"parameter", "Go"}}, {{"parameter", "Ready"}, {"mode", "If"}}}}}}));
    animator.setTrigger("Go");
    animator.setTrigger("Other");
    // The first transition uses up "Go", so the machine stops in A.
    world.step();
    EXPECT_TRUE(animator.isInState("A"));
    EXPECT_FALSE(animator.getBool("Go"));
    EXPECT_TRUE(animator.getBool("Other"));  // tested by no transition: stays set

    // A to B needs both conditions. A trigger whose transition does not fire must survive, here
    // for three frames.
    animator.setTrigger("Go");
    world.advanceFrames(3);
    EXPECT_TRUE(animator.isInState("A"));  // Ready is false: Go waits
    EXPECT_TRUE(animator.getBool("Go"));

    animator.setBool("Ready", true);
    world.step();
    EXPECT_TRUE(animator.isInState("B"));
    EXPECT_FALSE(animator.getBool("Go"));
    // Firing clears triggers but not Bools, even when both were conditions of the same transition.
    EXPECT_TRUE(animator.getBool("Ready"));

    animator.resetTrigger("Other");
    EXPECT_FALSE(animator.getBool("Other"));
}

TEST_F(AnimatorTest, ConditionsCompareParametersWithThresholds) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool fires;
    };
    // Greater and Less are strict: 0.5 is not greater than 0.5, and 2 is not less than 2. The rows
    // with an empty setter rely on the starting values false and 0, so NotEqual 0 does not fire
    // and neither does Less than -1.
    const std::vector<Case> cases{
        {"Bool", "If", 0, [](Animator& a) { a.setBool("p", true); }, true},
        {"Bool", "If", 0, [](Animator&) {}, false},
        {"Bool", "IfNot", 0, [](Animator&) {}, true},
        {"Bool", "IfNot", 0, [](Animator& a) { a.setBool("p", true); }, false},
        {"Float", "Greater", 0.5f, [](Animator& a) { a.setFloat("p", 0.6f); }, true},
        {"Float", "Greater", 0.5f, [](Animator& a) { a.setFloat("p", 0.5f); }, false},
        {"Float", "Less", 0.5f, [](Animator& a) { a.setFloat("p", 0.4f); }, true},
        {"Float", "Less", -1, [](Animator&) {}, false},
        {"Int", "Equals", 3, [](Animator& a) { a.setInteger("p", 3); }, true},
        {"Int", "Equals", 3, [](Animator& a) { a.setInteger("p", 2); }, false},
        {"Int", "NotEqual", 3, [](Animator& a) { a.setInteger("p", 2); }, true},
        {"Int", "NotEqual", 0, [](Animator&) {}, false},
        {"Int", "Greater", 2, [](Animator& a) { a.setInteger("p", 3); }, true},
        {"Int", "Less", 2, [](Animator& a) { a.setInteger("p", 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.threshold));
        useSingleTransition(
            {{{"name", "p"}, {"type", c.type}}},
            {{"conditions", {{{"parameter", "p"}, {"mode", c.mode}, {"threshold", c.threshold}}}}});
        // Set after the controller is installed, since installing it would wipe the value.
        c.set(animator);
        world.step();
        EXPECT_EQ(animator.isInState("Next"), c.fires);
    }
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    use(oneLayer({{{"name", "b"}, {"type", "Bool"}, {"default", true}},
                  {{"name", "f"}, {"type", "Float"}, {"default", 2.5}},
                  {{"name", "i"}, {"type", "Int"}, {"default", 7}}},
                 json::array(), {{{"name", "Idle"}}}, json::array()));
    EXPECT_TRUE(animator.getBool("b"));
    EXPECT_EQ(animator.getFloat("f"), 2.5f);
    EXPECT_EQ(animator.getInteger("i"), 7);
    animator.setInteger("i", 1);
    // The very same controller is passed back in, and that too must count as a restart: the 1 just
    // set gives way to the default 7.
    animator.setController(animator.controller());  // a new controller starts over
    EXPECT_EQ(animator.getInteger("i"), 7);
}

// Both transitions wait for "Hit" and the one from Idle is listed first, yet the any-state one
// must win. The second half sends "Hit" again while already in Hurt, where canTransitionToSelf
// decides the outcome.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartTheirTargetOnlyWhenAllowed) {
    for (bool canTransitionToSelf : {false, true}) {
        SCOPED_TRACE(canTransitionToSelf);
        use(oneLayer(
            {{{"name", "Hit"}, {"type", "Trigger"}}}, {clip("HurtClip", 1, false)},
            {{{"name", "Idle"}}, {{"name", "Run"}}, {{"name", "Hurt"}, {"clip", "HurtClip"}}},
            {{{"from", "Idle"}, {"to", "Run"}, {"conditions", {{{"parameter", "Hit"}}}}},
             {{"from", "*"},
              {"to", "Hurt"},
              {"canTransitionToSelf", canTransitionToSelf},
              {"conditions", {{{"parameter", "Hit"}}}}}}));
        animator.setTrigger("Hit");
        world.step();
        EXPECT_TRUE(animator.isInState("Hurt"));
        // The frame that entered Hurt already advanced it by 1/60, so 29 more make 30/60, half of
        // the 1 s clip. The next step gives 31/60 if the state simply goes on.
        world.advanceFrames(29);
        EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5);

        animator.setTrigger("Hit");
        world.step();
        EXPECT_TRUE(animator.isInState("Hurt"));
        // Restarted, the state has run for this one frame only.
        EXPECT_NEAR(animator.normalizedTime(), canTransitionToSelf ? 1 / 60.0f : 31 / 60.0f, 1e-5);
        // An any-state transition that may not fire leaves the trigger set.
        EXPECT_EQ(animator.getBool("Hit"), !canTransitionToSelf);
    }
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilTheNormalizedTime) {
    struct Case {
        const char* name;
        bool loop;
        // In a looping clip a value below 1 applies to each cycle anew, while one above 1 counts
        // from the entry into the state: 1.5 means the middle of the second cycle.
        float exitTime;
        bool hasClip;
        int conditionFrom;  // the frame Ready is set on; 0: no condition
        // Half of the clip is reached on frame 30, hence 31. With the condition from frame 45, the
        // time is 44/60, about 0.73, already past 0.5, so it fires at once. From frame 75 the time
        // is 74/60, about 0.23 into the second cycle, so it waits for 1.5, reached on frame 90,
        // and fires on 91. Without a clip there is nothing to wait for, and frame 1 will do.
        int firesOnFrame;
    };
    // Transitions are evaluated before the frame's advance, so a state reaching its exit
    // time on frame n leaves on frame n + 1.
    const std::vector<Case> cases{
        {"half of a clip", false, 0.5f, true, 0, 31},
        {"past the end of a clip", false, 1.5f, true, 0, 91},
        {"in the second cycle", true, 1.5f, true, 0, 91},
        {"late in a cycle, once the condition holds", true, 0.5f, true, 45, 45},
        {"early in a cycle, at the cycle's exit time", true, 0.5f, true, 75, 91},
        {"a state without a clip", false, 0.9f, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json transition = {{"hasExitTime", true}, {"exitTime", c.exitTime}};
        // With 0 the key is left out entirely, so the exit time alone decides.
        if (c.conditionFrom) {
            transition["conditions"] = {{{"parameter", "Ready"}}};
        }
        json idle = {{"name", "Idle"}};
        if (c.hasClip) idle["clip"] = "IdleClip";
        transition["from"] = "Idle";
        transition["to"] = "Next";
        use(oneLayer({{{"name", "Ready"}, {"type", "Bool"}}}, {clip("IdleClip", 1, c.loop)},
                     {idle, {{"name", "Next"}}}, {transition}));
        int fired = 0;
        // Stops at the first frame in Next; if that does not come within 200 frames, fired stays 0
        // and matches no row.
        for (int frame = 1; frame <= 200 && !fired; ++frame) {
            // Set before the step, so that this same frame's evaluation sees it.
            if (frame == c.conditionFrom) animator.setBool("Ready", true);
            world.step();
            if (animator.isInState("Next")) fired = frame;
        }
        EXPECT_EQ(fired, c.firesOnFrame);
    }
}

// A fade of 0.5 s lasts 30 frames. The test follows one from A to B to its end, then starts
// another and interrupts it.
TEST_F(AnimatorTest, CrossfadeMakesTheNewStateCurrentAndHoldsItsOwnTransitions) {
    use(oneLayer(
        {{{"name", "Go"}, {"type", "Trigger"}}, {{"name", "Die"}, {"type", "Trigger"}}},
        {clip("A", 1, true), clip("B", 1, true)},
        {{{"name", "A"}, {"clip", "A"}},
         {{"name", "B"}, {"clip", "B"}},
         {{"name", "C"}},
         {{"name", "Dead"}}},
        {{{"from", "A"}, {"to", "B"}, {"duration", 0.5}, {"conditions", {{{"parameter", "Go"}}}}},
         {{"from", "B"}, {"to", "C"}, {"conditions", {{{"parameter", "Go"}}}}},
         {{"from", "*"}, {"to", "Dead"}, {"conditions", {{{"parameter", "Die"}}}}}}));
    world.advanceFrames(6);
    animator.setTrigger("Go");
    world.step();
    EXPECT_TRUE(animator.isInState("B"));
    EXPECT_TRUE(animator.isInTransition());
    EXPECT_EQ(animator.previousStateName(), "A");
    // The state being left keeps running during the fade: 6 frames before it and the one that
    // started it make 7/60.
    EXPECT_NEAR(animator.previousNormalizedTime(), 7 / 60.0f, 1e-5);

    animator.setTrigger("Go");  // B's own transition waits for the fade
    world.advanceFrames(28);
    EXPECT_TRUE(animator.isInState("B"));
    // The starting frame counts as the first of 30, and 28 more make 29.
    EXPECT_NEAR(animator.transitionProgress(), 29 / 30.0f, 1e-5);
    world.step();  // the 30th frame of 0.5 s ends the fade
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_TRUE(animator.isInState("B"));
    // The waiting "Go" was kept through the fade, and B's transition takes it on the first frame
    // after the end.
    world.step();
    EXPECT_TRUE(animator.isInState("C"));

    // Any-state transitions may cut into a fade.
    animator.play("A");
    animator.setTrigger("Go");
    world.step();
    ASSERT_TRUE(animator.isInTransition());
    animator.setTrigger("Die");
    world.step();
    EXPECT_TRUE(animator.isInState("Dead"));
    // The transition to Dead has no duration, so it ends the running fade without starting
    // another.
    EXPECT_FALSE(animator.isInTransition());
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingOnExactFrames) {
    struct Case {
        const char* name;
        bool loop;
        float time;
        float speed;
        int frames;
        // An event fires on the frame whose advance reaches its time, end included: 0.5 s falls on
        // frame 30, and a looping 1 s clip repeats it 60 frames later. Time 0 fires on entry, in
        // frame 1, and again on frames 60 and 120 as the clip wraps. At speed 90 the first frame
        // goes from 0 to 1.5 s and crosses 0.5 and 1.5; the second goes on to 3 s and crosses just
        // 2.5, since 1.5 is already spent.
        std::vector<int64_t> expected;
    };
    const std::vector<Case> cases{
        {"mid clip, looping", true, 0.5f, 1, 100, {30, 90}},
        {"mid clip, once", false, 0.5f, 1, 200, {30}},
        {"at the start, on entry and each wrap", true, 0, 1, 125, {1, 60, 120}},
        {"at the end of a clip played once", false, 1, 1, 120, {60}},
        // 1.5 s per frame: the crossings of cycles 0 and 1 in frame 1, of cycle 2 in frame 2.
        {"several cycles in one frame", true, 0.5f, 90, 2, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        GameObject& mech = fresh.createObject("mech");
        Animator& a = mech.addComponent<Animator>();
        AnimListener& l = mech.addComponent<AnimListener>();
        a.speed = c.speed;
        a.setController(controllerFrom(
            oneLayer(json::array(), {clip("Walk", 1, c.loop, {event(c.time, "Step")})},
                     {{{"name", "Walk"}, {"clip", "Walk"}}}, json::array())));
        // Frames are counted from here, so the expected numbers do not depend on where a world's
        // frame count begins.
        const int64_t start = fresh.time().frameCount();
        fresh.advanceFrames(c.frames);
        for (int64_t& f : l.stepFrames) f -= start;
        EXPECT_EQ(l.stepFrames, c.expected);
    }
}

TEST_F(AnimatorTest, EventsCallTheOperationOnEveryComponentWithItsArgument) {
    // Added beside the fixture's listener, so that two components on the object handle "Hit".
    AnimEcho& echo = object.addComponent<AnimEcho>();
    json events = {{{"time", 0.1}, {"function", "Hit"}, {"argument", 3}},
                   {{"time", 0.2}, {"function", "Say"}, {"argument", "boom"}},
                   {{"time", 0.3}, {"function", "Scale"}, {"argument", 1.5}},
                   {{"time", 0.4}, {"function", "Scale"}, {"argument", 2}},  // ints widen
                   {{"time", 0.5}, {"function", "Hit"}},                     // no argument: 0
                   {{"time", 0.6}, {"function", "Step"}, {"argument", "ignored"}}};
    use(oneLayer(json::array(), {clip("Fire", 1, false, events)},
                 {{{"name", "Fire"}, {"clip", "Fire"}}}, json::array()));
    LogCapture log;
    world.advanceFrames(60);
    // The JSON value is fitted to the handler's parameter: the int 2 widens to a float, a missing
    // argument becomes 0, and Step, which takes none, ignores its string.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Hit 3", "Say boom", "Scale 1.5", "Scale 2",
                                                        "Hit 0", "Step"}));
    // Both "Hit" events arrive here as well: 3 and then 0.
    EXPECT_EQ(echo.total, 3);
    // None of these conversions may warn, not even the dropped argument.
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// The clips last 0.5 s, so 120 frames run through four cycles of each and cross the event four
// times. One warning per clip must come of it, even though both name the same function.
TEST_F(AnimatorTest, AnEventNobodyHandlesWarnsOncePerClipAndFunction) {
    use(oneLayer(json::array(),
                 {clip("Walk", 0.5f, true, {event(0.25f, "Nope")}),
                  clip("Run", 0.5f, true, {event(0.25f, "Nope")})},
                 {{{"name", "Walk"}, {"clip", "Walk"}}, {{"name", "Run"}, {"clip", "Run"}}},
                 json::array()));
    LogCapture log;
    world.advanceFrames(120);
    animator.play("Run");
    world.advanceFrames(120);
    EXPECT_EQ(log.count("'Nope'"), 2);
    EXPECT_EQ(log.count("clip 'Walk'"), 1);
    EXPECT_EQ(log.count("clip 'Run'"), 1);
}

// Three events share one time, so all are due in the same frame. Whatever the first handler does
// to the animator must stop the other two, which means the animator has to look at its own state
// again after each call.
TEST_F(AnimatorTest, AHandlerMayHideDestroyOrRestartTheAnimatorMidFrame) {
    struct Case {
        const char* name;
        std::function<void(AnimListener&, Animator&)> action;
        size_t calls;  // of three events at 0.5 s, over 35 frames
    };
    const std::vector<Case> cases{
        {"hides the object", [](AnimListener& l, Animator&) { l.gameObject().setActive(false); },
         1},
        {"destroys the object",
         [](AnimListener& l, Animator&) { l.world().destroy(l.gameObject()); }, 1},
        {"disables the animator", [](AnimListener&, Animator& a) { a.setEnabled(false); }, 1},
        {"drops the controller", [](AnimListener&, Animator& a) { a.setController(nullptr); }, 1},
        {"restarts the state", [](AnimListener&, Animator& a) { a.play("Walk"); }, 1},
        {"does nothing", [](AnimListener&, Animator&) {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own world, since several of them leave the object hidden or destroyed.
        World fresh;
        GameObject& mech = fresh.createObject("mech");
        Animator& a = mech.addComponent<Animator>();
        AnimListener& l = mech.addComponent<AnimListener>();
        size_t calls = 0;  // counted here: the listener may be destroyed
        l.onStep = [&](AnimListener& self) {
            // The action runs on the first call alone; later calls are just counted.
            if (++calls == 1) c.action(self, a);
        };
        a.setController(controllerFrom(
            oneLayer(json::array(),
                     {clip("Walk", 1, false,
                           {event(0.5f, "Step"), event(0.5f, "Step"), event(0.5f, "Step")})},
                     {{{"name", "Walk"}, {"clip", "Walk"}}}, json::array())));
        // The events are due on frame 30. The 5 frames beyond it would show late calls, and are
        // too few for a restarted clip to reach 0.5 s again.
        fresh.advanceFrames(35);
        EXPECT_EQ(calls, c.calls);
    }
}

// The rate is the product of the time scale, the animator's speed, the state's speed and its speed
// parameter. Over half a second, 0.5 * 2 * 1.5 * 0.5 gives 0.75. Unscaled mode drops the first
// factor, and a negative product holds the time where it is instead of running backwards.
TEST_F(AnimatorTest, TimeAdvancesByScaledFrameTimeAndEverySpeed) {
    struct Case {
        const char* name;
        float timeScale;
        AnimatorUpdateMode mode;
        float animatorSpeed;
        float stateSpeed;
        float speedParameter;
        float expected;  // normalized time after 30 frames of a 1 s clip
    };
    const std::vector<Case> cases{
        {"plain", 1, AnimatorUpdateMode::Normal, 1, 1, 1, 0.5f},
        {"time scale 0 freezes", 0, AnimatorUpdateMode::Normal, 1, 1, 1, 0},
        {"unscaled ignores the time scale", 0, AnimatorUpdateMode::UnscaledTime, 1, 1, 1, 0.5f},
        {"half time scale", 0.5f, AnimatorUpdateMode::Normal, 1, 1, 1, 0.25f},
        {"speeds multiply", 1, AnimatorUpdateMode::Normal, 2, 1.5f, 0.5f, 0.75f},
        {"a negative speed holds", 1, AnimatorUpdateMode::Normal, -1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        GameObject& mech = fresh.createObject("mech");
        Animator& a = mech.addComponent<Animator>();
        AnimListener& l = mech.addComponent<AnimListener>();
        // The row's speedParameter goes in as the default of "mul", so no setter call is needed.
        a.setController(controllerFrom(
            oneLayer({{{"name", "mul"}, {"type", "Float"}, {"default", c.speedParameter}}},
                     {clip("Walk", 1, false, {event(0.2f, "Step")})},
                     {{{"name", "Walk"},
                       {"clip", "Walk"},
                       {"speed", c.stateSpeed},
                       {"speedParameter", "mul"}}},
                     json::array())));
        fresh.time().setTimeScale(c.timeScale);
        a.updateMode = c.mode;
        a.speed = c.animatorSpeed;
        fresh.advanceFrames(30);
        EXPECT_NEAR(a.normalizedTime(), c.expected, 1e-5);
        // Events follow the same scaled clock: the one at 0.2 s arrives just in the rows that get
        // that far, such as 0.25 at half time scale, and not in the frozen ones.
        EXPECT_EQ(l.stepFrames.empty(), c.expected < 0.2f);
    }
}

TEST_F(AnimatorTest, LayerWeightsAreKeptWithinZeroToOne) {
    json j = oneLayer(json::array(), json::array(), {{{"name", "Idle"}}}, json::array());
    // The second layer gives a weight of its own; "Base" does not and starts at full weight.
    j["layers"].push_back(
        {{"name", "Upper"}, {"defaultWeight", 0.25}, {"states", {{{"name", "Aim"}}}}});
    use(j);
    ASSERT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.layerIndex("Upper"), 1);
    EXPECT_EQ(animator.layerIndex("Legs"), -1);
    EXPECT_EQ(animator.getLayerWeight(0), 1.0f);
    EXPECT_EQ(animator.getLayerWeight(1), 0.25f);
    EXPECT_EQ(animator.currentStateName(1), "Aim");

    LogCapture log;
    animator.setLayerWeight(1, 0.75f);
    EXPECT_EQ(animator.getLayerWeight(1), 0.75f);
    // Weights outside the range are clamped to the nearer end: 3 becomes 1, and -1 becomes 0.
    animator.setLayerWeight(1, 3);
    EXPECT_EQ(animator.getLayerWeight(1), 1.0f);
    animator.setLayerWeight(1, -1);
    EXPECT_EQ(animator.getLayerWeight(1), 0.0f);
    // Not a number cannot be clamped by comparison, so it needs handling of its own; the weight
    // must stay a usable 0.
    animator.setLayerWeight(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(animator.getLayerWeight(1), 0.0f);
    // There is no layer 5: the write changes nothing, and the read gives 0 instead of going out of
    // bounds.
    animator.setLayerWeight(5, 0.5f);
    EXPECT_EQ(animator.getLayerWeight(5), 0.0f);
    // The five calls with an odd weight or index lead to two warnings in all, so not each of them
    // is reported.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

// Warnings are given once per parameter name and not per call: three calls on "Speed" and three
// mistyped ones on "Grounded" make two in all. This keeps a script that runs each frame from
// flooding the log.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndReadAsZero) {
    use(oneLayer({{{"name", "Grounded"}, {"type", "Bool"}, {"default", true}}}, json::array(),
                 {{{"name", "Idle"}}}, json::array()));
    LogCapture log;
    animator.setFloat("Speed", 2);
    animator.setFloat("Speed", 3);
    EXPECT_EQ(animator.getFloat("Speed"), 0.0f);
    animator.setInteger("Grounded", 0);  // a Bool, not an Int
    animator.setTrigger("Grounded");
    // Writing through the wrong type must leave the value alone: the integer 0 did not turn the
    // Bool to false.
    EXPECT_TRUE(animator.getBool("Grounded"));
    EXPECT_EQ(animator.getInteger("Grounded"), 0);
    EXPECT_EQ(log.count("no parameter 'Speed'"), 1);
    EXPECT_EQ(log.count("'Grounded' is a Bool"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, PlayAndTheConsoleOperationsDriveTheMachine) {
    use(oneLayer({{{"name", "Jump"}, {"type", "Trigger"}},
                  {{"name", "Run"}, {"type", "Bool"}},
                  {{"name", "Lean"}, {"type", "Float"}},
                  {{"name", "Gear"}, {"type", "Int"}}},
                 {clip("Walk", 2, true)},
                 {{{"name", "Idle"}}, {{"name", "Walk"}, {"clip", "Walk"}}, {{"name", "Air"}}},
                 {{{"from", "*"}, {"to", "Air"}, {"conditions", {{{"parameter", "Jump"}}}}}}));
    // The arguments are the state, the layer and the normalized start time. The change shows at
    // once, without a step.
    animator.play("Walk", 0, 0.25f);
    EXPECT_TRUE(animator.isInState("Walk"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);

    const TypeInfo& type = animator.typeInfo();
    // Calls an operation by its registered name with loosely typed arguments, as a console would,
    // and reports any error together with that name.
    auto call = [&](const char* op, std::vector<Value> args) {
        std::string error;
        EXPECT_TRUE(type.findOp(op)->invoke(animator, args, &error)) << op << ": " << error;
    };
    // Field accessors take an untyped pointer, so it has to be made from the Component base: void*
    // loses the type, and the address of the derived object need not be the same.
    auto self = static_cast<void*>(static_cast<Component*>(&animator));
    call("Play", {std::string("Idle")});
    EXPECT_EQ(formatValue(type.findField("state")->get(self)), "Idle");
    // "state" is read-only: it has no setter, and the machine is moved with Play or through
    // parameters.
    EXPECT_FALSE(type.findField("state")->set);
    call("SetBool", {std::string("Run"), true});
    call("SetFloat", {std::string("Lean"), 0.5f});
    call("SetInteger", {std::string("Gear"), 2});
    call("SetTrigger", {std::string("Jump")});
    // Undoes the trigger just set, which the check of getBool("Jump") below confirms; it is set
    // again afterwards for the real jump.
    call("ResetTrigger", {std::string("Jump")});
    EXPECT_TRUE(animator.getBool("Run"));
    EXPECT_EQ(animator.getFloat("Lean"), 0.5f);
    EXPECT_EQ(animator.getInteger("Gear"), 2);
    EXPECT_FALSE(animator.getBool("Jump"));
    call("SetTrigger", {std::string("Jump")});
    EXPECT_TRUE(type.findField("speed")->set(self, Value(0.5f)));
    EXPECT_EQ(animator.speed, 0.5f);
    // The any-state transition takes the trigger in this step, leaving Idle for Air.
    world.step();
    EXPECT_EQ(formatValue(type.findField("state")->get(self)), "Air");

    LogCapture log;
    // An unknown name warns and leaves the current state untouched.
    animator.play("Swim");
    EXPECT_TRUE(animator.isInState("Air"));
    EXPECT_EQ(log.count("no state 'Swim'"), 1);
}

TEST_F(AnimatorTest, WithoutAControllerNothingRunsAndReadsAreEmpty) {
    LogCapture log;
    auto broken = std::make_shared<AnimatorController>();
    // Filled in by hand and so not checked by fromJson. The layer has one state, "Idle", but names
    // "Missing" as its default, which setController must catch by itself.
    broken->layers.push_back({"Base", 1, {{"Idle", "", 1, ""}}, "Missing", {}});
    animator.setController(broken);
    // A rejected controller is not kept, so the animator is in the same condition as one that was
    // given none.
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_EQ(log.count("unknown default state 'Missing'"), 1);
    // Stepping without a controller must do nothing, and the reads after it give an empty name, 0
    // and false.
    world.advanceFrames(3);
    EXPECT_EQ(animator.currentStateName(), "");
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_FALSE(animator.getBool("x"));
}
