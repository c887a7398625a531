// The walking forms as the level scene builds them: their layout, controls, animators and
// the clip events that must reach an operation, their hit volumes and canvases, and one
// attack played through its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/DataTables.h"
#include "content/LevelContent.h"
#include "content/Scenes.h"
#include "content/forms/WalkerForms.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/forms/BullController.h"
#include "game/forms/DinoController.h"
#include "game/forms/PlayerEffectControl.h"
#include "game/forms/PunchEffect.h"
#include "game/forms/RobotGuns.h"
#include "game/forms/TigerController.h"
#include "game/session/GamePlayFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace {

using engine::GameObject;
using gameplay_test::GamePlay;

// What every walking form shares, whatever it is.
// `hidden`: not the form a level starts with.
void expectWalker(const content::WalkerForm& w, const char* mesh,
                  const std::vector<const char*>& triggers, bool hidden = true) {
    // The form, camera and canvas must not be null, since they are dereferenced without a check. A
    // failed ASSERT in here leaves only this helper, so the calling test goes on to its next
    // check.
    GameObject& form = *w.form;
    SCOPED_TRACE(form.name());
    EXPECT_TRUE(form.compareTag("Player"));
    if (hidden) {
        EXPECT_FALSE(form.activeSelf());
        EXPECT_FALSE(w.camera->activeSelf());
        EXPECT_FALSE(w.canvas->activeSelf());
    }
    auto* rb = form.getComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_NE(form.getComponent<engine::ThirdPersonCharacter>(), nullptr);
    auto* control = form.getComponent<engine::ThirdPersonUserControl>();
    ASSERT_NE(control, nullptr);
    // Each form must steer by its own camera. A control linked to another form's camera would fail
    // here.
    EXPECT_EQ(control->cameraTransform.get(), w.camera);
    EXPECT_NE(w.camera->getComponent<engine::Camera>(), nullptr);
    EXPECT_EQ(form.getComponent<engine::MeshRenderer>()->mesh, mesh);

    auto* anim = form.getComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->controller());
    const engine::AnimatorController& c = *anim->controller();
    // The layer count is asserted before layers[1] is read. The attack layer must exist at that
    // index and start with weight 0, so it adds nothing to the pose until something raises the
    // weight.
    ASSERT_GE(c.layers.size(), 2u);
    EXPECT_EQ(c.layers[1].name, "Attack");
    EXPECT_FLOAT_EQ(c.layers[1].defaultWeight, 0);
    for (const char* t : triggers) {
        const engine::AnimatorParameter* p = c.findParameter(t);
        // Stops at the first missing parameter, because the type check on the next line
        // dereferences it.
        ASSERT_NE(p, nullptr) << t;
        EXPECT_EQ(p->type, engine::AnimatorParameterType::Trigger) << t;
    }
    // A clip event nobody answers would be a silent no-op in play.
    for (const engine::AnimationClip& clip : c.clips) {
        // An event counts as answered when at least one component on the form's own object has an
        // operation of that name. Components on child objects are not searched, so an operation
        // that lives only on a child fails here.
        for (const engine::AnimationEvent& e : clip.events) {
            bool found = false;
            for (const auto& comp : form.components()) {
                found = found || comp->typeInfo().findOp(e.function) != nullptr;
            }
            EXPECT_TRUE(found) << clip.name << " calls " << e.function;
        }
    }
    // Every hit volume is a hidden trigger that deals melee damage.
    for (auto* punch : form.getComponentsInChildren<game::PunchEffect>(true)) {
        // The loop accepts a form without hit volumes: it checks those it finds and does not ask
        // for a number.
        SCOPED_TRACE(punch->gameObject().name());
        EXPECT_FALSE(punch->gameObject().activeSelf());
        auto* volume = punch->gameObject().getComponent<engine::SphereCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
    }
}

// Turns the manager's references into the plain pointers expectWalker takes, in the order form,
// camera, canvas. The pointers own nothing, so the result is usable only while the level's world
// is alive, and an empty reference becomes a null that expectWalker would dereference.
content::WalkerForm formOf(const engine::Ref<GameObject>& form,
                           const engine::Ref<GameObject>& camera,
                           const engine::Ref<GameObject>& canvas) {
    return {form.get(), camera.get(), canvas.get()};
}

TEST(WalkerForms, TheLevelSceneBuildsEveryWalkingFormComplete) {
    GamePlay g;
    g.load();
    game::GameManager& gm = g.gm();

    const content::WalkerForm robot = formOf(gm.robotPlayer, gm.mainCamera, gm.player_Canvas);
    expectWalker(robot, "robot_player", {"stomp", "hurricane", "frontattack"}, false);
    const engine::Transform& r = robot.form->transform();
    // The children are read by index below, so their number is asserted first. Their order is part
    // of what is checked: AimPoint, Body, Guns.
    ASSERT_GE(r.childCount(), 3);
    EXPECT_EQ(r.child(0).gameObject().name(), "AimPoint");
    EXPECT_EQ(r.child(1).gameObject().name(), "Body");
    GameObject& guns = r.child(2).gameObject();
    EXPECT_EQ(guns.name(), "Guns");
    auto* weapons = robot.form->getComponent<game::RobotGuns>();
    ASSERT_NE(weapons, nullptr);
    // All three links are asserted together, because the lines below dereference each of them.
    ASSERT_TRUE(weapons->MachineGunALauncher && weapons->MachineGunBLauncher &&
                weapons->RocketLauncher);
    // The rocket launcher sits on the Guns object itself, and the two machine guns must be
    // separate controllers, not one linked twice.
    EXPECT_EQ(&weapons->RocketLauncher->gameObject(), &guns);
    EXPECT_NE(weapons->MachineGunALauncher.get(), weapons->MachineGunBLauncher.get());
    for (auto* c : {weapons->MachineGunALauncher.get(), weapons->MachineGunBLauncher.get(),
                    weapons->RocketLauncher.get()}) {
        // Each controller drives exactly one launcher, and that launcher's projectile must name a
        // template this world knows.
        ASSERT_EQ(c->launchers.size(), 1u);
        EXPECT_TRUE(g.world.templates().has(c->launchers[0]->projectile.name));
    }
    auto* powers = robot.form->getComponent<game::PlayerEffectControl>();
    ASSERT_NE(powers, nullptr);
    EXPECT_EQ(powers->powersbtn.size(), 3u);
    EXPECT_TRUE(powers->stomp_effect && powers->TornadoEffect && powers->hurricanekickCollider &&
                powers->stompNewAudio && powers->spin && powers->Attack_tornado);

    struct Beast {
        content::WalkerForm w;
        const char* mesh;
        std::vector<const char*> triggers;
        size_t buttons;
    };
    const std::vector<Beast> beasts = {
        {formOf(gm.dinoplayer, gm.dinoCamera, gm.dinoCanvas), "dino", {"attack1", "attack2"}, 2},
        {formOf(gm.elephantplayer, gm.elephantCamera, gm.elephantCanvas),
         "elephant",
         {"attack1", "attack2"},
         2},
        {formOf(gm.bullplayer, gm.bullCamera, gm.bullCanvas), "bull", {"attack1"}, 1},
    };
    // The beasts go through the same shared checks as the robot, with hidden left at true because
    // the level does not start with them.
    for (const Beast& b : beasts) {
        expectWalker(b.w, b.mesh, b.triggers);
        SCOPED_TRACE(b.w.form->name());
        // The aim point is the third child here, while on the robot it is the first.
        EXPECT_EQ(b.w.form->transform().child(2).gameObject().name(), "AimPoint");
        bool returns = false;
        for (auto* button : b.w.canvas->getComponentsInChildren<engine::Button>(true)) {
            // One button of this name anywhere under the canvas is enough.
            returns = returns || button->gameObject().name() == "ReturnButton";
        }
        EXPECT_TRUE(returns);
    }
    EXPECT_EQ(gm.dinoplayer->getComponent<game::DinoController>()->attackbtn.size(), 2u);
    EXPECT_EQ(gm.elephantplayer->getComponent<game::TigerController>()->attackbtn.size(), 2u);
    EXPECT_EQ(gm.bullplayer->getComponent<game::BullController>()->attackbtn.size(), 1u);
}

TEST(WalkerForms, TheTigerCanBeBuiltIntoAnyScene) {
    GamePlay g;
    // The tiger is built straight into the empty scene from the data tables, without the level
    // scene or its manager. This shows that buildTiger makes its own camera, canvas and links.
    ASSERT_TRUE(g.world.scenes().loadNow(content::kEmptyScene));
    const content::DataTables data =
        content::DataTables::load(content::DataTables::defaultDirectory());
    const content::WalkerForm tiger = content::buildTiger(g.world.scenes().active(), data);
    expectWalker(tiger, "tiger", {"attack1", "attack2"});
    auto* controller = tiger.form->getComponent<game::TigerController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->attackbtn.size(), 2u);
    EXPECT_TRUE(controller->punchcollider && controller->joystick && controller->particleffect);
}

TEST(WalkerForms, TheElephantsStompButtonWrecksTheVansInReach) {
    GamePlay g;
    g.start({{game::keys::kVehicleIndex, 1}});
    game::GameManager& gm = g.gm();
    GameObject& elephant = *gm.elephantplayer;
    // With the elephant at the origin, the vans stand 10 and 25 units away, one inside the stomp's
    // reach and one outside it.
    elephant.transform().setPosition({0, 0, 0});
    elephant.setActive(true);
    gm.elephantCanvas->setActive(true);
    GameObject* close = g.world.instantiate(content::kParkedVan, {10, 0, 0}, {});
    GameObject* far = g.world.instantiate(content::kParkedVan, {0, 0, 25}, {});
    ASSERT_TRUE(close && far);
    // Two frames run between switching the elephant on and pressing its button.
    g.world.advanceFrames(2);

    engine::Button* stomp = nullptr;
    for (auto* b : gm.elephantCanvas->getComponentsInChildren<engine::Button>(true)) {
        if (b->gameObject().name() == "ElephantAttack_2Button") stomp = b;
    }
    // The button is looked up by name, so renaming it in the canvas stops the test here instead of
    // crashing at the press.
    ASSERT_NE(stomp, nullptr);
    EXPECT_TRUE(stomp->press());
    g.world.advanceSeconds(1.1);
    // The stomp does not hit at the press. The near van still stands after 1.1 s and is gone by
    // 1.3 s, so the blow must land between the two.
    EXPECT_TRUE(close->activeSelf());
    g.world.advanceSeconds(0.2);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_TRUE(far->activeSelf());
    // The far van must be untouched, not merely still standing.
    EXPECT_EQ(far->getComponent<game::DamageManager>()->HP, 100);
}

TEST(WalkerForms, TheRobotsGunsAndRocketHurtAnEnemyAhead) {
    GamePlay g;
    g.start();
    GameObject& robot = *g.gm().robotPlayer;
    const engine::Vec3 at = robot.transform().position();
    // The enemy stands 12 units straight ahead of the robot, turned the same way, so fire along
    // the robot's forward direction meets it.
    GameObject* enemy = g.world.instantiate(
        "EnemyRobotSoldier", at + robot.transform().forward() * 12, robot.transform().rotation());
    ASSERT_NE(enemy, nullptr);
    auto* health = enemy->getComponent<game::EnemyFireGroundedRobot>();
    // The large value keeps the enemy alive through both attacks, so its health can still be read
    // after the guns and again after the rocket.
    health->enemyHealth = 100000;
    g.world.advanceFrames(1);
    enemy->getComponent<game::EnemyRobotShooter>()->isTarget = true;
    g.world.input().setButton("FireMachineGuns", true);
    g.world.advanceSeconds(1);
    g.world.input().setButton("FireMachineGuns", false);
    // The pause after the button is released gives bullets in flight time to land. The loss
    // measured after the rocket is then not owed to late machine gun hits.
    g.world.advanceSeconds(0.5);
    const float afterGuns = health->enemyHealth;
    EXPECT_LT(afterGuns, 100000);
    robot.getComponent<game::RobotGuns>()->FireRocketLauncher();
    g.world.advanceSeconds(1);
    // Compared with the health left after the guns, not with the starting value, so the rocket has
    // to do damage of its own.
    EXPECT_LT(health->enemyHealth, afterGuns);
}

}  // namespace
