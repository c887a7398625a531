#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/outcome/UIManager.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// The session managers that rewards and player damage go to, a player form and plain
// effect templates. Driven by the virtual clock (1/60 s frames, 0.02 s physics steps).
namespace damage_test {

// Counts the "OnDead" messages its object receives.
class DeathLog : public engine::Component {
    MM_COMPONENT(DeathLog, engine::Component)

  public:
    static void describe(engine::TypeBuilder<DeathLog>& t) { t.op("OnDead", &DeathLog::OnDead); }
    int deaths = 0;
    void OnDead() { ++deaths; }
};

class Session {
  public:
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    engine::GameObject* player = nullptr;
    game::GameManager* gm = nullptr;
    game::UIManager* ui = nullptr;

    Session() {
        game::registerGameTypes();
        world.createObject("Prefs").addComponent<game::playerPreferenceManagerScript>();
        auto& stats = world.createObject("Level").addComponent<game::LevelStats>();
        stats.pointsToWin = 1000000;

        player = &world.createObject("Robot");
        player->setTag("Player");
        player->transform().setPosition({0, 0, 10});
        player->transform().setRotation(engine::Quat::euler(0, 30, 0));
        player->addComponent<engine::BoxCollider>().setSize({2, 2, 2});
        player->addComponent<engine::Rigidbody>().setIsKinematic(true);

        gm = &world.createObject("Session").addComponent<game::GameManager>();
        // Only its operations are wanted; its level start needs a whole gameplay scene.
        gm->setEnabled(false);
        gm->activePlayer = player;
        gm->levelStats = &stats;
        ui = &world.createObject("UI").addComponent<game::UIManager>();

        for (const char* plain : {"Explosion", "Wreck", "Sparks", "Blast"}) {
            world.templates().add(plain, [](engine::GameObject&) {});
        }
    }

    // Live roots of the scene with that name.
    std::vector<engine::GameObject*> roots(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : world.scenes().active().roots()) {
            if (root->name() == name && !root->destroyed()) out.push_back(root);
        }
        return out;
    }
    int count(const std::string& name) { return static_cast<int>(roots(name).size()); }
    int points() const { return ui->currentPoints; }
    float health() const { return gm->playerHealth; }
};

}  // namespace damage_test
