// The autoplay bot drives the game only through what a player has: the virtual input and
// the shown, operable on-screen buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "content/SceneKit.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/MenuPilot.h"
#include "game/session/GamePlayFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// The level started with `prefs`, the bot attached and staying in its form, and the field
// cleared of enemies, so that only those a test places are there.
game::AutoplayBot& botAlone(GamePlay& g, std::initializer_list<gameplay_test::Pref> prefs) {
    g.start(prefs);
    auto& bot = game::AutoplayBot::attach(g.world);
    bot.robotTime = 1000;
    for (engine::GameObject* e : g.enemies()) g.world.destroy(*e);
    g.world.advanceFrames(1);
    return bot;
}

engine::GameObject& placeEnemy(GamePlay& g, const char* name) {
    engine::GameObject& enemy = g.world.scenes().active().createObject(name);
    enemy.setTag("Enemy");
    return enemy;
}

TEST(AutoplayBot, ClosesTheObjectiveBoxThenSwitchesFormsWhereTheModeAllows) {
    struct Row {
        int mode;
        bool switches;
    };
    for (Row row : {Row{0, true}, Row{3, true}, Row{1, false}}) {
        SCOPED_TRACE(row.mode);
        GamePlay g;
        g.start({{kMode, row.mode}});
        auto& bot = game::AutoplayBot::attach(g.world);
        bot.robotTime = 4;
        game::GameManager& gm = g.gm();
        g.world.advanceFrames(2);
        EXPECT_FALSE(g.shown(gm.Levelinfopanel));
        bool switched = false;
        for (int i = 0; i < 60 * 5 && !switched; ++i) {
            g.world.advanceFrames(1);
            switched = gm.isTransforming;
        }
        EXPECT_EQ(switched, row.switches);
    }
}

// In the window a full-screen advert covers the level until the player closes it: the bot
// presses its close button, as in the menus, and plays on.
TEST(AutoplayBot, ClosesAFullScreenAdvertOverTheLevel) {
    GamePlay g;
    auto& bot = botAlone(g, {{kMode, 0}});
    auto& ads = engine::AdNetworkSimulator::of(g.world);
    ads.playerCloses = true;
    bool closedByPlayer = false;
    engine::AdNetworkSimulator::FullScreenAd ad;
    ad.label = "interstitial i0";
    ad.onClose = [&](bool) { closedByPlayer = true; };
    ASSERT_TRUE(ads.openFullScreen(std::move(ad)));
    // The window's overlay, on top of everything, with its close button shown.
    engine::GameObject& overlay =
        content::kit::canvas(g.world.scenes().persistent(), "AdOverlay", 100, true);
    engine::Button& close = content::kit::button(overlay, "Close", "X", {560, 300},
                                                 *overlay.getComponent<engine::Canvas>(), "");
    close.onClick.clearBindings();
    close.onClick.addListener([&ads] { ads.Close(); });
    g.world.advanceSeconds(2);
    EXPECT_TRUE(closedByPlayer);
    EXPECT_FALSE(ads.fullScreenShown());
    const auto& pressed = bot.menus().pressed();
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "Close"), 1);
}

TEST(AutoplayBot, SteersAVehicleTowardsTheNearestEnemy) {
    GamePlay g;
    auto& bot = botAlone(g, {{kMode, 0}});
    game::GameManager& gm = g.gm();
    // A car faces +z; an enemy ahead and to the right.
    gm.robotPlayer->setActive(false);
    gm.Car1Player->setActive(true);
    gm.activePlayer = gm.Car1Player;
    engine::GameObject& enemy = placeEnemy(g, "Target");
    const engine::Vec3 car = gm.Car1Player->transform().position();
    gm.Car1Player->transform().setRotation(engine::Quat::identity());
    enemy.transform().setPosition(car + engine::Vec3{20, 0, 20});
    bot.poll();
    EXPECT_GT(g.world.input().getAxis("Horizontal"), 0.5f);
    EXPECT_EQ(g.world.input().getAxis("Vertical"), 1.0f);
    enemy.transform().setPosition(car + engine::Vec3{-20, 0, 20});
    bot.poll();
    EXPECT_LT(g.world.input().getAxis("Horizontal"), -0.5f);
}

// The dragon breathes once per press of its fire button: the bot presses and lets go, as a
// finger does, so a target in reach takes breath after breath, not one.
TEST(AutoplayBot, PressesTheDragonsFireAgainAndAgain) {
    GamePlay g;
    botAlone(g, {{kMode, 2}, {kAir, 0}});
    engine::GameObject& dragon = *g.gm().activePlayer;
    engine::GameObject& target = placeEnemy(g, "Target");
    const engine::Vec3 at = dragon.transform().position();
    const engine::Vec3 ahead = dragon.transform().forward();
    target.transform().setPosition(at + ahead * 18.0f + engine::Vec3{0, 6, 0});

    std::vector<const engine::GameObject*> breaths;
    int presses = 0;
    bool wasDown = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        g.world.advanceFrames(1);
        const bool down = g.world.input().getButton("FireBreath");
        if (down && !wasDown) ++presses;
        wasDown = down;
        for (engine::GameObject* root : g.world.scenes().active().roots()) {
            if (root->compareTag("FlyingBullet") &&
                std::find(breaths.begin(), breaths.end(), root) == breaths.end()) {
                breaths.push_back(root);
            }
        }
    }
    EXPECT_GT(presses, 3);
    // Holding the button down gives three over these seconds.
    EXPECT_GE(breaths.size(), 6u);
}

// A flyer overhead is out of the robot's reach: the bot takes the flyer form for it, and
// goes back to the robot once only ground enemies are near.
TEST(AutoplayBot, TakesTheFlyerFormForAFlyerAndReturnsForTheGround) {
    GamePlay g;
    botAlone(g, {{kMode, 0}});
    game::GameManager& gm = g.gm();
    engine::GameObject& flyer = placeEnemy(g, "Flyer");
    engine::GameObject& body = g.world.scenes().active().createObject("Body");
    body.transform().setParent(&flyer.transform());
    body.addComponent<engine::MeshRenderer>().mesh = "drone";
    const engine::Vec3 robot = gm.robotPlayer->transform().position();
    flyer.transform().setPosition(robot + engine::Vec3{0, 0, 12});
    body.transform().setLocalPosition({0, 9, 0});
    g.world.advanceFrames(60 * 3);
    ASSERT_NE(gm.activePlayer.get(), gm.robotPlayer.get());
    EXPECT_NE(gm.activePlayer.get(), gm.Car1Player.get());

    body.transform().setLocalPosition({0, 0, 0});
    g.world.advanceFrames(60 * 3);
    EXPECT_EQ(gm.activePlayer.get(), gm.robotPlayer.get());
}

}  // namespace
