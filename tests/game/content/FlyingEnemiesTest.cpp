// The air mode's enemy flyers as the level scene spawns them: their missiles reach a player
// below their hovering body as well as one at their height.
#include <gtest/gtest.h>

#include <string>

#include "content/DataTables.h"
#include "game/session/GamePlayFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;

TEST(FlyingEnemies, MissilesReachAPlayerBelowOrBesideTheHoveringBody) {
    const content::DataTables data =
        content::DataTables::load(content::DataTables::defaultDirectory());
    struct Case {
        const char* name;
        float height;    // of the player's feet, over the flyer's hover height
        float distance;  // across the ground, over the flyer's firing volume
    };
    const Case cases[] = {
        {"on the ground, close", 0, 0.3f},
        {"on the ground, far", 0, 0.8f},
        {"half way up", 0.5f, 0.5f},
        {"at the body's height", 1, 0.4f},
    };
    int flyers = 0;
    for (const content::CarKind& kind : data.cars) {
        if (kind.flightHeight <= 0) continue;
        ++flyers;
        for (const Case& c : cases) {
            SCOPED_TRACE(kind.name + ", player " + c.name);
            gameplay_test::GamePlay g;
            g.start({{game::keys::kMode, 2}, {game::keys::kAir, 1}});
            game::GameManager& gm = g.gm();
            g.world.advanceSeconds(2.5);  // the mini dragon brings its first enemy
            for (GameObject* enemy : g.enemies()) g.world.destroy(*enemy);
            GameObject& player = *gm.activePlayer;
            player.getComponent<engine::Rigidbody>()->setIsKinematic(true);
            const Vec3 at{-70, kind.flightHeight * c.height, -60};
            player.transform().setPosition(at);
            g.world.instantiate(kind.name, at + Vec3{kind.volume * c.distance, 0, 0},
                                engine::Quat::euler(0, -90, 0));

            const float before = gm.playerHealth;
            // Three shots' time, with a second for the first one to leave and arrive.
            g.world.advanceSeconds(kind.fireRate * 3 + 1);
            const float perHit = kind.missile == "EnemyMissileHeavy" ? 3.5f : 1.5f;
            EXPECT_GE(before - gm.playerHealth, perHit * 3 - 1e-3f);
        }
    }
    EXPECT_EQ(flyers, 3);
}

}  // namespace
