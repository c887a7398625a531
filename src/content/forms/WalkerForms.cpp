/*
 * Assembles the robot and the four beasts out of one set of helpers. A builder first makes the
 * body, whose components the later steps rely on, then hangs aim points, hit volumes, effects and
 * sound sources under it and stores their addresses in the form's controller. The follow camera is
 * tied to the body after that, and last comes a canvas whose buttons name operations on the
 * controller. Form, camera and canvas are three separate roots, handed back together for the form
 * switching. The robot's guns refer to their shots by template name, so those templates are
 * registered apart from the forms.
 */
#include "content/forms/WalkerForms.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "game/forms/BullController.h"
#include "game/forms/CamStats.h"
#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/CharacterAnimation.h"
#include "game/forms/DinoController.h"
#include "game/forms/PlayerEffectControl.h"
#include "game/forms/PunchEffect.h"
#include "game/forms/RobotGuns.h"
#include "game/forms/TigerController.h"
#include "game/progress/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Shared by the four beasts as their footAudio; the robot is given no footstep clips here.
const std::vector<std::string> kFootsteps = {"footstep_right", "footstep_left"};

// The robot's colour for each robot selection.
struct Body {
    // Besides sizing the capsule, this sets how far ahead the tiger's and elephant's punch sits
    // (radius + 1), so a wider body also moves its reach forward.
    float radius;
    // Drives the capsule, the camera's distance and height, and the beasts' aim points together,
    // so changing it shifts all of them.
    float height;
    // Passed unchanged to the rigid body, from 80 for the robot up to 2000 for the elephant.
    float mass;
    float walkSpeed;
};

// What the body is drawn with. The mesh is a name held by bare pointer, and the builders pass
// string literals, which stay valid.
struct Look {
    const char* mesh;
    engine::Color color;
};

// A walking body: a capsule on a dynamic body the character controller turns and moves
// by the virtual axes, relative to the form's camera.
GameObject& walker(engine::Scene& scene, const char* name, const Body& body, const Look& look) {
    // Built inactive at the default position; there is no place to pass in, so whoever shows the
    // form has to put it where it belongs.
    GameObject& o = kit::root(scene, name, {}, false);
    o.setTag("Player");
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(body.radius);
    capsule.setHeight(body.height);
    // Half the height up, so the capsule's lower end meets the object's origin: a height of 2.4
    // gives a centre at 1.2 and a span from 0 to 2.4.
    capsule.setCenter({0, body.height / 2, 0});
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(body.mass);
    auto& character = o.addComponent<engine::ThirdPersonCharacter>();
    character.walkSpeed = body.walkSpeed;
    // followCamera looks this component up and uses it unchecked, so it has to be added before the
    // camera is built.
    o.addComponent<engine::ThirdPersonUserControl>();
    auto& stats = o.addComponent<game::CamStats>();
    // Tall beasts get a camera further up and back, so they stand below the HUD's top line
    // and the way ahead stays in view.
    const float tall = std::max(0.0f, body.height - 2.5f);
    // Up to a height of 2.5 the extra term is zero: the robot, at 2.4, gets a distance of 7.6 and
    // a height of 3.9. The elephant, at 3.2, has 0.7 extra and gets 4 + 4.8 + 2.1 = 10.9 and 1.5 +
    // 3.2 + 2.8 = 7.5.
    stats.distance = 4 + body.height * 1.5f + tall * 3;
    stats.height = 1.5f + body.height + tall * 4;
    auto& model = o.addComponent<engine::MeshRenderer>();
    model.mesh = look.mesh;
    model.color = look.color;
    return o;
}

// Puts the Animator on the form's root with the controller the data tables hold for `file`, then
// adds CharacterAnimation beside it. The Animator is returned because the attack controllers need
// it in their own `anim` field.
engine::Animator& animator(GameObject& form, const DataTables& data, const char* file) {
    auto& anim = form.addComponent<engine::Animator>();
    anim.setController(data.controller(file));
    form.addComponent<game::CharacterAnimation>();
    return anim;
}

// The parts enemies aim at, in the order they look for them.
void beastParts(GameObject& form, float height) {
    // Call this straight after walker, which adds components but no children; any child made
    // earlier would shift the indexes enemies rely on. For the tiger, 2.0 high, the three land at
    // heights 1.0, 0.5 and 1.2.
    kit::object(form, "Body", {0, height / 2, 0}).setTag("Player");
    kit::object(form, "Parts", {0, height / 4, 0}).setTag("Player");
    kit::object(form, "AimPoint", {0, height * 0.6f, 0}).setTag("Player");
}

// A melee hit volume, off until a blow lands.
GameObject& hitVolume(GameObject& form, const char* name, Vec3 at, float radius) {
    GameObject& o = kit::object(form, name, at, false);
    o.setTag("Player");
    auto& volume = o.addComponent<engine::SphereCollider>();
    // A trigger reports overlaps without pushing bodies apart, so the blow does not shove what it
    // touches or the form itself.
    volume.setIsTrigger(true);
    volume.setRadius(radius);
    o.addComponent<game::PunchEffect>();
    // The strike is seen while it can hit: a sweep of light the size of its reach.
    GameObject& swipe = kit::object(o, "Swipe");
    // Being a child of the volume, the sweep appears and vanishes with it. The scale is the radius
    // itself, 2.2 for the robot's kick, so the mesh fits the reach when it is modelled with a
    // radius of 1.
    swipe.transform().setLocalScale(Vec3::one() * radius);
    swipe.addComponent<engine::MeshRenderer>().mesh = "fx_swipe";
    return o;
}

// A hidden child with a mesh and no collider, so it touches nothing by itself; contact is the
// business of the volumes from hitVolume. The controller that receives its address decides when it
// shows.
GameObject& effect(GameObject& form, const char* name, const char* mesh, Vec3 at = {}) {
    GameObject& o = kit::object(form, name, at, false);
    o.addComponent<engine::MeshRenderer>().mesh = mesh;
    return o;
}

// Ties form and camera both ways: the camera follows the form's transform, and the form's user
// control takes its directions from this camera. The form must come from walker, as the control is
// looked up without a null check.
GameObject& followCamera(engine::Scene& scene, const char* name, GameObject& form) {
    GameObject& cam = kit::root(scene, name, {0, 4, -8}, false);
    cam.addComponent<engine::Camera>();
    auto& follow = cam.addComponent<game::CameraSmoothFollow>();
    follow.target = &form.transform();
    form.getComponent<engine::ThirdPersonUserControl>()->cameraTransform = &cam;
    return cam;
}

// Where a walker's controls sit, from the bottom corners: the stick at the left; at the
// right the main button, the jump beside it and a second button above the main one.
constexpr Vec2 kStickPlace{150, 150};
// Measured from the bottom right corner, so a negative x runs left into the screen.
constexpr Vec2 kMainPlace{-115, 115};
constexpr float kMainSize = 150;
constexpr Vec2 kJumpPlace{-270, 70};
// In line with the main button and 150 above it. Half of each size adds up to 75 + 55 = 130, which
// leaves a gap of 20 between the two.
constexpr Vec2 kSecondPlace{-115, 265};
constexpr float kSecondSize = 110;

// The on-screen stick (bottom left) and, when given, a held fire button, under one rig the
// attacks can switch off and on.
GameObject& controlsRig(GameObject& canvas, const char* fireButton = nullptr) {
    // The rig is returned so that a controller can hold it: the tiger, elephant and bull store it
    // as `joystick`, while the robot and the dino leave the result unused.
    GameObject& rig = kit::object(canvas, "Joystick");
    rig.addComponent<engine::ControlsRig>();
    kit::pin(kit::joystick(rig, "Stick", {}, 220, 110).gameObject(), kit::kBottomLeft, kStickPlace);
    // The beasts pass nothing here, which keeps the main place free for their first attack button;
    // giving a beast a fire button would stack the two.
    if (fireButton) {
        kit::pin(
            kit::touchButton(rig, "FireButton", "FIRE", fireButton, {}, {kMainSize, kMainSize}, 28)
                .gameObject(),
            kit::kBottomRight, kMainPlace);
    }
    kit::pin(kit::touchButton(rig, "JumpButton", "JUMP", "Jump", {}, {100, 100}, 22).gameObject(),
             kit::kBottomRight, kJumpPlace);
    return rig;
}

// Makes the hidden root the form's controls hang from. It is separate from the form, so hiding the
// form does not hide its canvas.
GameObject& controlCanvas(engine::Scene& scene, const char* name) {
    GameObject& canvas = kit::canvas(scene, name, 2, false);
    canvas.getComponent<engine::Canvas>()->navigable = false;
    return canvas;
}

// One row of a beast's attack list: the object's name, the text shown and the controller operation
// to run. The operation is a plain string, so the compiler does not notice when it no longer
// matches the controller.
struct Attack {
    const char* name;
    const char* label;
    const char* operation;
};

// A beast's attack buttons, bound to `controller`: the first in the main place answering to
// the key of "Attack1", the second above it answering to "Attack2".
std::vector<engine::Ref<engine::Button>> attackButtons(GameObject& canvas,
                                                       engine::Component& controller,
                                                       std::initializer_list<Attack> attacks) {
    // Keeps the order of `attacks`, and the caller stores the list as the controller's
    // `attackbtn`.
    std::vector<engine::Ref<engine::Button>> out;
    for (const Attack& a : attacks) {
        // True on the first pass alone. A third attack would get the same place and key as the
        // second, so two is the most this layout holds.
        const bool first = out.empty();
        engine::Button& b = kit::roundButton(
            canvas, a.name, a.label, {}, first ? kMainSize : kSecondSize, controller, a.operation);
        kit::pin(b.gameObject(), kit::kBottomRight, first ? kMainPlace : kSecondPlace);
        kit::shortcut(b.gameObject(), first ? "Attack1" : "Attack2");
        out.emplace_back(&b);
    }
    return out;
}

// Each beast builder calls this and the robot's does not, since the robot is the form it leads
// back to. No operation is bound here.
void returnButton(GameObject& canvas) {
    kit::switchButton(canvas, "ReturnButton", "robot", "ROBOT");
}

}  // namespace

WalkerForm buildRobotForm(engine::Scene& scene, const DataTables& data) {
    // The picked robot's colours come from the switch buttons' dressing.
    GameObject& o =
        walker(scene, "RobotPlayer", {0.6f, 2.4f, 80, 4}, {"robot_player", engine::Color::white()});
    // These two and Guns come before the effects and hit volume, which are children as well;
    // creating one of those first would move the fixed child indexes.
    kit::object(o, "AimPoint", {0, 1.6f, 0}).setTag("Player");
    kit::object(o, "Body", {0, 1, 0}).setTag("Player");
    // Clear of the capsule, so shots do not start inside the robot.
    GameObject& guns = kit::object(o, "Guns", {0, 1.4f, 0.8f});
    // Offsets add to those of Guns, so both muzzles sit 0.8 + 0.3 = 1.1 ahead of the robot, 0.45
    // to either side, well past its capsule radius of 0.6.
    GameObject& gunA = kit::object(guns, "MachineGunA", {-0.45f, 0, 0.3f});
    GameObject& gunB = kit::object(guns, "MachineGunB", {0.45f, 0, 0.3f});

    auto& anim = animator(o, data, "robot_player.json");
    auto& powers = o.addComponent<game::PlayerEffectControl>();
    powers.anim = &anim;
    powers.stomp_effect = &effect(o, "StompEffect", "fx_shockwave");
    powers.TornadoEffect = &effect(o, "TornadoEffect", "fx_tornado", {0, 0, 3});
    // Centred on the robot rather than ahead of it, so the kick reaches 2.2 in every direction
    // around the body.
    powers.hurricanekickCollider = &hitVolume(o, "HurricaneKick", {0, 1, 0}, 2.2f);
    powers.stompNewAudio = &kit::quietSource(o, "StompSound", "robot_stomp");
    powers.spin = &kit::quietSource(o, "SpinSound", "robot_spin");
    powers.Attack_tornado = &kit::quietSource(o, "TornadoSound", "robot_tornado");

    auto& weapons = o.addComponent<game::RobotGuns>();
    // The launchers carry template names, so registerWalkerTemplates must have added both before a
    // shot can be made. The rocket launcher sits on Guns itself, between the two machine guns.
    weapons.MachineGunALauncher = &kit::weapon(gunA, kPlayerBullet, 0.12f, 80, 10);
    weapons.MachineGunBLauncher = &kit::weapon(gunB, kPlayerBullet, 0.12f, 80, 10);
    weapons.RocketLauncher = &kit::weapon(guns, kPlayerRocket, 1.0f, 40, 100);

    GameObject& cam = followCamera(scene, "MainCamera", o);
    GameObject& canvas = controlCanvas(scene, "PlayerCanvas");
    // The machine guns answer to a held virtual button, while the rocket button below calls an
    // operation on the weapons component directly.
    controlsRig(canvas, "FireMachineGuns");
    engine::Button& rocket =
        kit::button(canvas, "RocketButton", "ROCKET", {}, weapons, "FireRocketLauncher");
    kit::pin(kit::resize(rocket, {150, 56}).gameObject(), kit::kBottomRight, {-115, 250});
    kit::shortcut(rocket.gameObject(), "FireMissile");
    // The powers in a row at the bottom, between the stick and the buttons.
    GameObject& powersPanel = kit::object(canvas, "Powers");
    // Each row gives object name, label, operation, horizontal place and key. Places 150 apart
    // with buttons 140 wide leave gaps of 10.
    for (auto [name, label, op, x, key] :
         {std::tuple{"StompButton", "STOMP", "StompAnim", -150.0f, "Power1"},
          std::tuple{"SpinButton", "SPIN", "SpinAnim", 0.0f, "Power2"},
          std::tuple{"TornadoButton", "TORNADO", "Attack_Tornado", 150.0f, "Power3"}}) {
        engine::Button& b = kit::button(powersPanel, name, label, {}, powers, op);
        kit::pin(kit::resize(b, {140, 56}).gameObject(), kit::kBottom, {x, 52});
        // Relies on the button having a child called "Label" with a Text on it; neither lookup is
        // checked.
        b.transform().find("Label")->gameObject().getComponent<engine::Text>()->fontSize = 22;
        kit::shortcut(b.gameObject(), key);
        powers.powersbtn.emplace_back(&b.gameObject());
    }
    return {&o, &cam, &canvas};
}

namespace {

// What the tiger and the elephant share: the tiger's controller with its punch volume,
// effects and sounds, and a canvas with attack buttons bound to `attacks`.
WalkerForm tigerLike(engine::Scene& scene, const DataTables& data, const char* name,
                     const Body& body, const Look& look, const char* animFile,
                     const char* cameraName, const char* canvasName,
                     std::initializer_list<Attack> attacks, const char* punchSound,
                     const char* roarSound, const char* particleMesh) {
    GameObject& o = walker(scene, name, body, look);
    // First thing after the body, before the hit volume and effects add children of their own.
    beastParts(o, body.height);
    auto& anim = animator(o, data, animFile);
    auto& tiger = o.addComponent<game::TigerController>();
    tiger.anim = &anim;
    tiger.myAudio = &kit::quietSource(o, "FootSteps");
    tiger.footAudio = kFootsteps;
    // Follows the body's size: the tiger's centre is 1.8 ahead and the volume spans 0.6 to 3.0,
    // starting inside its 0.8 radius so no gap is left in front of the chest. The elephant's spans
    // 1.2 to 3.6.
    tiger.punchcollider =
        &hitVolume(o, "PunchCollider", {0, body.height * 0.5f, body.radius + 1}, 1.2f);
    tiger.attackeffect = &effect(o, "AttackEffect", "fx_blast", {0, 1, body.radius + 1});
    tiger.particleffect = &effect(o, "ParticleEffect", particleMesh);
    // This source and the roar's are made without a clip; the controller gets the clip names
    // separately, just below.
    tiger.punchattack = &kit::quietSource(o, "AttackSound");
    tiger.roaraudiosource = &kit::quietSource(o, "RoarSound");
    tiger.punchattacksound = punchSound;
    tiger.roarsound = roarSound;

    GameObject& cam = followCamera(scene, cameraName, o);
    GameObject& canvas = controlCanvas(scene, canvasName);
    // Held by the controller so that an attack can switch the stick and jump button off and on.
    tiger.joystick = &controlsRig(canvas);
    tiger.attackbtn = attackButtons(canvas, tiger, attacks);
    returnButton(canvas);
    return {&o, &cam, &canvas};
}

}  // namespace

WalkerForm buildTiger(engine::Scene& scene, const DataTables& data) {
    return tigerLike(
        scene, data, "Tiger", {0.8f, 2.0f, 220, 5}, {"tiger", engine::Color::white()}, "tiger.json",
        "TigerCamera", "TigerCanvas",
        {{"Attack_1Button", "CLAW", "Attack_1"}, {"Attack_2_roarButton", "ROAR", "Attack_2_roar"}},
        "tiger_swipe", "tiger_roar", "fx_aura");
}

// Runs on the tiger's controller, but its buttons call the Elephant operations there, so a change
// to that controller affects both beasts.
WalkerForm buildElephant(engine::Scene& scene, const DataTables& data) {
    return tigerLike(scene, data, "Elephant", {1.4f, 3.2f, 2000, 3.5f},
                     {"elephant", engine::Color::white()}, "elephant.json", "ElephantCamera",
                     "ElephantCanvas",
                     {{"ElephantAttack_1Button", "TRUNK", "ElephantAttack_1"},
                      {"ElephantAttack_2Button", "STOMP", "ElephantAttack_2"}},
                     "elephant_punch", "elephant_trumpet", "fx_shockwave");
}

WalkerForm buildDino(engine::Scene& scene, const DataTables& data) {
    const Body body{1.2f, 3.0f, 1500, 4};
    GameObject& o = walker(scene, "Dino", body, {"dino", engine::Color::white()});
    beastParts(o, body.height);
    auto& anim = animator(o, data, "dino.json");
    auto& dino = o.addComponent<game::DinoController>();
    dino.anim = &anim;
    dino.myAudio = &kit::quietSource(o, "FootSteps");
    dino.footAudio = kFootsteps;
    // Reaches from 0.8 to 4.0 ahead, while the second volume is smaller and higher, from 1.0 to
    // 3.0 ahead and centred at 2.4 up.
    dino.attack1 = &hitVolume(o, "Attack1", {0, 1.5f, 2.4f}, 1.6f);
    dino.attack2 = &hitVolume(o, "Attack2", {0, 2.4f, 2.0f}, 1.0f);
    dino.biteaudiosource = &kit::quietSource(o, "BiteSound");
    dino.bitesound = "dino_bite";

    GameObject& cam = followCamera(scene, "DinoCamera", o);
    GameObject& canvas = controlCanvas(scene, "DinoCanvas");
    controlsRig(canvas);
    dino.attackbtn = attackButtons(
        canvas, dino,
        {{"TailButton", "TAIL", "Attack_1"}, {"BiteButton", "BITE", "Attack_2_roar"}});
    returnButton(canvas);
    return {&o, &cam, &canvas};
}

WalkerForm buildBull(engine::Scene& scene, const DataTables& data) {
    const Body body{1.0f, 2.2f, 900, 5};
    GameObject& o = walker(scene, "Bull", body, {"bull", engine::Color::white()});
    beastParts(o, body.height);
    auto& anim = animator(o, data, "bull.json");
    auto& bull = o.addComponent<game::BullController>();
    bull.anim = &anim;
    bull.myAudio = &kit::quietSource(o, "FootSteps");
    bull.footAudio = kFootsteps;
    bull.punchcollider = &hitVolume(o, "PunchCollider", {0, 1.2f, 1.8f}, 1.3f);
    bull.attackeffect = &effect(o, "AttackEffect", "fx_wind", {0, 0.5f, 0});
    bull.punchattack = &kit::quietSource(o, "AttackSound");
    bull.punchattacksound = "bull_charge";

    GameObject& cam = followCamera(scene, "BullCamera", o);
    GameObject& canvas = controlCanvas(scene, "BullCanvas");
    bull.joystick = &controlsRig(canvas);
    bull.attackbtn = attackButtons(canvas, bull, {{"ChargeButton", "CHARGE", "Attack_1"}});
    returnButton(canvas);
    return {&o, &cam, &canvas};
}

void registerWalkerTemplates(engine::World& world) {
    // Solid, so flying through an enemy's sight range is not a hit.
    auto shot = [](const char* mesh, float radius) {
        // Captures by value because the builder runs long after `shot` has returned; the mesh
        // pointer stays good as the callers pass literals.
        return [mesh, radius](GameObject& root) {
            root.setTag("FlyingBullet");
            auto& rb = root.addComponent<engine::Rigidbody>();
            // Without gravity the shot keeps a straight line instead of dropping on its way.
            rb.setUseGravity(false);
            rb.setMass(0.1f);
            auto& shape = root.addComponent<engine::SphereCollider>();
            shape.setRadius(radius);
            root.addComponent<engine::MeshRenderer>().mesh = mesh;
            kit::impactSparks(root, "Player");
        };
    };
    world.templates().add(kPlayerBullet, shot("bullet", 0.15f));
    // Holds its own copy of the plain shot builder, runs it first and then adds the trail to the
    // finished root.
    world.templates().add(kPlayerRocket, [rocket = shot("rocket", 0.3f)](GameObject& root) {
        rocket(root);
        kit::trail(root);
    });
}

}  // namespace content
