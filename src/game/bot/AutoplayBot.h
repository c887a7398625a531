#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vec3.h"

namespace engine {
class World;
class Button;
}  // namespace engine

namespace game {

class GameManager;
class MenuPilot;

// Plays as a good player would, using only what a player has: it writes the named virtual
// input (pressing and letting go of once-per-press buttons as a finger would) and presses
// the on-screen buttons that are shown and operable. Outside a level it goes through the
// menus (MenuPilot); after a level it goes on to the next one until `levelsToPlay` have
// ended. In a level it keeps moving so that shots aimed where it was miss, closes in on
// robots and stomps them where the form can, shoots what it faces, keeps flyers at their
// target's height at a range the target's guns do not reach, goes over buildings in the
// way, and takes the car to reach far enemies where the mode allows switching forms.
class AutoplayBot {
  public:
    // Installs the bot as a service of the world, polled at the start of every frame.
    static AutoplayBot& attach(engine::World& world);
    static AutoplayBot* of(engine::World& world);

    explicit AutoplayBot(engine::World& world);
    ~AutoplayBot();

    // One frame of decisions; public so tests can step the bot by hand.
    void poll();

    // Seconds the bot stays in a form it switched to before returning to the robot.
    float formTime = 12.0f;
    // Seconds as the robot at least, between two switches.
    float robotTime = 18.0f;
    // Levels to play through the outcome dialogs before the bot stops pressing on.
    int levelsToPlay = 1;

    MenuPilot& menus() { return *menus_; }

  private:
    struct Target {
        engine::GameObject* object = nullptr;
        engine::Vec3 position;  // what is drawn (a flyer's hovering body)
        float distance = 0;
        bool robot = false;  // an enemy robot (stomps and bites hurt it)
    };
    enum class Kind { Walker, Melee, Vehicle, Flyer, DragonOnFoot };

    void release();
    bool handleDialogs(GameManager& gm);
    std::vector<Target> enemies(const engine::Vec3& from) const;
    Kind kindOf(const engine::GameObject& form) const;
    Target pick(const std::vector<Target>& all, Kind kind) const;
    void walk(engine::GameObject& form, const Target& target, Kind kind);
    void drive(engine::GameObject& form, const Target& target);
    void fly(engine::GameObject& form, const Target& target);
    // Where a flyer fights `target` from, refreshed now and then as the target moves.
    engine::Vec3 firingSpot(const Target& target, engine::Vec3 me);
    void fight(engine::GameObject& form, const Target& target, Kind kind,
               const std::vector<Target>& all);
    void switchForms(GameManager& gm, const std::vector<Target>& all);
    engine::GameObject* shownCanvas(GameManager& gm) const;
    // Presses the first shown, operable button under `root` whose name contains one of
    // `words`; false when there is none.
    bool pressButton(engine::GameObject* root, std::initializer_list<const char*> words);
    engine::GameObject* shownCamera() const;
    // Holds a virtual button that acts once per press: pressed one frame, let go the next,
    // so that holding it on means pressing it again and again.
    void tap(const char* button, bool wanted);
    // Whether a straight line between the two points is clear of buildings and walls.
    bool clear(engine::Vec3 from, engine::Vec3 to) const;
    // The sideways part of walking, turned about every few seconds so the form weaves.
    float weave(double now);

    engine::World& world_;
    std::unique_ptr<MenuPilot> menus_;
    double nextAttack_ = 0;
    double nextRocket_ = 0;
    double nextSwitch_ = -1;
    double nextTakeOff_ = 0;
    double nextFlyer_ = 0;
    double weaveUntil_ = 0;
    int weavePhase_ = 0;
    std::vector<std::string> tapped_;  // once-per-press buttons pressed last frame
    // Stuck detection: where the form was when progress was last checked.
    engine::Vec3 checkPosition_;
    double nextCheck_ = 0;
    double reverseUntil_ = 0;
    double climbUntil_ = 0;
    engine::Vec3 spot_;
    const engine::GameObject* spotFor_ = nullptr;
    double nextSpot_ = 0;
    float reverseSteer_ = 1;
};

}  // namespace game
