/*
 * Supplies the component that the core tests attach to objects in order to see which steps the
 * engine runs and when. Each step adds "label.step" to a shared journal, which tests read whole or
 * through entries(), and optional callbacks let a test act from inside a step.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace enginetest {

// Every life-cycle step of every Recorder, in order, as "label.step".
inline std::vector<std::string>& journal() {
    // A static inside an inline function is one object across all source files, so they share the
    // same journal.
    static std::vector<std::string> entries;
    return entries;
}

class Recorder : public engine::Component {
    MM_COMPONENT(Recorder, engine::Component)

  public:
    // Makes the members reachable by name at run time.
    static void describe(engine::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label);
        t.field("calls", &Recorder::calls);
        t.op("Ping", &Recorder::Ping);
        t.op("Add", &Recorder::Add);
    }

    // The default label lets addComponent<Recorder>() work without arguments.
    explicit Recorder(std::string label = "?") : label(std::move(label)) {}

    std::string label;
    int calls = 0;
    // An empty callback is skipped. The step is noted before its callback runs, so whatever the
    // callback triggers appears after it in the journal.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;

    void Ping() {
        ++calls;
        note("Ping");
    }
    void Add(int n) { calls += n; }

    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDestroy() override { note("onDestroy"); }

    void note(const std::string& step) { journal().push_back(label + "." + step); }
};

inline Recorder& addRecorder(engine::GameObject& object, std::string label) {
    return object.addComponent<Recorder>(std::move(label));
}

// Journal entries that start with one of the labels and end in one of the steps.
inline std::vector<std::string> entries(const std::vector<std::string>& steps) {
    std::vector<std::string> out;
    for (const auto& e : journal()) {
        for (const auto& s : steps) {
            // The dot check makes the step match as a whole: "P1.awake" matches "awake" but not
            // "wake". The size test comes first so that the index of the dot cannot fall below
            // zero.
            if (e.size() > s.size() && e.compare(e.size() - s.size(), s.size(), s) == 0 &&
                e[e.size() - s.size() - 1] == '.') {
                out.push_back(e);
            }
        }
    }
    return out;
}

}  // namespace enginetest
