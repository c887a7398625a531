// The "Hangar" scene: its forms, their wiring and controls, and picking one by name.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "game/GameTypes.h"
#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/HangarSelector.h"
#include "game/forms/HeliController.h"
#include "game/forms/HeliPropeller.h"
#include "game/forms/HeliSounds.h"
#include "game/session/GameManager.h"
#include "platform/core/World.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"

namespace {

using engine::GameObject;

// Loads the scene into a world of its own and keeps the selector for the tests. The pointer is
// borrowed from that world and is good only as long as the fixture lives.
struct Hangar {
    engine::World world;
    game::HangarSelector* selector = nullptr;

    Hangar() {
        // Types and scenes are registered first, because the load below looks the scene up by name
        // and builds its components.
        game::registerGameTypes();
        content::registerScenes(world);
        EXPECT_TRUE(world.scenes().loadNow("Hangar"));
        world.advanceFrames(1);
        selector = world.find("HangarSelector")->getComponent<game::HangarSelector>();
    }
    const game::HangarForm& entry(const std::string& name) const {
        for (const game::HangarForm& f : selector->forms) {
            if (f.name == name) return f;
        }
        // A fatal assertion cannot be used in a function that returns a value, so an unknown name
        // is recorded as a failure and the first entry stands in to give the caller a valid
        // reference.
        ADD_FAILURE() << "no entry " << name;
        return selector->forms.front();
    }
    int rootEnemies() {
        int n = 0;
        for (GameObject* root : world.scenes().active().roots()) {
            // Adds one for each root that is tagged as an enemy and not already destroyed. Objects
            // nested under a root are not counted, so an enemy with tagged parts still counts
            // once.
            n += root->compareTag("Enemy") && !root->destroyed();
        }
        return n;
    }
    // Form, camera and canvas must switch together, and the selector's name and the game manager's
    // active player must agree with them. Every entry is checked, so a form left on beside the
    // chosen one is caught.
    void expectOnly(const std::string& name) {
        for (const game::HangarForm& f : selector->forms) {
            const bool shown = f.name == name;
            EXPECT_EQ(f.form->activeSelf(), shown) << f.name;
            EXPECT_EQ(f.camera->activeSelf(), shown) << f.name;
            EXPECT_EQ(f.canvas->activeSelf(), shown) << f.name;
        }
        EXPECT_EQ(selector->current, name);
        EXPECT_EQ(game::GameManager::instance->activePlayer.get(), entry(name).form.get());
    }
};

TEST(HangarScene, StartsOnTheHelicopterAndPicksFormsByName) {
    Hangar h;
    h.expectOnly("Helicopter");
    // The helicopter comes last, so the scene also has to find its way back to the form it started
    // with.
    for (const char* name : {"Tank", "Jet", "Helicopter"}) {
        h.selector->Pick(name);
        h.world.advanceFrames(1);
        h.expectOnly(name);
    }
    // An unknown name must leave the current form alone, not switch everything off.
    h.selector->Pick("Submarine");
    h.expectOnly("Helicopter");
    // The menu's buttons pick by the same operation.
    GameObject* button = h.world.find("TankButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getComponent<engine::Button>()->press());
    h.expectOnly("Tank");
}

TEST(HangarScene, FormsAreWiredAsTheirControllersExpect) {
    Hangar h;
    for (const char* name : {"Helicopter", "Jet", "Tank"}) {
        const game::HangarForm& f = h.entry(name);
        EXPECT_EQ(f.form->tag(), "Player") << name;
        // Read by position: the third child must carry the player's tag too, so reordering the
        // children can break this.
        EXPECT_EQ(f.form->transform().child(2).gameObject().tag(), "Player") << name;
        auto* follow = f.camera->getComponent<game::CameraSmoothFollow>();
        ASSERT_NE(follow, nullptr) << name;
        EXPECT_EQ(follow->target.get(), &f.form->transform()) << name;
        EXPECT_NE(f.camera->getComponent<engine::Camera>(), nullptr) << name;
    }
    GameObject& heli = *h.entry("Helicopter").form;
    auto* ctl = heli.getComponent<game::HeliController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->_heliPivot->name(), "HeliPivot");
    EXPECT_EQ(ctl->copterBody->gameObject().name(), "Model");
    ASSERT_NE(ctl->missileLauncher.get(), nullptr);
    EXPECT_FLOAT_EQ(ctl->missileLauncher->fireRate, 0);  // the controller's cooldown rules
    EXPECT_NE(ctl->bulletSpawnPoint.get(), nullptr);
    int rotors = 0;
    // Each rotor must point back at this helicopter. The count after the loop keeps the test from
    // passing when no rotor is found.
    for (auto* rotor : heli.getComponentsInChildren<game::HeliPropeller>()) {
        EXPECT_NE(rotor->HeliBlades.get(), nullptr);
        EXPECT_EQ(rotor->_heli.get(), &heli);
        ++rotors;
    }
    EXPECT_EQ(rotors, 2);
    auto sounds = heli.getComponentsInChildren<game::HeliSounds>();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->_heli.get(), &heli);
    // The helicopter's creation brought one enemy flyer in.
    EXPECT_EQ(h.rootEnemies(), 1);
}

TEST(HangarScene, OnScreenControlsFeedTheInputsAndLetGoWhenTheFormChanges) {
    Hangar h;
    engine::Input& input = h.world.input();
    GameObject& canvas = *h.entry("Helicopter").canvas;
    engine::OnScreenJoystick* stick = nullptr;
    engine::OnScreenJoystick* height = nullptr;
    for (auto* s : canvas.getComponentsInChildren<engine::OnScreenJoystick>()) {
        (s->verticalAxis == "Up/Down" ? height : stick) = s;
    }
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(stick->horizontalAxis, "Horizontal");
    EXPECT_EQ(stick->verticalAxis, "Vertical");
    const engine::Vec2 centre = engine::canvasCentreOf(stick->gameObject());
    // Pressed at twice the radius above the centre, yet the axis is expected to read 1 and not 2:
    // the stick limits its deflection to full.
    stick->press(centre + engine::Vec2{0, stick->radius * 2});
    height->press(engine::canvasCentreOf(height->gameObject()) + engine::Vec2{0, 500});
    auto* fire = canvas.getComponentsInChildren<engine::OnScreenButton>().at(0);
    EXPECT_EQ(fire->buttonName, "FireMissile");
    fire->pointerDown();
    h.world.advanceFrames(1);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.getAxis("Up/Down"), 1);
    EXPECT_TRUE(input.getButton("FireMissile"));

    // The controls are still held when the form changes. The inputs must read zero at once, with
    // no frame in between, or the helicopter's held stick would go on steering the tank.
    h.selector->Pick("Tank");
    EXPECT_EQ(input.getAxis("Vertical"), 0);
    EXPECT_EQ(input.getAxis("Up/Down"), 0);
    EXPECT_FALSE(input.getButton("FireMissile"));

    // The tank's rocket button is bound to its rocket operation.
    GameObject* rocketButton = nullptr;
    for (auto* b : h.entry("Tank").canvas->getComponentsInChildren<engine::Button>()) {
        if (b->gameObject().name() == "RocketButton") rocketButton = &b->gameObject();
    }
    ASSERT_NE(rocketButton, nullptr);
    h.world.advanceFrames(1);
    EXPECT_TRUE(rocketButton->getComponent<engine::Button>()->press());
    auto* pod = h.world.find("TankRockets")->getComponent<engine::WeaponLauncher>();
    // No frame has run since the press, so a shot time equal to the current time shows that this
    // press fired the rocket.
    EXPECT_FLOAT_EQ(pod->lastShotTime, h.world.time().time());
    EXPECT_EQ(pod->lastShot() != nullptr, true);
}

}  // namespace
