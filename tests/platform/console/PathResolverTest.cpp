/*
 * Checks how the console turns a written path such as ConsoleProbe.waves[1].enemies into a slot,
 * which holds the value and, where it may be changed, a function to assign it. A path starts at a
 * target, either a type with an optional @NAME or a word such as Time or Scene, and walks on
 * through fields, lists, records and handles. Mistakes are thrown as ConsoleError. The tests share
 * the Arena scene as a start, and the Animator test also runs scripts that use such paths.
 */
#include "platform/console/PathResolver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ConsoleTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/console/ConsoleError.h"

namespace engine::console_test {
namespace {

class PathResolverTest : public testing::Test {
  protected:
    // Every test gets its own world with a newly loaded arena, so it may change or destroy objects
    // without affecting the others.
    void SetUp() override { registerArena(world); }
    // A ConsoleError is not caught here, so a path that should resolve but does not fails the
    // calling test.
    std::string get(const std::string& path) { return formatValue(paths.resolve(path).value); }
    // Gives the message of the ConsoleError that the path causes. A path that resolves after all
    // gives a text that matches none of the expected messages, so the comparison fails.
    std::string error(const std::string& path) {
        try {
            paths.resolve(path);
        } catch (const ConsoleError& e) {
            return e.what();
        }
        return "(resolved)";
    }

    World world;
    // Built from world, which must therefore be declared before it.
    PathResolver paths{world};
};

TEST_F(PathResolverTest, WalksFieldsHandlesListsAndRecords) {
    // Without @NAME a type stands for its first match, here Player's probe, so most values are the
    // defaults of ConsoleProbe. The mood prints as 1, the number of Angry and not its name, and
    // doubled is worked out as 3 * 2. The gauge's activeSelf is true while activeInHierarchy is
    // false, because only its parent Hud was switched off.
    const std::pair<const char*, const char*> cases[] = {
        {"ConsoleProbe.count", "3"},
        {"ConsoleProbe.speed", "1.5"},
        {"ConsoleProbe.armed", "true"},
        {"ConsoleProbe.label", "hello"},
        {"ConsoleProbe.mood", "1"},
        {"ConsoleProbe.offset", "(1, 2, 3)"},
        {"ConsoleProbe.doubled", "6"},
        {"ConsoleProbe.enabled", "true"},
        {"ConsoleProbe.bar", "Hud"},
        {"ConsoleProbe.bar.activeSelf", "false"},
        {"ConsoleProbe.bar.childCount", "1"},
        {"ConsoleProbe.bar.tag", "Untagged"},
        {"ConsoleProbe.gauge", "HealthBar"},
        {"ConsoleProbe.gauge.fill", "0.25"},
        {"ConsoleProbe.gauge.gameObject.activeInHierarchy", "false"},
        // A component handle also offers its object's members and sibling components.
        {"ConsoleProbe.gauge.activeSelf", "true"},
        {"ConsoleProbe.gauge.name", "HealthBar"},
        {"ConsoleProbe@Keeper.ConsoleGauge.fill", "0.9"},
        {"ConsoleProbe.gameObject.ConsoleProbe.count", "3"},
        {"ConsoleProbe.transform.position", "(0, 0, 0)"},
        {"ConsoleProbe.scores.count", "3"},
        {"ConsoleProbe.scores[2]", "30"},
        {"ConsoleProbe.waves[1].enemies", "7"},
        {"ConsoleProbe.waves[1].delay", "1.25"},
        {"ConsoleProbe.boss.enemies", "12"},
        // Search order: active scene depth-first (inactive branch included), then persistent.
        {"ConsoleGauge.gameObject.name", "HealthBar"},
        {"ConsoleLoudProbe.count", "9"},
        // TYPE@NAME accepts derived types; the persistent scene is searched too.
        {"ConsoleProbe@Boss.count", "9"},
        {"ConsoleProbe@Keeper.count", "100"},
        {"GameObject@Keeper.ConsoleGauge.fill", "0.9"},
        {"Scene.name", "Arena"},
        {"Scene.buildIndex", "0"},
        {"Time.timeScale", "1"},
        {"Time.frameCount", "0"},
        {"AudioListener.volume", "1"},
    };
    for (auto [path, want] : cases) EXPECT_EQ(get(path), want) << path;
}

TEST_F(PathResolverTest, MistakesNameThePath) {
    // The arena points bar at Hud; clearing it lets the table below try a step through a null
    // handle.
    world.findObjectOfType<ConsoleProbe>()->bar = nullptr;
    // A malformed path is quoted whole as a bad path, while a well-formed one names the step that
    // failed. Indices start at 0, so [3] is one past a list of 3. ConsoleWave in a message is the
    // name the record registers, not its C++ name Wave. Player has a ConsoleProbe but no
    // ConsoleLoudProbe: a derived type stands in for its base, not the other way round.
    const std::pair<const char*, const char*> cases[] = {
        {"Nothing.count",
         "unknown target 'Nothing' (a component type, GameObject@NAME, Time, "
         "AudioListener, Scene or WallClock)"},
        {"ConsoleProbe.nope", "ConsoleProbe has no field 'nope' (in ConsoleProbe.nope)"},
        {"ConsoleProbe.bar.activeSelf", "ConsoleProbe.bar is null"},
        {"ConsoleProbe.scores[3]", "ConsoleProbe.scores[3] is out of range: the list has 3 items"},
        {"ConsoleProbe.count[0]", "ConsoleProbe.count is not a list"},
        {"ConsoleProbe.count.x", "ConsoleProbe.count (int) has no fields"},
        {"ConsoleProbe.boss.nope", "ConsoleWave has no field 'nope' (in ConsoleProbe.boss.nope)"},
        {"ConsoleProbe.scores.length",
         "a list offers count and [INDEX], not 'length' (in ConsoleProbe.scores.length)"},
        {"ConsoleProbe@Nobody.count", "no object named 'Nobody'"},
        {"ConsoleLoudProbe@Player.count", "object 'Player' has no ConsoleLoudProbe"},
        {"ConsoleProbe.gameObject.ConsoleGauge",
         "ConsoleProbe.gameObject (object 'Player') has no ConsoleGauge"},
        {"ConsoleProbe.ConsoleGauge.fill", "ConsoleProbe (object 'Player') has no ConsoleGauge"},
        {"Transform@Player.", "bad path 'Transform@Player.': a name is missing"},
        {"ConsoleProbe.count.", "bad path 'ConsoleProbe.count.': ends with '.'"},
        {"ConsoleProbe..count", "bad path 'ConsoleProbe..count': a name is missing"},
        {"ConsoleProbe.scores[x]",
         "bad path 'ConsoleProbe.scores[x]': expected [INDEX] after 'scores'"},
        {"Time", "Time needs a field"},
        {"Time.speed", "Time has no field 'speed'"},
        {"GameObject.name", "GameObject needs @OBJECTNAME"},
    };
    for (auto [path, want] : cases) EXPECT_EQ(error(path), want) << path;
}

TEST_F(PathResolverTest, DestroyedObjectsAreNotTargets) {
    world.destroy(*world.find("Player"));
    // Runs one frame, after which the destroyed object must no longer be found.
    world.step();
    EXPECT_EQ(get("ConsoleProbe.count"), "9");  // Boss's derived probe is next in order
}

TEST_F(PathResolverTest, ObjectsCanBeNamedWithTheirParents) {
    // A second "HealthBar" elsewhere: the parent's name tells them apart.
    GameObject& other = world.createObject("Other");
    // 0.125 has an exact binary form, so it prints unchanged, and it differs from the 0.25 of the
    // gauge under Hud.
    world.createObject("HealthBar", &other.transform()).addComponent<ConsoleGauge>().fill = 0.125f;
    EXPECT_EQ(get("ConsoleGauge@Other/HealthBar.fill"), "0.125");
    EXPECT_NE(get("ConsoleGauge@Hud/HealthBar.fill"), "0.125");
    EXPECT_EQ(get("GameObject@Other/HealthBar.name"), "HealthBar");
    // Boss exists and so do two objects called HealthBar, but neither is a child of Boss, so the
    // pair has no match.
    EXPECT_EQ(error("GameObject@Boss/HealthBar"), "no object named 'Boss/HealthBar'");
}

TEST_F(PathResolverTest, AssignsThroughTheSlot) {
    PathSlot slot = paths.resolve("ConsoleProbe.waves[0].enemies");
    ASSERT_TRUE(slot.assign);
    slot.assign(5);
    // Read from the component again, to show that the value reached the live object and not a copy
    // in the slot.
    EXPECT_EQ(world.findObjectOfType<ConsoleProbe>()->waves[0].enemies, 5);

    // An empty assign marks a value as read-only: a computed field, an item of a list of plain
    // numbers and the frame counter. A field of a record in a list can be set, as above.
    EXPECT_FALSE(paths.resolve("ConsoleProbe.doubled").assign);
    EXPECT_FALSE(paths.resolve("ConsoleProbe.scores[0]").assign);
    EXPECT_FALSE(paths.resolve("Time.frameCount").assign);
}

TEST_F(PathResolverTest, AnimatorParametersAndLayersAreSeenAndSetByName) {
    std::string why;
    // Only Attack states a default weight; Base leaves it out and reads as 1 below. Each layer has
    // a single state, which is the one it reports before any frame has run.
    auto controller = AnimatorController::fromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Shoot", "type": "Bool"}, {"name": "Move", "type": "Float"},
                       {"name": "Idle", "type": "Int"}, {"name": "fire", "type": "Trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "Stand"}]},
                   {"name": "Attack", "defaultWeight": 0, "states": [{"name": "Empty"}]}]})"),
                                                   &why);
    ASSERT_TRUE(controller) << why;
    auto& animator = world.createObject("E1").addComponent<Animator>();
    // The parsed controller is moved from here, so it must not be used after this line.
    animator.setController(std::make_shared<const AnimatorController>(std::move(*controller)));

    // Parameters print as one record in the order of the JSON, each starting at the zero or false
    // of its type. A trigger reads as a boolean.
    EXPECT_EQ(get("Animator@E1.parameters"), "{Shoot: false, Move: 0, Idle: 0, fire: false}");
    EXPECT_EQ(get("Animator@E1.layers"),
              "[{name: Base, weight: 1, state: Stand}, {name: Attack, weight: 0, state: Empty}]");
    // Sets one parameter of each type by name, then asks for a weight of 3 and reads back what was
    // kept.
    ScriptResult r = runScript(world,
                               "set Animator@E1.parameters.Shoot true\n"
                               "set Animator@E1.parameters.Move 0.5\n"
                               "set Animator@E1.parameters.Idle 2\n"
                               "set Animator@E1.parameters.fire true\n"
                               "set Animator@E1.layers[1].weight 3\n"
                               "expect Animator@E1.parameters.fire == true\n"
                               "get Animator@E1.layers[1].weight\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "1\n");  // weights are kept within 0..1
    // The animator's own getters must agree with what the script set by path.
    EXPECT_TRUE(animator.getBool("Shoot"));
    EXPECT_EQ(animator.getFloat("Move"), 0.5f);
    EXPECT_EQ(animator.getInteger("Idle"), 2);
    EXPECT_EQ(animator.getLayerWeight(1), 1.0f);
    // Setting a trigger to false takes it back.
    EXPECT_EQ(runScript(world, "set Animator@E1.parameters.fire false\n").exitCode, 0);
    EXPECT_FALSE(animator.getBool("fire"));

    // These names come from the controller and not from C++ fields, yet a wrong one is reported in
    // the same form as for a registered field.
    const std::pair<const char*, const char*> mistakes[] = {
        {"Animator@E1.parameters.Shot",
         "AnimatorParameters has no field 'Shot' (in Animator@E1.parameters.Shot)"},
        {"Animator@E1.layers[2].weight",
         "Animator@E1.layers[2] is out of range: the list has 2 items"},
        {"Animator@E1.layers[0].speed",
         "AnimatorLayer has no field 'speed' (in Animator@E1.layers[0].speed)"},
    };
    for (auto [path, message] : mistakes) EXPECT_EQ(error(path), message) << path;
    // A script's error starts with the number of the line that failed. The first value cannot be
    // read as the parameter's type; the second path does resolve, but a layer's name, unlike its
    // weight, cannot be set.
    EXPECT_EQ(runScript(world, "set Animator@E1.parameters.Move fast\n").err,
              "script:1: expected a number, got 'fast'\n");
    EXPECT_EQ(runScript(world, "set Animator@E1.layers[0].name Top\n").err,
              "script:1: Animator@E1.layers[0].name is read-only\n");
}

}  // namespace
}  // namespace engine::console_test
