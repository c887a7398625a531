/*
 * Feeds a world random input from a seed to see what it withstands. attach stores a Driver as a
 * world service and calls its frame at the start of each frame. There each kind of action has its
 * own chance: buttons, axes, keys, on-screen controls, scene loads, stored values, pause and
 * focus. Scene loads and stored values are also announced to the input system, so that a replay
 * can repeat them.
 */
#include "app/Monkey.h"

#include <climits>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/DataTables.h"
#include "game/progress/PrefKeys.h"
#include "platform/console/Interpreter.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/input/KeyMap.h"
#include "platform/packages/CarPedal.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenButton.h"

namespace app {
namespace {

using namespace game::keys;

// The stored keys the game reads, and values from the ordinary to the hostile.
const char* const kIntKeys[] = {kMode,
                                kAir,
                                kAdvanced,
                                kVehicleIndex,
                                kCurrentLevel,
                                kCurrentLevelTankMode,
                                kCurrentLevelAir,
                                kCurrentLevelAdvanced,
                                kUnlockedLevels,
                                kUnlockedLevelsTankMode,
                                kUnlockedLevelsAir,
                                kUnlockedLevelsAdvanced,
                                kLevelPoints,
                                kTotalGolds,
                                kCoins,
                                kSelectedLevel,
                                kRateUs,
                                kSFXPlayerActive,
                                kIsFirstTime,
                                kAdsAccept,
                                kLastReward,
                                kDebugTime,
                                "v1",
                                "v2"};
const int kIntValues[] = {0,  1,   2,  3,  4,    5,     6,       48,     49,
                          50, 999, -1, -5, 4999, 10000, INT_MAX, INT_MIN};
const char* const kStringValues[] = {"", "garbage", "2024-02-30T25:61:00.0000000Z",
                                     "0001-01-01T00:00:00.0000000Z",
                                     "9999-12-31T23:59:59.9999999Z"};

// One generator feeds each random choice, so a seed repeats a run only while the number and order
// of draws stay the same. Adding a chance anywhere shifts all that follow.
class Driver {
  public:
    Driver(engine::World& world, uint32_t seed)
        : world_(world), rng_(seed ^ 0x6d6f6e6bu), console_(world, quiet_) {
        std::vector<std::string> problems;
        // Names come from the game's own key map, so the monkey presses what the game listens to.
        // Problems in the file are printed and the run goes on with what was loaded.
        const engine::KeyMap map = engine::KeyMap::load(
            content::DataTables::defaultDirectory() / "keymap.json", &problems);
        for (const auto& b : map.buttons) buttons_.push_back(b.name);
        for (const auto& a : map.axes) axes_.push_back(a.name);
        // Added whatever the map holds, so axes_ is never empty and frame can pick from it without
        // a check.
        axes_.insert(axes_.end(), {"Mouse X", "Mouse Y"});
        for (const std::string& p : problems) std::cerr << "mechamorph: " << p << '\n';
    }

    void frame() {
        engine::Input& input = world_.input();
        // Sets a state instead of toggling it: half the draws press and half release, and a button
        // stays down until a later draw lets it go.
        if (chance(0.2) && !buttons_.empty()) input.setButton(pick(buttons_), chance(0.5));
        if (chance(0.1)) input.setAxis(pick(axes_), chance(0.3) ? 0.0f : uniform(-1, 1));
        if (chance(0.02)) {
            // Gives 1 to Count - 1, leaving out key code 0: with a Count of 10, below(9) yields 0
            // to 8 and the key is 1 to 9.
            const int key = 1 + below(static_cast<int>(engine::KeyCode::Count) - 1);
            input.setKey(static_cast<engine::KeyCode>(key), chance(0.5));
        }
        // Comes before workAControl, so a touch begun in this frame is not counted down until the
        // next and lasts at least one frame.
        releaseTouches();
        if (chance(0.04)) workAControl();
        // At 60 frames a second this comes about every 10 seconds, a stored value every 5, and a
        // pause or focus draw every 33 each.
        if (chance(1.0 / 600)) hop();
        if (chance(1.0 / 300)) writeAStoredValue();
        if (chance(1.0 / 2000)) world_.setPaused(chance(0.5));
        if (chance(1.0 / 2000)) world_.setFocused(chance(0.5));
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // A whole number from 0 to n - 1, or 0 when n is not positive.
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    // The list must not be empty: below would return 0 and index past its end. Callers check first
    // where that can happen.
    template <class List>
    auto pick(const List& list) -> decltype(list[0]) {
        return list[static_cast<size_t>(below(static_cast<int>(std::size(list))))];
    }

    // A shown button is pressed; a touch button or pedal is held for up to a second.
    void workAControl() {
        // Controls are gathered first and worked after the walk, since a press may create or
        // destroy objects.
        std::vector<engine::Button*> buttons;
        std::vector<engine::Component*> touches;
        world_.forEachObject(
            [&](engine::GameObject& o) {
                for (auto* b : o.getComponents<engine::Button>()) {
                    if (b->isInteractable()) buttons.push_back(b);
                }
                for (auto* t : o.getComponents<engine::OnScreenButton>()) {
                    if (t->isInteractable()) touches.push_back(t);
                }
                for (auto* p : o.getComponents<engine::CarPedal>()) {
                    if (p->isInteractable()) touches.push_back(p);
                }
                return true;
            },
            false);
        const int total = static_cast<int>(buttons.size() + touches.size());
        if (total == 0) return;
        // One draw over both lists gives each control the same chance. With 3 buttons and 2
        // touches, 4 means the second touch.
        const int n = below(total);
        if (n < static_cast<int>(buttons.size())) {
            buttons[static_cast<size_t>(n)]->press();
            return;
        }
        engine::Component* touch = touches[static_cast<size_t>(n) - buttons.size()];
        touchOperation(*touch, "pointerDown");
        // Held for 1 to 60 frames; releaseTouches sends the matching pointerUp.
        held_.push_back({touch, 1 + below(60)});
    }

    // Through the registry, so touch buttons and pedals are worked alike.
    static void touchOperation(engine::Component& control, const char* name) {
        // A control without an operation of this name is left alone, and an error from the call is
        // dropped.
        if (const engine::OpInfo* op = control.typeInfo().findOp(name)) {
            std::string error;
            op->invoke(control, {}, &error);
        }
    }

    void releaseTouches() {
        for (size_t i = 0; i < held_.size();) {
            if (--held_[i].frames > 0) {
                ++i;
                continue;
            }
            // The control may have gone with its scene while held; then only the entry is removed.
            if (auto* touch = held_[i].touch.get()) touchOperation(*touch, "pointerUp");
            // The next entry slides into this index, so i stays where it is.
            held_.erase(held_.begin() + static_cast<long>(i));
        }
    }

    // At the end of the frame, as a game's own load would; a replay asks for it again.
    void hop() {
        const std::vector<std::string> scenes = world_.scenes().names();
        if (scenes.empty()) return;
        const std::string& scene = pick(scenes);
        // Kept in a local so that it lives until the load has been requested.
        auto outside = world_.input().operate({engine::InputEvent::Kind::Load, scene, {}, 0});
        world_.scenes().load(scene);
    }

    // Through the console, as a tester would type it, so a recording keeps the line.
    void writeAStoredValue() {
        std::string line;
        // One write in ten is a string, 4.5 in a hundred are a float (0.9 times 0.05) and the rest
        // are whole numbers.
        if (chance(0.1)) {
            line = std::string("pref set ") + kLastRewardTime + " string \"" + pick(kStringValues) +
                   "\"";
        } else if (chance(0.05)) {
            line = std::string("pref set ") + kSlidevalue + " float " +
                   std::to_string(uniform(-10, 10));
        } else {
            // A fifth of the numbers are drawn from 0 to INT_MAX - 1; negative values and INT_MAX
            // itself come only from the table.
            const int value = chance(0.2) ? below(INT_MAX) : pick(kIntValues);
            line = std::string("pref set ") + pick(kIntKeys) + " int " + std::to_string(value);
        }
        auto outside = world_.input().operate({engine::InputEvent::Kind::Command, line, {}, 0});
        try {
            console_.executeLine(line, 0);
        } catch (const std::exception& e) {
            // A line that throws is reported with its text and the run continues.
            std::cerr << "mechamorph: monkey: " << line << ": " << e.what() << '\n';
        }
    }

    struct Touch {
        engine::Ref<engine::Component> touch;
        int frames;
    };

    engine::World& world_;
    std::mt19937 rng_;
    std::ostringstream quiet_;  // what the console says back
    // Must stay declared after quiet_: members are constructed in this order, and the interpreter
    // is given that stream.
    engine::Interpreter console_;
    std::vector<std::string> buttons_;
    std::vector<std::string> axes_;
    std::vector<Touch> held_;
};

}  // namespace

// The world owns the driver, so the reference in the hook holds as long as the service does.
void Monkey::attach(engine::World& world, uint32_t seed) {
    Driver& driver = world.setService(std::make_unique<Driver>(world, seed));
    world.hooks().beginFrame.push_back([&driver] { driver.frame(); });
}

}  // namespace app
