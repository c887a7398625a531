#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/ScriptRunner.h"
#include "platform/core/World.h"

// Small component types and a scene for the console tests: every field kind a path can
// walk, operations with 0 to 3 arguments, a derived type, an inactive branch and an object
// in the persistent scene.
namespace engine::console_test {

enum class Mood { Calm, Angry };

struct Wave {
    static constexpr std::string_view kRecordName = "ConsoleWave";
    int enemies = 0;
    float delay = 0;
    static void describe(RecordBuilder<Wave>& r) {
        r.field("enemies", &Wave::enemies);
        r.field("delay", &Wave::delay);
    }
};

class ConsoleGauge : public Component {
    MM_COMPONENT(ConsoleGauge, Component)

  public:
    float fill = 0.25f;
    static void describe(TypeBuilder<ConsoleGauge>& t) { t.field("fill", &ConsoleGauge::fill); }
};

class ConsoleProbe : public Component {
    MM_COMPONENT(ConsoleProbe, Component)

  public:
    int count = 3;
    float speed = 1.5f;
    bool armed = true;
    std::string label = "hello";
    Mood mood = Mood::Angry;
    Vec3 offset{1, 2, 3};
    Ref<GameObject> bar;
    Ref<ConsoleGauge> gauge;
    std::vector<int> scores{10, 20, 30};
    std::vector<Wave> waves{{4, 0.5f}, {7, 1.25f}};
    Wave boss{12, 3};
    std::string log;

    void reset() { count = 0; }
    void add(int n) { count += n; }
    void configure(float s, bool a, std::string l) {
        speed = s;
        armed = a;
        label = std::move(l);
    }
    int sum(int a, int b, int c) const { return a + b + c; }
    void point(Ref<GameObject> target) { bar = target; }
    void explode() { throw std::runtime_error("boom"); }

    static void describe(TypeBuilder<ConsoleProbe>& t) {
        t.field("count", &ConsoleProbe::count);
        t.field("speed", &ConsoleProbe::speed);
        t.field("armed", &ConsoleProbe::armed);
        t.field("label", &ConsoleProbe::label);
        t.field("mood", &ConsoleProbe::mood);
        t.field("offset", &ConsoleProbe::offset);
        t.field("bar", &ConsoleProbe::bar);
        t.field("gauge", &ConsoleProbe::gauge);
        t.field("scores", &ConsoleProbe::scores);
        t.field("waves", &ConsoleProbe::waves);
        t.field("boss", &ConsoleProbe::boss);
        t.readOnly<int>("doubled", [](const ConsoleProbe& p) { return p.count * 2; });
        t.op("Reset", &ConsoleProbe::reset);
        t.op("Add", &ConsoleProbe::add);
        t.op("Configure", &ConsoleProbe::configure);
        t.op("Sum", &ConsoleProbe::sum);
        t.op("Point", &ConsoleProbe::point);
        t.op("Explode", &ConsoleProbe::explode);
    }
};

class ConsoleLoudProbe : public ConsoleProbe {
    MM_COMPONENT(ConsoleLoudProbe, ConsoleProbe)
};

// Arena (build index 0), depth-first:
//   Hud (inactive) > HealthBar [ConsoleGauge 0.25]
//   Player [ConsoleProbe: bar = Hud, gauge = HealthBar's]
//   Boss [ConsoleLoudProbe, count 9]
// and, in the persistent scene, Keeper [ConsoleGauge 0.9, ConsoleProbe count 100].
// Also registers "Other" (build index 1, empty).
inline void registerArena(World& world) {
    world.scenes().add("Arena", 0, [&world](Scene& scene) {
        GameObject& hud = scene.createObject("Hud");
        GameObject& health = scene.createObject("HealthBar", &hud.transform());
        auto& gauge = health.addComponent<ConsoleGauge>();
        hud.setActive(false);
        GameObject& player = scene.createObject("Player");
        auto& probe = player.addComponent<ConsoleProbe>();
        probe.bar = &hud;
        probe.gauge = &gauge;
        GameObject& boss = scene.createObject("Boss");
        boss.addComponent<ConsoleLoudProbe>().count = 9;
        if (!world.find("Keeper")) {
            GameObject& keeper = scene.createObject("Keeper");
            keeper.addComponent<ConsoleGauge>().fill = 0.9f;
            keeper.addComponent<ConsoleProbe>().count = 100;
            world.dontDestroyOnLoad(keeper);
        }
    });
    world.scenes().add("Other", 1, [](Scene&) {});
    world.scenes().loadNow("Arena");
}

struct ScriptResult {
    std::string out;
    std::string err;
    int exitCode = 0;
    int frames = 0;  // frames the host ran while the script waited
};

// Runs `text` as a script the way the program does: poll, then a frame, until it is done.
inline ScriptResult runScript(World& world, const std::string& text) {
    std::ostringstream out, err;
    ScriptRunner runner(world, out, err);
    runner.setText(text);
    ScriptResult r;
    while (runner.poll()) {
        world.step();
        ++r.frames;
    }
    r.out = out.str();
    r.err = err.str();
    r.exitCode = runner.exitCode();
    return r;
}

}  // namespace engine::console_test
