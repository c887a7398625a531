/*
 * Puts together the flying forms: a dragon that starts out walking, and two mini dragons that
 * share one builder and differ in name and mesh. Each gets a hidden root, a follow camera, a touch
 * canvas and a fire breath, mostly through small helpers. Height input goes from the canvas to the
 * flight model through events bound by method name. The mini dragons fire through a named virtual
 * button that a weapon trigger watches, while the dragon's buttons call its controller, which
 * holds both its walking and its flying parts. The fire-breath template is registered first, and
 * components are created before the code that points to them.
 */
#include "content/forms/FlyerForms.h"

#include <string>

#include "content/SceneKit.h"
#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/DragonFlightModel.h"
#include "game/forms/DragonFlyController.h"
#include "game/forms/DragonSound.h"
#include "game/forms/HoldButtonRelay.h"
#include "game/forms/MiniDragonControlPanel.h"
#include "game/forms/MiniDragonController.h"
#include "game/forms/TigerController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/RotorSpinner.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/packages/WeaponTrigger.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Lift in these scenes is a few g rather than the model's default, so climbing and
// descending take seconds instead of frames.
constexpr float kUpForceMul = 1;
// Both the dragon's starting engine force and the starting value of its height slider, so the two
// agree before the player touches anything.
constexpr float kDragonEngineForce = 20;
constexpr float kHeightSliderMin = 3;
// Both starting values used for the slider are 20, inside this range; a new one should stay
// between 3 and 60.
constexpr float kHeightSliderMax = 60;
constexpr float kFlightDrag = 1;
// The mini dragons' stick yaw is seven times the dragon's; more angular drag keeps its
// turn rate near the dragon's.
constexpr float kMiniAngularDrag = 15;

// The form's root with the children enemies aim at: 0 "Body", 1 "Parts", 2 "AimPoint".
GameObject& formRoot(engine::Scene& scene, const char* name, const char* mesh, float radius,
                     float height) {
    // Body, Parts and AimPoint must be the first children added, as they are found by index;
    // heads, wings and mouths come later. Their heights follow the capsule: for a height of 2 they
    // stand at 1, 0.5 and 1.2.
    GameObject& o = kit::root(scene, name, {}, false);
    o.setTag("Player");
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(radius);
    capsule.setHeight(height);
    capsule.setCenter({0, height / 2, 0});
    kit::object(o, "Body", {0, height / 2, 0}).setTag("Player");
    kit::object(o, "Parts", {0, height / 4, 0}).setTag("Player");
    kit::object(o, "AimPoint", {0, height * 0.6f, 0}).setTag("Player");
    o.addComponent<engine::MeshRenderer>().mesh = mesh;
    return o;
}

// The head, out in front of the body: a missile that meets it there first only grazes it.
void head(GameObject& form, Vec3 position, float radius) {
    // A child object of its own, so that it can carry the tag "head" while the rest of the form is
    // "Player". On the dragon the sphere covers z 1.8 to 2.8, ahead of a body whose radius is 1.2.
    GameObject& o = kit::object(form, "Head", position);
    o.setTag("head");
    auto& sphere = o.addComponent<engine::SphereCollider>();
    sphere.setRadius(radius);
    sphere.setIsTrigger(true);  // no part of the flight body
}

engine::RotorSpinner& wing(GameObject& form, const char* name, Vec3 position, Vec3 axis) {
    auto& spinner = kit::object(form, name, position).addComponent<engine::RotorSpinner>();
    // Left and right wings are given opposite axes, so the same spin value turns them in mirrored
    // directions.
    spinner.axis = axis;
    return spinner;
}

// Adds the camera parts to an object the caller has already made, which lets the dragon have two
// of them under one camera root. Returns that same object so the call can be used in place.
GameObject& followCamera(GameObject& camera, GameObject& target, float distance, float height) {
    camera.addComponent<engine::Camera>();
    auto& follow = camera.addComponent<game::CameraSmoothFollow>();
    follow.target = &target.transform();
    follow.distance = distance;
    follow.height = height;
    return camera;
}

// Where a flyer's controls sit, from the bottom corners: the stick at the left; at the
// right the height slider along the edge, climb over descend beside it, then fire with
// the dragon's attack above it, and the roar further in.
constexpr Vec2 kStickPlace{150, 150};
// Negative x counts inwards from the right edge, as these are pinned to the bottom right corner.
constexpr Vec2 kSliderPlace{-40, 250};
constexpr Vec2 kClimbPlace{-130, 250};
constexpr Vec2 kDescendPlace{-130, 120};
// Shared by climb and descend. Their places are 130 apart in height, so at this size 34 is left
// between them; above 130 they would overlap.
constexpr float kClimbSize = 96;
constexpr Vec2 kFirePlace{-262, 120};
constexpr float kFireSize = 110;
// Used by both of the dragon's attack buttons, the one for the ground and the one for the air,
// just as its two fire buttons share one place.
constexpr Vec2 kAttackPlace{-262, 250};
constexpr Vec2 kRoarPlace{-410, 70};
constexpr Vec2 kFlyPlace{-125, 200};
constexpr Vec2 kHeightTextPlace{-95, 420};
constexpr Vec2 kPillSize{130, 56};

// A touch button holding the virtual button `buttonName`, whose presses and releases the
// relay reports.
game::HoldButtonRelay& holdButton(GameObject& parent, const char* name, const char* label,
                                  const char* buttonName, Vec2 place, float size) {
    GameObject& o =
        kit::touchButton(parent, name, label, buttonName, {}, {size, size}, 22).gameObject();
    kit::pin(o, kit::kBottomRight, place);
    auto& relay = o.addComponent<game::HoldButtonRelay>();
    // The touch button and the relay get their name from the same parameter, so the relay cannot
    // end up watching a button that this control does not hold. The relay is returned for callers
    // to bind its events; a caller that only needs the virtual button can ignore it.
    relay.buttonName = buttonName;
    return relay;
}

engine::Slider& heightSlider(GameObject& parent, float value) {
    GameObject& o = kit::panel(parent, "HeightSlider", {}, {36, 280});
    kit::pin(o, kit::kBottomRight, kSliderPlace);
    auto& slider = o.addComponent<engine::Slider>();
    slider.setMinValue(kHeightSliderMin);
    slider.setMaxValue(kHeightSliderMax);
    // Set after the range, so that the value is placed within 3 to 60 and not within the slider's
    // defaults. It is set without notice because this is only the starting position; no handler
    // should run while the form is still being built.
    slider.setValueWithoutNotify(value);
    return slider;
}

// Starts out empty; the flight model receives a pointer to it as its InfoText.
engine::Text& heightText(GameObject& canvas) {
    engine::Text& text = kit::text(canvas, "HeightText", "", {}, 22, {170, 34});
    kit::pin(text.gameObject(), kit::kBottomRight, kHeightTextPlace);
    return text;
}

GameObject& stick(GameObject& canvas) {
    return kit::pin(kit::joystick(canvas, "Joystick", {}, 220, 110).gameObject(), kit::kBottomLeft,
                    kStickPlace);
}

// A button at the bottom right, its click calling `operation` on `target`.
GameObject& pill(GameObject& parent, const char* name, const char* label, Vec2 place,
                 engine::Component& target, const char* operation) {
    // The click is tied to the target component at this point, so that component has to exist
    // before the canvas is filled.
    engine::Button& b = kit::button(parent, name, label, {}, target, operation);
    return kit::pin(kit::resize(b, kPillSize).gameObject(), kit::kBottomRight, place);
}

void registerFireBreath(engine::World& world) {
    // Each flyer's builder calls this, so every call after the first finds the template in place
    // and leaves it alone.
    if (world.templates().has(kDragonFireBreath)) return;
    world.templates().add(kDragonFireBreath, [](GameObject& root) {
        root.setTag("FlyingBullet");
        auto& rb = root.addComponent<engine::Rigidbody>();
        // Without gravity the shot keeps a straight line from the mouth.
        rb.setUseGravity(false);
        rb.setMass(0.1f);
        auto& shape = root.addComponent<engine::SphereCollider>();
        shape.setRadius(0.8f);
        // A trigger reports what it overlaps without pushing it, so the breath does not shove its
        // target about.
        shape.setIsTrigger(true);
        root.addComponent<engine::Projectile>();
        root.addComponent<engine::MeshRenderer>().mesh = "fx_fire";
    });
}

// A mouth breathing fire: the launcher of fire-breath shots.
engine::WeaponLauncher& fireBreath(GameObject& form, Vec3 at, int damage, float fireRate) {
    auto& breath = kit::object(form, "Mouth", at).addComponent<engine::WeaponLauncher>();
    breath.projectile = {kDragonFireBreath};
    // With the lifetime below this gives a short reach: 25 units a second for 1.2 seconds is about
    // 30 units.
    breath.speed = 25;
    breath.damage = damage;
    breath.lifetime = 1.2f;
    breath.fireRate = fireRate;
    // A flame at the mouth for as long as the breath is held, so it shows even when the
    // flyer outruns its own shots.
    GameObject& flame = kit::object(breath.gameObject(), "Flame", {}, false);
    flame.transform().setLocalScale(Vec3::one() * 0.6f);
    flame.addComponent<engine::MeshRenderer>().mesh = "fx_fire";
    breath.flash = &flame;
    // Outlasts the gap between two shots, so each shot renews the flame before it goes out: 0.35
    // seconds against a gap of 0.25 on the mini dragons. A value below the fire rate would make it
    // flicker.
    breath.flashSeconds = fireRate + 0.1f;
    return breath;
}

// The name is also the stem for the other two roots: "MiniDragon2" gives "MiniDragon2Camera" and
// "MiniDragon2Canvas", so two mini dragons can stand in one scene without sharing names.
FlyerForm miniDragon(engine::Scene& scene, const DataTables& data, const std::string& name,
                     const char* mesh) {
    registerFireBreath(scene.world());
    GameObject& form = formRoot(scene, name.c_str(), mesh, 1.0f, 1.6f);
    head(form, {0, 1.25f, 1.05f}, 0.3f);
    auto& body = form.addComponent<engine::Rigidbody>();
    body.setMass(50);
    body.setDrag(kFlightDrag);
    body.setAngularDrag(kMiniAngularDrag);
    // With gravity off the body does not fall by itself; changes of height are left to the flight
    // model.
    body.setUseGravity(false);
    // Locks pitch and roll, so physics can turn the body only about its upright axis and a
    // collision cannot tip it over.
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);
    auto& flight = form.addComponent<engine::AudioSource>();
    flight.clip = "dragon_flight_loop";
    flight.loop = true;
    // Both mini dragons use this one controller table, so an edit to it changes the animation of
    // both.
    form.addComponent<engine::Animator>().setController(data.controller("minidragon.json"));
    auto& sounds = form.addComponent<game::DragonSound>();
    sounds.dragonfly = "dragon_wings";
    sounds.dragonroar = "dragon_roar";

    auto& panel = form.addComponent<game::MiniDragonControlPanel>();
    auto& model = form.addComponent<game::MiniDragonController>();
    // The model works through these pointers and does not look for its parts here. The wings stand
    // in as its two rotors, which is how their spin is driven.
    model.HelicopterSound = &flight;
    model.ControlPanel = &panel;
    model.HelicopterModel = &body;
    model.MainRotorController = &wing(form, "LeftWing", {-0.8f, 1.2f, 0}, {0, 0, 1});
    model.SubRotorController = &wing(form, "RightWing", {0.8f, 1.2f, 0}, {0, 0, -1});
    model.upForceMul = kUpForceMul;

    GameObject& camera = kit::root(scene, name + "Camera", {0, 4, -8}, false);
    followCamera(camera, form, 7, 3);

    GameObject& canvas = kit::controlsCanvas(scene, name + "Canvas");
    stick(canvas);
    // One event covers both press and release, so the model hears when climbing starts and also
    // when it stops.
    holdButton(canvas, "ClimbButton", "UP", "Climb", kClimbPlace, kClimbSize)
        .onHeldChanged.bind(model, "UpHeli");
    holdButton(canvas, "DescendButton", "DOWN", "Descend", kDescendPlace, kClimbSize)
        .onHeldChanged.bind(model, "DownHeli");
    heightSlider(canvas, 20).onValueChanged.bind(model, "Adjustheight");
    model.InfoText = &heightText(canvas);
    GameObject& back = kit::switchButton(canvas, "ReturnButton", "robot", "ROBOT").gameObject();

    // Fire breath while the fire button is held.
    auto& breath = fireBreath(form, {0, 1.0f, 1.4f}, 60, 0.25f);
    auto& trigger = form.addComponent<engine::WeaponTrigger>();
    // Must match the name the fire button holds further down. That shared name is the only link
    // between the two, which is why the relay of the fire button has nothing bound to it.
    trigger.buttonName = "FireBreath";
    trigger.launcher = &breath;
    holdButton(canvas, "FireButton", "FIRE", "FireBreath", kFirePlace, kFireSize);
    return {&form, &camera, &canvas, &back, nullptr};
}

}  // namespace

FlyerForm buildMiniDragon(engine::Scene& scene, const DataTables& data) {
    return miniDragon(scene, data, "MiniDragon", "minidragon");
}

FlyerForm buildMiniDragon2(engine::Scene& scene, const DataTables& data) {
    return miniDragon(scene, data, "MiniDragon2", "minidragon2");
}

// Two ways of moving live on one object. The walking components are left enabled and the flight
// model with its panel is switched off, and the dragon controller is given pointers to both sets.
// Whatever starts active here, including the cameras and the fire buttons, has to match the
// walking state.
FlyerForm buildDragon(engine::Scene& scene, const DataTables& data) {
    registerFireBreath(scene.world());
    GameObject& form = formRoot(scene, "Dragon", "dragon", 1.2f, 2.0f);
    head(form, {0, 2.7f, 2.3f}, 0.5f);
    // Gravity, drag and rotation limits are not set here, unlike on the mini dragons, so this body
    // begins with the engine's defaults.
    auto& body = form.addComponent<engine::Rigidbody>();
    body.setMass(200);
    auto& anim = form.addComponent<engine::Animator>();
    anim.setController(data.controller("dragon.json"));

    auto& character = form.addComponent<engine::ThirdPersonCharacter>();
    auto& userControl = form.addComponent<engine::ThirdPersonUserControl>();
    auto& panel = form.addComponent<game::MiniDragonControlPanel>();
    auto& model = form.addComponent<game::DragonFlightModel>();
    // Walking until the fly button is pressed.
    panel.setEnabled(false);
    model.setEnabled(false);
    auto& dragon = form.addComponent<game::DragonFlyController>();

    auto& breath = fireBreath(form, {0, 1.6f, 1.6f}, 100, 0.3f);

    // One source serves both the flight model and the dragon controller, which gets it below as
    // dragonflysource; a change one of them makes to it is heard by the other.
    auto& wings = kit::quietSource(form, "WingSound");
    model.HelicopterSound = &wings;
    model.ControlPanel = &panel;
    model.HelicopterModel = &body;
    model.MainRotorController = &wing(form, "LeftWing", {-1.2f, 1.6f, 0}, {0, 0, 1});
    model.SubRotorController = &wing(form, "RightWing", {1.2f, 1.6f, 0}, {0, 0, -1});
    model.upForceMul = kUpForceMul;
    model._engineForce = kDragonEngineForce;
    // The model and the controller point at each other, so both are created before either is
    // filled in.
    model.dragonfly = &dragon;

    GameObject& camera = kit::root(scene, "DragonCamera", {0, 4, -8}, false);
    // Far enough back that the dragon, 7 m long, leaves room around it.
    GameObject& walkCam = followCamera(kit::object(camera, "WalkCam"), form, 11, 5);
    // Both cameras hang under one root, which is what the form returns, so showing or hiding the
    // form's camera takes a single object. Only the walking one is active at first; the flying one
    // keeps 14 back instead of 11.
    GameObject& flyCam = followCamera(kit::object(camera, "FlyCam", {}, false), form, 14, 5);
    userControl.cameraTransform = &walkCam;

    GameObject& canvas = kit::controlsCanvas(scene, "DragonCanvas");
    stick(canvas);
    // The walking dragon's look trackpad: unseen, in the middle of the screen, clear of the
    // controls.
    GameObject& trackpad = kit::panel(canvas, "Trackpad", {0, 80}, {520, 320});
    // The image stays but is made fully transparent, so the panel keeps its area on the canvas
    // without being drawn.
    trackpad.getComponent<engine::Image>()->color = engine::Color::clear();
    GameObject& flyButton = pill(canvas, "FlyButton", "FLY", kFlyPlace, dragon, "FlyingDragon");
    // Narrows the button from the usual 130 to 110, after pill has already given it the common
    // size.
    kit::resize(*flyButton.getComponent<engine::Button>(), {110, 56});
    kit::shortcut(flyButton, "Jump");

    GameObject& climb =
        holdButton(canvas, "ClimbButton", "UP", "Climb", kClimbPlace, kClimbSize).gameObject();
    // The button's object is kept for the controller's flycontrol set, so its relay is fetched
    // back from it here.
    climb.getComponent<game::HoldButtonRelay>()->onHeldChanged.bind(model, "DragonUp");
    GameObject& descend =
        holdButton(canvas, "DescendButton", "DOWN", "Descend", kDescendPlace, kClimbSize)
            .gameObject();
    descend.getComponent<game::HoldButtonRelay>()->onHeldChanged.bind(model, "DragonDown");
    auto& slider = heightSlider(canvas, kDragonEngineForce);
    slider.onValueChanged.bind(model, "Adjustheight");
    model.InfoText = &heightText(canvas);

    // The fire and attack buttons come in two sets, each under its own parent, so one can replace
    // the other by switching two objects. Their places are the same; what differs is the attack,
    // "GroundAttack" here and "GroundAttack_2" in the air.
    GameObject& groundFire = kit::object(canvas, "GroundFire");
    auto& groundBreath =
        holdButton(groundFire, "FireButton", "FIRE", "FireBreath", kFirePlace, kFireSize);
    // The dragon's fire goes through its controller, which has the launcher as `fire`, and not
    // through a weapon trigger as on the mini dragons.
    groundBreath.onPress.bind(dragon, "pointdownfire");
    groundBreath.onRelease.bind(dragon, "pointup");
    kit::shortcut(pill(groundFire, "AttackButton", "CLAW", kAttackPlace, dragon, "GroundAttack"),
                  "Attack1");

    // Hidden at first because the dragon starts on the ground.
    GameObject& flyFire = kit::object(canvas, "FlyFire", {}, false);
    auto& airBreath =
        holdButton(flyFire, "FireButton", "FIRE", "FireBreath", kFirePlace, kFireSize);
    airBreath.onPress.bind(dragon, "pointdownfire");
    airBreath.onRelease.bind(dragon, "pointup");
    kit::shortcut(pill(flyFire, "AttackButton", "BLAST", kAttackPlace, dragon, "GroundAttack_2"),
                  "Attack1");

    // Its click is the roar of the beasts' attack controller, set below.
    GameObject& roar = kit::panel(canvas, "RoarButton", {}, kPillSize);
    kit::pin(roar, kit::kBottomRight, kRoarPlace);
    roar.getComponent<engine::Image>()->sprite = "panel";
    roar.getComponent<engine::Image>()->color = engine::Color{0.8f, 0.3f, 0.18f, 0.9f};
    kit::text(roar, "Label", "ROAR", {0, 0}, 24, kPillSize);
    GameObject& back = kit::switchButton(canvas, "ReturnButton", "robot", "ROBOT").gameObject();

    // All of the controller's links are set here, once the objects they point to exist.
    dragon.dragonanim = &anim;
    dragon.dragonrigidbody = &body;
    dragon.vinput = &userControl;
    dragon.vcontroller = &character;
    dragon.helicontroller = &model;
    dragon.helicontrolpanel = &panel;
    dragon.flyButton = &flyButton;
    // The controls that belong to flight. The fly button's place falls between climb and descend,
    // so they would crowd one another if shown together.
    dragon.flycontrol = {&climb, &descend, &slider.gameObject()};
    dragon.fire = &breath;
    dragon.groundfire = &groundFire;
    dragon.Flyfire = &flyFire;
    // Steps, roar and wings each have a source of their own, so starting one sound need not cut
    // off another.
    dragon.walksource = &kit::quietSource(form, "WalkSound");
    dragon.walksound = "dragon_step";
    dragon.dragonsource = &kit::quietSource(form, "RoarSound");
    dragon.dragonroar = "dragon_roar";
    dragon.dragonflysource = &wings;
    dragon.dragonfly = "dragon_wings";
    dragon.dragonflycam = &flyCam;
    dragon.dragonwalkcam = &walkCam;
    dragon.trackpad = &trackpad;

    // The roar is the beasts' attack controller's, with only its roar parts set.
    auto& roarer = form.addComponent<game::TigerController>();
    // Reuses the dragon's roar source, so this line has to come after dragonsource is set; before
    // that there would be no source to copy.
    roarer.roaraudiosource = dragon.dragonsource;
    roarer.roarsound = "dragon_roar";
    GameObject& roarEffect = kit::object(form, "RoarEffect", {0, 2.5f, 3}, false);
    roarEffect.addComponent<engine::MeshRenderer>().mesh = "fx_shockwave";
    roarer.roareffect = &roarEffect;
    // The button component is added only now because its click needs the roar component, which did
    // not exist when the panel was laid out.
    roar.addComponent<engine::Button>().onClick.bind(roarer, "DragonRoar");
    kit::shortcut(roar, "Attack2");
    return {&form, &camera, &canvas, &back, &roar};
}

}  // namespace content
