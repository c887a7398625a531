/*
 * Builds the helicopter, the jet and the tank, each as a hidden form with a follow camera and a
 * touch canvas, and registers the shots they fire. All three start from one root builder that
 * fixes the order of the first children, and later steps fetch the model and the turret by index.
 * The two flyers share one flight set-up with different numbers, while the tank gets a tank drive
 * and a turret that carries its guns. Weapons name their shot by template, and those templates are
 * added to the world's library by a separate call that can be repeated.
 */
#include "content/forms/MachineForms.h"

#include <string>

#include "content/SceneKit.h"
#include "game/forms/CamStats.h"
#include "game/forms/CameraSmoothFollow.h"
#include "game/forms/HeliController.h"
#include "game/forms/HeliPropeller.h"
#include "game/forms/HeliSounds.h"
#include "game/forms/JetFunctions.h"
#include "game/forms/TankBattleFunctions.h"
#include "game/forms/TankTracksRotator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/TankDrive.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Together with the speed this sets how far a shot can go: a helicopter missile at 45 covers 180
// units, a jet bullet at 90 covers 360.
constexpr float kShotLifetime = 4;

// Returns the renderer so that the caller can go on to set a colour or texture.
engine::MeshRenderer& look(GameObject& o, const char* mesh) {
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    return r;
}

// A form root tagged "Player" with its hull: child 0 is the form's pivot, child 1 its
// model, child 2 the point enemies aim at. A flyer's origin is the middle of its hull, so
// its ground probe starts above the ground; a ground vehicle's is under its hull.
GameObject& formRoot(engine::Scene& scene, const char* name, const char* pivot, Vec3 at, Vec3 hull,
                     float mass, bool flyer) {
    GameObject& o = kit::root(scene, name, at, false);
    o.setTag("Player");
    // For the tank, whose hull is 1.8 high, this is 0.9 above the origin, which puts the bottom of
    // the box at the origin. For a flyer the box is centred on the origin.
    const Vec3 middle{0, flyer ? 0 : hull.y / 2, 0};
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(hull);
    box.setCenter(middle);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(mass);
    // These three must stay the first children, in this order: model() takes index 1, the tank
    // takes its turret from index 0, and enemies aim at index 2.
    kit::object(o, pivot);
    kit::object(o, "Model", middle);
    kit::object(o, "AimPoint", middle).setTag("Player");
    return o;
}

// Valid only for a form made by formRoot, as it trusts the position of the child and not its name.
GameObject& model(GameObject& form) {
    return form.transform().child(1).gameObject();
}

engine::WeaponController& weapon(GameObject& parent, const char* name, Vec3 at,
                                 const char* projectile, float fireRate, float speed, int damage) {
    GameObject& o = kit::object(parent, name, at);
    engine::WeaponController& controller = kit::weapon(o, projectile, fireRate, speed, damage);
    // The lifetime belongs to the launcher, not to the weapon controller, and is the one setting
    // kit::weapon is not given. It relies on the controller having a current launcher as soon as
    // it is made.
    controller.currentLauncher()->lifetime = kShotLifetime;
    return controller;
}

// Distance, height and damping are stored on the form, in its CamStats, and the camera itself is
// given only its target. To tune a view, change the numbers on the form's side.
GameObject& followCamera(engine::Scene& scene, const char* name, GameObject& form, float distance,
                         float height) {
    auto& stats = form.addComponent<game::CamStats>();
    stats.distance = distance;
    stats.height = height;
    stats.heightDamping = 4;
    stats.rotationDamping = 3;
    GameObject& cam =
        kit::root(scene, name, form.transform().position() + Vec3{0, height, -distance}, false);
    auto& follow = cam.addComponent<game::CameraSmoothFollow>();
    follow.target = &form.transform();
    cam.addComponent<engine::Camera>().fieldOfView = 60;
    return cam;
}

void engineSound(GameObject& form, const char* clip) {
    GameObject& sound = kit::sound(form, "EngineSound", clip, true);
    sound.getComponent<engine::AudioSource>()->loop = true;
    // Goes on the sound's own object, next to the source. The tank does not use this helper and
    // has a looping engine sound without this component.
    sound.addComponent<game::HeliSounds>();
}

// The hub carries the spinner and the blades are a child of it, so the stretching of the box into
// a blade leaves the hub's own scale alone. The size picks the shape: the main rotor is a flat bar
// 7 long, the tail rotor an upright one of 1.4.
void rotor(GameObject& parent, const char* name, Vec3 at, game::HeliPropeller::Type type,
           Vec3 bladeSize) {
    GameObject& hub = kit::object(parent, name, at);
    auto& spin = hub.addComponent<game::HeliPropeller>();
    spin.RotorType = type;
    GameObject& blades = kit::object(hub, "Blades");
    blades.transform().setLocalScale(bladeSize);
    look(blades, "box").color = {0.15f, 0.15f, 0.15f, 1};
    spin.HeliBlades = &blades;
}

// The flight model both flyers share; the numbers make the difference.
game::HeliController& flight(GameObject& form, float maxSpeed, float moveSpeed,
                             float rotationSpeed) {
    // Dereferenced without a check, so the form has to have its rigid body already, as formRoot
    // gives it.
    auto& rb = *form.getComponent<engine::Rigidbody>();
    rb.setDrag(1);
    rb.setAngularDrag(2);
    auto& heli = form.addComponent<game::HeliController>();
    // The controller is handed the model child and not the root, which holds the collider and the
    // rigid body.
    heli.copterBody = &model(form).transform();
    heli.MaxSpeed = maxSpeed;
    heli.moveSpeed = moveSpeed;
    heli.RotationSpeed = rotationSpeed;
    heli.MaxHeight = 60;
    heli.MaxEngineForce = 1200;
    // Measured from the middle of the hull, so it must be more than half the hull's height to get
    // past the underside: 0.9 for the helicopter and 0.8 for the jet, leaving 0.6 and 0.7 below.
    heli.rayDistanceDown = 1.5f;
    return heli;
}

// The parts common to missile, bullet and rocket; only mesh and radius vary. No gravity means a
// level shot stays level, and the trigger shape lets it register a hit without a physical push.
void shot(GameObject& root, const char* mesh, float radius) {
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(1);
    auto& shape = root.addComponent<engine::SphereCollider>();
    shape.setRadius(radius);
    shape.setIsTrigger(true);
    root.addComponent<engine::Projectile>();
    look(root, mesh);
    kit::impactSparks(root, "Player");
}

// The flying machines steer with a stick at each bottom corner: direction at the left,
// height and sideways at the right. Their guns sit above the right stick.
constexpr engine::Vec2 kOverStickPlace{-150, 340};

// Each stick feeds two named axes, and the names differ between the sticks so that their input
// does not mix. The tank has the left stick only, with the same axis names.
void twoSticks(GameObject& canvas) {
    kit::pin(kit::joystick(canvas, "Joystick", {}, 220, 100, "Horizontal", "Vertical").gameObject(),
             kit::kBottomLeft, {150, 150});
    kit::pin(
        kit::joystick(canvas, "HeightStick", {}, 220, 100, "Up/Down Side", "Up/Down").gameObject(),
        kit::kBottomRight, {-150, 150});
}

}  // namespace

MachineForm buildHelicopter(engine::Scene& scene, Vec3 at) {
    GameObject& heli = formRoot(scene, "Helicopter", "HeliPivot", at, {2.4f, 1.8f, 5}, 60, true);
    look(model(heli), "heli");
    rotor(model(heli), "MainRotor", {0, 1.1f, 0}, game::HeliPropeller::Type::MainRotor,
          {7, 0.05f, 0.3f});
    rotor(model(heli), "TailRotor", {0.3f, 0.4f, -4}, game::HeliPropeller::Type::TailRotor,
          {0.05f, 1.4f, 0.2f});
    // Two separate points: this one is part of the model and is given to the flight controller as
    // its spawn point, while the launcher below hangs on the root, a little higher.
    GameObject& muzzle = kit::object(model(heli), "MissileSpawn", {0, -0.3f, 3});
    auto& pod = weapon(heli, "MissileLauncher", {0, 0.6f, 3}, kMachineMissile, 0, 45, 200);
    engineSound(heli, "heli_engine");

    auto& fly = flight(heli, 25, 600, 1.5f);
    fly.bulletSpawnPoint = &muzzle.transform();
    fly.missile = {kMachineMissile};
    // Takes the launcher inside the weapon, whereas the jet and the tank hand over the weapon
    // controller itself.
    fly.missileLauncher = pod.currentLauncher();

    // The camera is made inside this list, and making it also adds CamStats to the helicopter, so
    // followCamera should run once per form.
    MachineForm out{&heli, &followCamera(scene, "HelicopterCamera", heli, 12, 5),
                    &kit::controlsCanvas(scene, "HelicopterCanvas")};
    twoSticks(*out.canvas);
    // No click is bound here: the button only holds the virtual button "FireMissile".
    kit::pin(
        kit::touchButton(*out.canvas, "MissileButton", "MISSILE", "FireMissile", {}, {120, 120}, 22)
            .gameObject(),
        kit::kBottomRight, kOverStickPlace);
    return out;
}

MachineForm buildJet(engine::Scene& scene, Vec3 at) {
    GameObject& jet = formRoot(scene, "Jet", "HeliPivot", at, {6, 1.6f, 7}, 60, true);
    look(model(jet), "jet");
    GameObject& flame = kit::object(model(jet), "Afterburner", {0, 0, -3.8f});
    look(flame, "fx_trail");
    engineSound(jet, "jet_engine");
    auto& guns = jet.addComponent<game::JetFunctions>();
    // The two guns mirror each other at x -1.2 and 1.2 and are otherwise alike, so a change to one
    // belongs in the other too.
    guns.MachineGunALauncher =
        &weapon(jet, "MachineGunA", {-1.2f, 0.6f, 3.6f}, kMachineBullet, 0.1f, 90, 10);
    guns.MachineGunBLauncher =
        &weapon(jet, "MachineGunB", {1.2f, 0.6f, 3.6f}, kMachineBullet, 0.1f, 90, 10);
    guns.RocketLauncher =
        &weapon(jet, "JetRockets", {0, 0.3f, 3.8f}, kMachineRocket, 0.5f, 50, 150);

    // Against the helicopter's 25, 600 and 1.5, the jet has a higher top speed and twice the move
    // speed but turns more slowly.
    flight(jet, 45, 1200, 1.2f);

    MachineForm out{&jet, &followCamera(scene, "JetCamera", jet, 14, 5),
                    &kit::controlsCanvas(scene, "JetCanvas")};
    twoSticks(*out.canvas);
    kit::pin(
        kit::touchButton(*out.canvas, "FireButton", "FIRE", "FireMachineGuns", {}, {120, 120}, 24)
            .gameObject(),
        kit::kBottomRight, kOverStickPlace);
    // Unlike the fire button, which holds a virtual button, this one calls FireRocket on the jet's
    // guns when clicked.
    engine::Button& rocket =
        kit::button(*out.canvas, "RocketButton", "ROCKET", {}, guns, "FireRocket");
    kit::pin(kit::resize(rocket, {130, 56}).gameObject(), kit::kBottomRight, {-330, 340});
    // The same input name that the helicopter's missile button holds, and the tank's rocket button
    // uses it too.
    kit::shortcut(rocket.gameObject(), "FireMissile");
    return out;
}

MachineForm buildTank(engine::Scene& scene, Vec3 at) {
    GameObject& tank = formRoot(scene, "Tank", "Turret", at, {3.4f, 1.8f, 5.6f}, 1500, false);
    auto& rb = *tank.getComponent<engine::Rigidbody>();
    // Heavier damping than the flyers' 1 and 2, so the tank loses speed and stops turning sooner
    // once nothing drives it.
    rb.setDrag(1.5f);
    rb.setAngularDrag(5);
    // Leaves only the turn about the upright axis, so slopes and hits cannot tip the tank over.
    rb.setConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                      engine::RigidbodyConstraints::FreezeRotationZ);
    look(model(tank), "tank");
    GameObject& tracks = kit::object(model(tank), "Tracks", {0, -0.5f, 0});
    // Matches the hull's width and length. The model sits at 0.9, so the box is centred at 0.4,
    // and with a height of 0.8 it reaches from the ground line up to 0.8.
    tracks.transform().setLocalScale({3.4f, 0.8f, 5.6f});
    auto& trackLook = look(tracks, "box");
    trackLook.texture = "tracks";
    trackLook.color = {0.2f, 0.2f, 0.2f, 1};
    engine::Transform& turret = tank.transform().child(0);
    // Lifts the turret to just above the top of the hull, which is at 1.8. The guns added below
    // are its children, so they move and turn with it.
    turret.setLocalPosition({0, 1.9f, 0});

    tank.addComponent<engine::TankDrive>();
    auto& treads = tank.addComponent<game::TankTracksRotator>();
    // Points at the tracks' own renderer, so the rotator's work on it does not touch the look of
    // the tank's model.
    treads.TankTracks = &trackLook;
    auto& sound = kit::sound(tank, "EngineSound", "tank_engine", true);
    sound.getComponent<engine::AudioSource>()->loop = true;

    auto& guns = tank.addComponent<game::TankBattleFunctions>();
    guns.GunALauncher =
        &weapon(turret.gameObject(), "CannonA", {-0.4f, 0, 3.2f}, kMachineBullet, 0.15f, 80, 15);
    guns.GunBLauncher =
        &weapon(turret.gameObject(), "CannonB", {0.4f, 0, 3.2f}, kMachineBullet, 0.15f, 80, 15);
    // The slowest and strongest of the tank's weapons: 250 damage a shot against 15 for a cannon,
    // with 0.8 between shots instead of 0.15.
    guns.RocketLauncher =
        &weapon(turret.gameObject(), "TankRockets", {0, 0.3f, 3.4f}, kMachineRocket, 0.8f, 45, 250);

    MachineForm out{&tank, &followCamera(scene, "TankCamera", tank, 10, 4),
                    &kit::controlsCanvas(scene, "TankCanvas")};
    kit::pin(
        kit::joystick(*out.canvas, "Joystick", {}, 220, 100, "Horizontal", "Vertical").gameObject(),
        kit::kBottomLeft, {150, 150});
    // With no second stick, the corner is free for a larger fire button. It holds the same virtual
    // button as the jet's.
    kit::pin(
        kit::touchButton(*out.canvas, "FireButton", "FIRE", "FireMachineGuns", {}, {150, 150}, 24)
            .gameObject(),
        kit::kBottomRight, {-115, 115});
    engine::Button& rocket =
        kit::button(*out.canvas, "RocketButton", "ROCKET", {}, guns, "TankRocketLauncher");
    kit::pin(kit::resize(rocket, {150, 56}).gameObject(), kit::kBottomRight, {-115, 250});
    kit::shortcut(rocket.gameObject(), "FireMissile");
    return out;
}

void registerMachineTemplates(engine::World& world) {
    engine::Templates& library = world.templates();
    // The missile stands for all three templates: if it is there, the other two are taken to be
    // there as well. A template added to this function must therefore go in together with it,
    // never in a separate call.
    if (library.has(kMachineMissile)) return;
    library.add(kMachineMissile, [](GameObject& root) {
        shot(root, "missile", 0.4f);
        kit::trail(root);
    });
    // Bullets get no trail, unlike the missile and the rocket, and have the smallest hit radius of
    // the three.
    library.add(kMachineBullet, [](GameObject& root) { shot(root, "bullet", 0.15f); });
    library.add(kMachineRocket, [](GameObject& root) {
        shot(root, "rocket", 0.3f);
        kit::trail(root);
    });
}

}  // namespace content
