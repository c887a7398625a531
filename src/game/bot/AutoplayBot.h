#pragma once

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

// Plays as a player would: it only writes the named virtual input and presses the
// on-screen buttons that are shown and operable. Outside a level it goes through the menus
// (MenuPilot); after a level it goes on to the next one until `levelsToPlay` have ended. It picks
// the nearest enemy, turns to it, closes in, fires, uses the form's powers and attacks, switches
// forms in the modes that allow it and holds the flyers at a fighting height.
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
    // Seconds as the robot between two switches.
    float robotTime = 18.0f;
    // Levels to play through the outcome dialogs before the bot stops pressing on.
    int levelsToPlay = 1;

    MenuPilot& menus() { return *menus_; }

  private:
    struct Target {
        engine::GameObject* object = nullptr;
        engine::Vec3 position;
        float distance = 0;
    };

    void release();
    bool handleDialogs(GameManager& gm);
    Target nearestEnemy(const engine::Vec3& from) const;
    void drive(engine::GameObject& form, const Target& target, float dt);
    void fight(engine::GameObject& form, const Target& target);
    void switchForms(GameManager& gm);
    engine::GameObject* shownCanvas(GameManager& gm) const;
    // Presses the first shown, operable button under `root` whose name contains one of
    // `words`; false when there is none.
    bool pressButton(engine::GameObject* root, std::initializer_list<const char*> words);
    engine::GameObject* shownCamera() const;

    engine::World& world_;
    std::unique_ptr<MenuPilot> menus_;
    double lastTime_ = -1;
    double nextAttack_ = 0;
    double nextRocket_ = 0;
    double nextSwitch_ = -1;
    double nextTakeOff_ = 0;
    int switchCycle_ = 0;
    int pressCycle_ = 0;
    // Stuck detection: where the form was when progress was last checked.
    engine::Vec3 checkPosition_;
    double nextCheck_ = 0;
    double reverseUntil_ = 0;
    double climbUntil_ = 0;
    float reverseSteer_ = 1;
};

}  // namespace game
