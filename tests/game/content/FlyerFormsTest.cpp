// The flyer forms as the level scene holds them: what enemies aim at, the bodies, models,
// cameras and control canvases, and the wiring of their controllers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/DragonFlightModel.h"
#include "game/forms/DragonFlyController.h"
#include "game/forms/MiniDragonController.h"
#include "game/session/GamePlayFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ControlsRig.h"

namespace {

using engine::GameObject;

// Gathers the function names from the events on each clip of the animator's controller, so the
// tests below can tell whether a form's animation calls a given operation. The set merges repeated
// names, so a caller learns that a name occurs, not on which clip or how often. The controller is
// dereferenced unchecked: the animator passed in must have one.
std::set<std::string> eventNames(const engine::Animator& anim) {
    std::set<std::string> out;
    for (const auto& clip : anim.controller()->clips) {
        for (const auto& e : clip.events) out.insert(e.function);
    }
    return out;
}

// The three forms follow one layout, so a table drives the same checks for each. The camera and
// canvas names are derived from the form's own: "MiniDragon" must come with "MiniDragonCamera" and
// "MiniDragonCanvas".
TEST(FlyerForms, EachFormHasItsAimChildrenBodyModelCameraAndCanvas) {
    gameplay_test::GamePlay g;
    g.load();
    game::GameManager& gm = g.gm();
    struct Case {
        GameObject* form;
        GameObject* camera;
        GameObject* canvas;
        const char* name;
        const char* mesh;
    };
    const std::vector<Case> cases = {
        {gm.dragonplayer.get(), gm.dragonCamera.get(), gm.dragon_canvas.get(), "Dragon", "dragon"},
        {gm.miniDragonplayer.get(), gm.minidragonCamera.get(), gm.minidragoncanvas.get(),
         "MiniDragon", "minidragon"},
        {gm.miniDragon2player.get(), gm.minidragon2Camera.get(), gm.minidragon2Canvas.get(),
         "MiniDragon2", "minidragon2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal, because the lines after it dereference the form. It ends the whole test, so the
        // later forms are not checked in that run.
        ASSERT_NE(c.form, nullptr);
        EXPECT_EQ(c.form->name(), c.name);
        EXPECT_FALSE(c.form->activeSelf());
        EXPECT_TRUE(c.form->compareTag("Player"));
        const char* children[] = {"Body", "Parts", "AimPoint"};
        // The children are fetched by index, so their order is part of the contract: Body at 0,
        // Parts at 1, AimPoint at 2. A child inserted before AimPoint fails here even if the names
        // are all present.
        for (int i = 0; i < 3; ++i) {
            const GameObject& child = c.form->transform().child(i).gameObject();
            EXPECT_EQ(child.name(), children[i]);
            EXPECT_TRUE(child.compareTag("Player"));
        }
        EXPECT_EQ(c.form->getComponent<engine::MeshRenderer>()->mesh, c.mesh);
        ASSERT_NE(c.form->getComponent<engine::CapsuleCollider>(), nullptr);
        ASSERT_NE(c.form->getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_FALSE(c.form->getComponent<engine::Rigidbody>()->isKinematic());

        EXPECT_EQ(c.camera->name(), std::string(c.name) + "Camera");
        EXPECT_FALSE(c.camera->activeSelf());
        // The argument includes inactive objects in the search. The camera object has just been
        // checked to be inactive, so the search has to look at hidden objects too.
        const auto cameras = c.camera->getComponentsInChildren<engine::Camera>(true);
        EXPECT_FALSE(cameras.empty());
        // A camera rig without a follower passes; a follower that is present must track this form
        // and not one of the other two.
        for (auto* follow : c.camera->getComponentsInChildren<game::CameraSmoothFollow>(true)) {
            EXPECT_EQ(follow->target.get(), &c.form->transform());
        }

        EXPECT_EQ(c.canvas->name(), std::string(c.name) + "Canvas");
        EXPECT_FALSE(c.canvas->activeSelf());
        EXPECT_NE(c.canvas->getComponent<engine::ControlsRig>(), nullptr);
        for (const char* part : {"ReturnButton", "Joystick", "ClimbButton", "DescendButton"}) {
            EXPECT_NE(c.canvas->transform().find(part), nullptr) << part;
        }
    }
    // The loop covers the controls the three canvases share; the roar button is asked of the
    // dragon's canvas alone.
    EXPECT_NE(gm.dragon_canvas->transform().find("RoarButton"), nullptr);
}

TEST(FlyerForms, ControllersAreWiredToTheirBodiesPanelsAndSceneParts) {
    gameplay_test::GamePlay g;
    g.load();
    game::GameManager& gm = g.gm();
    for (GameObject* form : {gm.miniDragonplayer.get(), gm.miniDragon2player.get()}) {
        SCOPED_TRACE(form->name());
        auto* model = form->getComponent<game::MiniDragonController>();
        ASSERT_NE(model, nullptr);
        // Comparing with the form's own body, and not just with null, catches a controller wired
        // to the other mini dragon's body.
        EXPECT_EQ(model->HelicopterModel.get(), form->getComponent<engine::Rigidbody>());
        EXPECT_NE(model->ControlPanel.get(), nullptr);
        EXPECT_NE(model->HelicopterSound.get(), nullptr);
        EXPECT_NE(model->MainRotorController.get(), nullptr);
        EXPECT_NE(model->SubRotorController.get(), nullptr);
        EXPECT_TRUE(eventNames(*form->getComponent<engine::Animator>()).count("DragonFly"));
    }

    GameObject& dragon = *gm.dragonplayer;
    auto& f = *dragon.getComponent<game::DragonFlyController>();
    auto& model = *dragon.getComponent<game::DragonFlightModel>();
    // The fly controller and the flight model refer to each other and must share one body and one
    // panel; otherwise one of them would work on an object the other does not know.
    EXPECT_EQ(f.helicontroller.get(), &model);
    EXPECT_EQ(model.dragonfly.get(), &f);
    EXPECT_EQ(model.HelicopterModel.get(), f.dragonrigidbody.get());
    EXPECT_EQ(model.ControlPanel.get(), f.helicontrolpanel.get());
    EXPECT_GT(model._engineForce, 0) << "the scene value the dragon flies with";
    for (const engine::Ref<GameObject>* part : {&f.flyButton, &f.groundfire, &f.Flyfire,
                                                &f.dragonflycam, &f.dragonwalkcam, &f.trackpad}) {
        EXPECT_NE(part->get(), nullptr);
    }
    EXPECT_EQ(f.flycontrol.size(), 3u);
    EXPECT_NE(f.fire.get(), nullptr);
    EXPECT_NE(f.vinput.get(), nullptr);
    EXPECT_NE(f.vcontroller.get(), nullptr);
    for (const engine::Ref<engine::AudioSource>* s :
         {&f.walksource, &f.dragonsource, &f.dragonflysource}) {
        EXPECT_NE(s->get(), nullptr);
    }

    const engine::Animator& anim = *f.dragonanim;
    // Three layers make the indices 0 to 2 valid. The dragon's attack buttons raise layers 1 and
    // 2, so removing a layer would break them.
    EXPECT_EQ(anim.layerCount(), 3);
    for (const char* p : {"Fly", "fire", "flyfire"}) {
        EXPECT_NE(anim.controller()->findParameter(p), nullptr) << p;
    }
    const std::set<std::string> events = eventNames(anim);
    EXPECT_TRUE(events.count("DragonWalk"));
    EXPECT_TRUE(events.count("DragonFly"));
}

}  // namespace
