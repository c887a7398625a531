/*
 * Feeds short scripts to a small world and checks what comes back: printed output, error text,
 * exit code and the state left in the world. The fixture's run() hands the text to runScript with
 * the test's own world, so a second run in one test sees what the first one changed. The exit
 * codes form a ladder: 0 for a clean run, 1 for a failed expect, 2 for a mistake in the script and
 * 3 for a failure inside game code. Two tests drive ScriptRunner and Console directly; there
 * poll() returns true while work is still waiting, and the caller must step the world between
 * polls.
 */
#include "platform/console/ScriptRunner.h"

#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "platform/console/Console.h"
#include "platform/physics/Collider.h"

namespace engine::console_test {
namespace {

class ScriptRunnerTest : public testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so the world starts fresh here. The registry
    // is reached through instance() and is shared by the tests of the process.
    void SetUp() override {
        registerArena(world);
        // The "add Collider@Boss" case expects the message about an abstract type, so the name has
        // to be known before that script runs.
        Registry::instance().typeOf<Collider>();  // an abstract type, known by name
        // The template sets fill to 0.5 so that a spawned gauge can be told from one made by the
        // add command, which reads 0.25.
        world.templates().add(
            "Crate", [](GameObject& root) { root.addComponent<ConsoleGauge>().fill = 0.5f; });
    }
    // Looks the probe up afresh on each call and dereferences the result unchecked, so a visible
    // object with a ConsoleProbe must exist. The search skips hidden objects but still finds a
    // component that is itself disabled, which the test of set relies on.
    ConsoleProbe& probe() { return *world.findObjectOfType<ConsoleProbe>(); }
    ScriptResult run(const std::string& text) { return runScript(world, text); }

    World world;
};

TEST_F(ScriptRunnerTest, SetParsesByFieldKind) {
    ScriptResult r =
        run("set ConsoleProbe.count -4\n"
            "set ConsoleProbe.speed 2\n"  // an int for a float field
            "set ConsoleProbe.armed 0\n"
            "set ConsoleProbe.label \"two  words\"\n"
            "set ConsoleProbe.mood 0\n"
            "set ConsoleProbe.offset (4, 5.5, -6)\n"  // the rest of the line is the value
            "set ConsoleProbe.bar Boss\n"
            "set ConsoleProbe.gauge Keeper\n"
            "set ConsoleProbe.boss.delay 0.75\n"
            "set ConsoleProbe.enabled false\n"
            "set GameObject@Hud.activeSelf true\n"
            "set Time.timeScale 0.5\n"
            "set AudioListener.volume 0.25\n");
    // A script stops at its first mistake, so all later checks would be noise if this one failed.
    // The error text names the line to look at.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ConsoleProbe& p = probe();
    EXPECT_EQ(p.count, -4);
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_FALSE(p.armed);
    EXPECT_EQ(p.label, "two  words");
    EXPECT_EQ(p.mood, Mood::Calm);
    EXPECT_EQ(p.offset.y, 5.5f);
    EXPECT_EQ(p.offset.z, -6.0f);
    EXPECT_EQ(p.bar->name(), "Boss");
    // The script named the object Keeper, yet the field holds a gauge: the runner picked the
    // component of the field's type from that object. The fill of 0.9 shows which gauge it is.
    EXPECT_EQ(p.gauge->fill, 0.9f);
    EXPECT_EQ(p.boss.delay, 0.75f);
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(world.find("HealthBar"));  // now active in the hierarchy
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    EXPECT_EQ(world.listenerVolume(), 0.25f);

    // The word null clears a reference and is also how an empty one prints. The output holds one
    // line, so set prints nothing itself.
    EXPECT_EQ(run("set ConsoleProbe.bar null\nget ConsoleProbe.bar\n").out, "null\n");
}

// Only operations that return something print. The output is 0 from 1 + 2 - 3, then 15 from 4 + 5
// + 6, and Keeper from the final get, which shows that Point stored its argument.
TEST_F(ScriptRunnerTest, CallConvertsArgumentsAndPrintsResults) {
    ScriptResult r =
        run("call ConsoleProbe.Reset\n"
            "call ConsoleProbe.Add 5\n"
            "call ConsoleProbe.Configure 0.5 false \"new label\"\n"
            "call ConsoleProbe.Sum 1 2 -3\n"
            "call ConsoleProbe@Boss.Sum 4 5 6\n"
            "call ConsoleProbe.Point Keeper\n"
            "get ConsoleProbe.bar\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\n15\nKeeper\n");
    // The count is 3 in a new arena, so 5 rather than 8 shows that Reset took effect before Add 5.
    EXPECT_EQ(probe().count, 5);
    EXPECT_EQ(probe().speed, 0.5f);
    EXPECT_FALSE(probe().armed);
    EXPECT_EQ(probe().label, "new label");
}

// Every mistake stops the script with "script:LINE: what" and exit code 2; lines before it
// ran, lines after it did not.
TEST_F(ScriptRunnerTest, ErrorsStopWithTheLineNumber) {
    // Each pair is one bad line and its exact message. All pairs run in the same world, so a
    // refused line must leave nothing behind that would change the outcome of a later one.
    const std::pair<const char*, const char*> cases[] = {
        {"frobnicate", "unknown command 'frobnicate'"},
        {"get", "usage: get PATH"},
        {"get Nothing.x",
         "unknown target 'Nothing' (a component type, GameObject@NAME, Time, "
         "AudioListener, Scene or WallClock)"},
        {"set ConsoleProbe.count 1.5", "expected an integer, got '1.5'"},
        {"set ConsoleProbe.armed yes", "expected true or false, got 'yes'"},
        {"set ConsoleProbe.doubled 4", "ConsoleProbe.doubled is read-only"},
        {"set Time.frameCount 4", "Time.frameCount is read-only"},
        {"set Time.timeScale -1", "Time.timeScale must be 0 or more"},
        {"set ConsoleProbe.speed nan", "expected a number, got 'nan'"},
        {"set ConsoleProbe.bar Nobody", "no object named 'Nobody'"},
        {"set ConsoleProbe.gauge Boss", "object 'Boss' has no ConsoleGauge"},
        {"call ConsoleProbe.Fly", "ConsoleProbe has no operation 'Fly'"},
        {"call ConsoleProbe", "call needs TARGET.OPERATION, got 'ConsoleProbe'"},
        {"call Time.Stop", "Time has no operations"},
        {"call ConsoleProbe.bar.Stop", "ConsoleProbe.bar is not a component"},
        {"call ConsoleProbe.Add", "ConsoleProbe.Add takes 1 argument, got 0"},
        {"call ConsoleProbe.Sum 1 2", "ConsoleProbe.Sum takes 3 arguments, got 2"},
        {"call ConsoleProbe.Add x", "ConsoleProbe.Add argument 1: expected an integer, got 'x'"},
        {"expect ConsoleProbe.count ~ 3", "unknown comparison '~' (== != < <= > >=)"},
        {"expect ConsoleProbe.count ==", "usage: expect PATH ==|!=|<|<=|>|>= VALUE"},
        {"expect ConsoleProbe.label < b", "only == and != compare text"},
        {"wait -1", "wait takes seconds of 0 or more, got '-1'"},
        {"frames many", "frames takes a count of 0 or more, got 'many'"},
        {"load Nowhere", "unknown scene 'Nowhere'"},
        {"load 7", "no scene with build index 7"},
        {"pref set k bool 1", "unknown preference type 'bool' (int, float, string)"},
        {"pref set k int 1.5", "expected an integer, got '1.5'"},
        {"pref set k float inf", "expected a number, got 'inf'"},
        {"pref get", "usage: pref get KEY | pref set KEY int|float|string VALUE | pref delete KEY"},
        {"input key Hyper down", "unknown key 'Hyper'"},
        {"input axis Horizontal left", "expected a number for axis 'Horizontal', got 'left'"},
        {"echo \"open", "unterminated quote"},
        {"spawn", "usage: spawn TEMPLATE [at (X, Y, Z)]"},
        {"spawn Crate (1, 2, 3)", "usage: spawn TEMPLATE [at (X, Y, Z)]"},
        {"spawn Crate at", "usage: spawn TEMPLATE [at (X, Y, Z)]"},
        {"spawn Crates", "unknown template 'Crates'"},
        {"spawn Crate at (1, 2)",
         "spawn needs a position such as (0, 0, 5) after 'at', got '(1, 2)'"},
        {"add ConsoleProbe", "usage: add TYPE@OBJECT"},
        {"add ConsoleProbe@", "usage: add TYPE@OBJECT"},
        {"add Probe@Boss", "unknown component type 'Probe'"},
        {"add Collider@Boss", "Collider cannot be added: it is abstract"},
        {"add ConsoleProbe@Nobody", "no object named 'Nobody'"},
    };
    for (auto [line, message] : cases) {
        // The bad line is third because the blank line is counted too, which fixes the "script:3:"
        // prefix below. The two echoes show where execution stopped.
        ScriptResult r = run(std::string("echo before\n\n") + line + "\necho after\n");
        EXPECT_EQ(r.exitCode, 2) << line;
        EXPECT_EQ(r.out, "before\n") << line;
        EXPECT_EQ(r.err, std::string("script:3: ") + message + "\n") << line;
    }
    // Three of the cases above try to set k with a bad type or value. The key is still absent, so
    // values are checked before anything is stored.
    EXPECT_EQ(world.prefs().hasKey("k"), false);
}

// Spawn prints the name of the new object and add prints nothing, so the six lines give four lines
// of output. Both crates carry a fill of 0.5, so the get does not depend on which of them
// ConsoleGauge@Crate picks.
TEST_F(ScriptRunnerTest, SpawnAndAddMakeWhatTheyNameInTheLoadedScene) {
    ScriptResult r =
        run("spawn Crate at (1, 2.5, -3)\n"
            "spawn Crate\n"
            "get ConsoleGauge@Crate.fill\n"
            "add ConsoleProbe@Hud\n"
            "add ConsoleGauge@Boss\n"
            "get ConsoleGauge@Boss.fill\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Crate\nCrate\n0.5\n0.25\n");
    std::vector<GameObject*> crates;
    // Walking the roots of the active scene proves that spawned objects belong to the loaded scene
    // and have no parent. The roots come in order of creation, so crates[0] is the one given a
    // position and crates[1] falls back to the origin.
    for (GameObject* root : world.scenes().active().roots()) {
        if (root->name() == "Crate") crates.push_back(root);
    }
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(crates[0]->transform().position(), Vec3(1, 2.5f, -3));
    EXPECT_EQ(crates[1]->transform().position(), Vec3(0, 0, 0));
    // A hidden object takes one too; it waits there, hidden, for the object to be shown.
    ConsoleProbe* added = world.findObjectOfType<ConsoleProbe>(true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject().name(), "Hud");
    // Without the true argument the search skips hidden objects, so the probe just added to Hud
    // does not displace the one on Player.
    EXPECT_EQ(world.findObjectOfType<ConsoleProbe>()->gameObject().name(), "Player");
    EXPECT_NE(world.find("Boss")->getComponent<ConsoleGauge>(), nullptr);
}

TEST_F(ScriptRunnerTest, FailedExpectsReportAndGoOn) {
    ScriptResult r =
        run("expect ConsoleProbe.count == 3\n"
            "expect ConsoleProbe.count > 3\n"
            "expect ConsoleProbe.label == \"hello\"\n"
            "expect ConsoleProbe.bar == Boss\n"
            "expect ConsoleProbe.offset == 1,2,3\n"
            "echo end\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "expect failed: line 2: ConsoleProbe.count is 3\n"
              "expect failed: line 4: ConsoleProbe.bar is Hud\n"
              "end\n");
    EXPECT_EQ(r.err, "");

    // A later error still wins: the script is broken, not just failing.
    r = run("expect ConsoleProbe.count == 4\nbogus\n");
    // The first line alone would give 1; the unknown command after it raises the code to 2.
    EXPECT_EQ(r.exitCode, 2);
}

// A failure raised by the called operation is reported with the script line and its own text, and
// it stops the script like a mistake would. The separate code 3 tells a broken game from a broken
// script.
TEST_F(ScriptRunnerTest, GameFailuresUnderACommandAreExitThree) {
    ScriptResult r = run("call ConsoleProbe.Explode\necho after\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "script:1: the game failed: boom\n");
}

// A frame is 1/60 s. The count goes from 0 to 3, then to 33 after 0.5 s and to 34 after the short
// wait, which is measured in real time and so ends although the game is paused.
TEST_F(ScriptRunnerTest, WaitsRunFramesOfTheVirtualClock) {
    ScriptResult r =
        run("get Time.frameCount\n"
            "frames 3\n"
            "get Time.frameCount\n"
            "wait 0.5\n"  // 30 frames of 1/60 s
            "get Time.frameCount\n"
            "set Time.timeScale 0\n"
            "wait 0.01\n"  // rounds to one frame; real time goes on while the game is paused
            "get Time.frameCount\n"
            "frames 0\n"
            "wait 0\n"
            "get Time.unscaledTime\n"
            "get Time.time\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Unscaled time covers all 34 frames, 34/60 = 0.566667. Game time lacks the one frame run at
    // time scale 0, so it is 33/60 = 0.55. Waiting for 0 frames or 0 seconds adds nothing.
    EXPECT_EQ(r.out, "0\n3\n33\n34\n0.566667\n0.55\n");
    EXPECT_EQ(r.frames, 34);
}

// Quit ends the script at once: the second echo is not printed and the wait runs no frame. The
// world only records the request, and ending this way counts as success.
TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndAsksTheWorldToQuit) {
    ScriptResult r = run("echo one\nquit\necho two\nwait 5\n");
    EXPECT_EQ(r.out, "one\n");
    EXPECT_EQ(r.frames, 0);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(world.quitRequested());
}

// Setting a key again replaces both its value and its type, so the same key can go from int to
// float to string. Unquoted words are joined with single spaces, which is why "spaced   out" comes
// back with one. A deleted key reads as missing, just like one that was not set.
TEST_F(ScriptRunnerTest, PrefsKeepTheirType) {
    ScriptResult r =
        run("pref get k\n"
            "pref set k int 0\n"
            "pref get k\n"
            "pref set k float 2.5\n"
            "pref get k\n"
            "pref set k string spaced   out\n"
            "pref get k\n"
            "pref set k string \"\"\n"
            "pref get k\n"
            "pref delete k\n"
            "pref get k\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "missing\n0\n2.5\nspaced out\n\nmissing\n");
}

// A scene can be loaded by build index or by name, and the load is complete before the next line
// runs, since the following scene command already prints the new name. Echo joins its words with
// single spaces but keeps those inside quotes.
TEST_F(ScriptRunnerTest, LoadInputAndEcho) {
    ScriptResult r =
        run("scene\n"
            "load 1\n"
            "scene\n"
            "get ConsoleProbe.count\n"  // Keeper's, in the persistent scene
            "load Arena\n"
            "get Scene.name\n"
            "input down Fire\n"
            "input axis Horizontal -0.5\n"
            "input key space down\n"
            "echo  spaced   words  \"and  quoted\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Arena\nOther\n100\nArena\nspaced words and  quoted\n");
    EXPECT_TRUE(world.input().getButton("Fire"));
    EXPECT_EQ(world.input().getAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(world.input().getKey(KeyCode::Space));

    // Input set by one script stays held until it is released, even by a later script. Key names
    // ignore case here: "space" pressed the key and "Space" lets it go.
    run("input up Fire\ninput key Space up\n");
    EXPECT_FALSE(world.input().getButton("Fire"));
    EXPECT_FALSE(world.input().getKey(KeyCode::Space));
}

TEST_F(ScriptRunnerTest, ReadsScriptFiles) {
    std::ostringstream out, err;
    ScriptRunner runner(world, out, err);
    std::string error;
    // A file that cannot be read is reported through the return value and the error string, and
    // the runner can still be given text afterwards.
    EXPECT_FALSE(runner.loadFile("/nonexistent/script.mms", &error));
    EXPECT_EQ(error, "cannot read /nonexistent/script.mms");
    runner.setText("echo a\r\necho b");  // CRLF and no final newline
    // False means that the script is finished. Both lines ran within one poll, since neither has
    // to wait for a frame.
    EXPECT_FALSE(runner.poll());
    EXPECT_EQ(out.str(), "a\nb\n");
}

// Unlike a script, the console goes on after a mistake. Its line numbers run on across calls to
// execute, so the second command reports as "console:2".
TEST(Console, ReportsMistakesAndCarriesOn) {
    World world;
    registerArena(world);
    Console console(world);
    EXPECT_EQ(console.execute("get ConsoleProbe.count"), std::vector<std::string>{"3"});
    EXPECT_EQ(console.execute("get ConsoleProbe.nope"),
              std::vector<std::string>{
                  "console:2: ConsoleProbe has no field 'nope' (in ConsoleProbe.nope)"});
    EXPECT_TRUE(console.execute("# nothing").empty());

    // A wait holds later lines until enough real time has passed.
    EXPECT_TRUE(console.execute("wait 0.05").empty());
    EXPECT_TRUE(console.execute("echo done").empty());
    int frames = 0;
    // Three polls find the wait unfinished, as 0.05 s is 3 frames of 1/60 s. The fourth runs the
    // held echo and returns false, and its text must then be fetched with takeOutput because
    // execute has long returned.
    while (console.poll()) {
        world.step();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(console.takeOutput(), std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace engine::console_test
