/*
 * Builds scene objects from code: a helper makes a named object, adds its components with starting
 * values, and returns a reference the caller can go on adjusting. Children come from object() and
 * top-level objects from root(). UI helpers then give the new object its rectangle through
 * place(), and pin() can move that rectangle to another anchor afterwards. Larger pieces such as
 * buttons, sticks and weapons are put together from the smaller ones and wired by pointer. Lookups
 * of objects laid out elsewhere throw DataError when they fail, so callers need no null checks.
 */
#include "content/SceneKit.h"

#include "content/DataTables.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/packages/ImpactEffect.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenefile/ScenePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::kit {

using engine::GameObject;
using engine::Vec2;

// The position is local to the parent. The active state is set before the caller adds any
// component, so what is added to a hidden object arrives while that object is already off.
GameObject& object(GameObject& parent, std::string name, engine::Vec3 position, bool active) {
    GameObject& o = parent.world().createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(position);
    o.setActive(active);
    return o;
}

// The search runs from the scene itself, with no starting object. On failure its own reason goes
// into the exception in brackets, after the scene's name and the path.
GameObject& find(engine::Scene& scene, std::string_view path) {
    std::string error;
    GameObject* found = engine::findScenePath(scene, path, nullptr, &error);
    if (!found) {
        throw DataError("scene '" + scene.name() + "' has no object '" + std::string(path) + "' (" +
                        error + ")");
    }
    return *found;
}

// Kept out of line so that the find<T>() template in the header can throw DataError without the
// header including DataTables.h.
void missingComponent(std::string_view path, std::string_view typeName) {
    throw DataError("'" + std::string(path) + "' has no " + std::string(typeName));
}

// There is no parent here, so the local position is also the world position.
GameObject& root(engine::Scene& scene, std::string name, engine::Vec3 position, bool active) {
    GameObject& o = scene.createObject(std::move(name));
    o.transform().setLocalPosition(position);
    o.setActive(active);
    return o;
}

GameObject& canvas(engine::Scene& scene, std::string name, int sortingOrder, bool active) {
    GameObject& o = root(scene, std::move(name), {}, active);
    o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& rect = o.addComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the rectangle, and a zero sizeDelta adds nothing to that
    // span, so the canvas rectangle fills its whole area.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return o;
}

// Adds the RectTransform, so it runs once per element, straight after the object is made. The
// anchors keep their defaults, which measure the position from the parent's centre.
static engine::RectTransform& place(GameObject& o, Vec2 position, Vec2 size) {
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Both anchors get the same point, so the element does not stretch and sizeDelta stays its real
// size. The position is overwritten, so pin after place(), not before. An element without a
// rectangle gets one here.
GameObject& pin(GameObject& element, Vec2 anchor, Vec2 position) {
    auto* rect = element.getComponent<engine::RectTransform>();
    if (!rect) rect = &element.addComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    return element;
}

// The dark, slightly see-through Image is a default look. joystick() takes the same Image back to
// turn a panel into a knob.
GameObject& panel(GameObject& parent, std::string name, Vec2 position, Vec2 size, bool active) {
    GameObject& o = object(parent, std::move(name), {}, active);
    place(o, position, size);
    o.addComponent<engine::Image>().color = engine::Color{0.05f, 0.07f, 0.12f, 0.85f};
    return o;
}

engine::Text& text(GameObject& parent, std::string name, std::string value, Vec2 position,
                   int fontSize, Vec2 size) {
    GameObject& o = object(parent, std::move(name));
    place(o, position, size);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(value);
    t.fontSize = fontSize;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = engine::Color::white();
    t.effect = engine::TextEffect::Outline;
    return t;
}

engine::Image& image(GameObject& parent, std::string name, std::string sprite, Vec2 position,
                     Vec2 size) {
    GameObject& o = object(parent, std::move(name));
    place(o, position, size);
    auto& i = o.addComponent<engine::Image>();
    i.sprite = std::move(sprite);
    return i;
}

engine::Image& bar(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   engine::Color color) {
    // The backing is made first so that the fill, a later sibling of the same size, draws over it.
    // It also has to come first because name is moved into the fill: "Health" gives HealthBack,
    // then Health. The fill is what the caller gets, to change how much of it shows.
    engine::Image& back = image(parent, name + "Back", "", position, size);
    back.color = engine::Color{0, 0, 0, 0.5f};
    engine::Image& fill = image(parent, std::move(name), "", position, size);
    fill.color = color;
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    return fill;
}

engine::Button& button(GameObject& parent, std::string name, std::string label, Vec2 position,
                       engine::Component& target, std::string operation,
                       std::optional<engine::Value> argument) {
    GameObject& o = object(parent, std::move(name));
    place(o, position, {220, 64});
    auto& look = o.addComponent<engine::Image>();
    look.sprite = "panel";
    look.color = engine::Color{0.15f, 0.45f, 0.85f, 1};
    auto& b = o.addComponent<engine::Button>();
    // The click finds its operation by name on the target, so renaming that operation means
    // changing the string passed here too.
    b.onClick.bind(target, std::move(operation), std::move(argument));
    // resize() looks this child up by the name Label, so the name must stay the same in both
    // places.
    text(o, "Label", std::move(label), {0, 0}, 26, {220, 64});
    return b;
}

engine::Button& roundButton(GameObject& parent, std::string name, std::string label, Vec2 position,
                            float diameter, engine::Component& target, std::string operation) {
    // Starts from a standard button and restyles it, so the click binding and label are made in
    // one place. The Image taken next is the one button() has just added.
    engine::Button& b =
        button(parent, std::move(name), std::move(label), position, target, std::move(operation));
    auto* look = b.gameObject().getComponent<engine::Image>();
    look->sprite = "circle";
    look->color = engine::Color{0.8f, 0.3f, 0.18f, 0.9f};
    // The label keeps inside the disc.
    return resize(b, {diameter, diameter});
}

// Expects a RectTransform on the button, and on its label if there is one; a button without a
// Label child just changes its own size. The label gets nine tenths of the width and the full
// height: a 120 by 120 button has a label 108 wide and 120 high.
engine::Button& resize(engine::Button& button, Vec2 size) {
    button.gameObject().getComponent<engine::RectTransform>()->sizeDelta = size;
    if (engine::Transform* label = button.transform().find("Label")) {
        label->gameObject().getComponent<engine::RectTransform>()->sizeDelta = {size.x * 0.9f,
                                                                                size.y};
    }
    return button;
}

engine::Button& switchButton(GameObject& parent, std::string name, std::string icon,
                             std::string label) {
    GameObject& o = object(parent, std::move(name));
    place(o, {}, {96, 104});
    // Replaces the empty position given to place(), which served to set the size. With a parent
    // filling the 1280 by 720 space, the right edge lies 62 - 48 = 14 pixels from the side and the
    // top edge 152 - 52 = 100 pixels below the top.
    pin(o, kTopRight, {-62, -152});
    auto& frame = o.addComponent<engine::Image>();
    frame.sprite = "panel";
    frame.color = engine::Color{0.62f, 0.76f, 1, 1};
    auto& b = o.addComponent<engine::Button>();
    // The face is 8 pixels smaller than the frame each way, which leaves a 4 pixel border. It
    // comes before the icon and label so that they draw on top of it.
    image(o, "Face", "panel", {0, 0}, {88, 96}).color = engine::Color{0.1f, 0.14f, 0.24f, 0.94f};
    image(o, "Icon", std::move(icon), {0, 11}, {62, 62}).preserveAspect = true;
    text(o, "Label", std::move(label), {0, -33}, 17, {90, 26});
    return b;
}

GameObject& controlsCanvas(engine::Scene& scene, std::string name) {
    // Sorting order 2 puts the controls above canvases with a lower order.
    GameObject& o = canvas(scene, std::move(name), 2, false);
    o.getComponent<engine::Canvas>()->navigable = false;
    o.addComponent<engine::ControlsRig>();
    return o;
}

engine::OnScreenJoystick& joystick(GameObject& parent, std::string name, Vec2 position, float size,
                                   float radius, std::string horizontalAxis,
                                   std::string verticalAxis) {
    // The size shapes the pad, while the radius goes to the stick unchanged. Neither is worked out
    // from the other, so a caller changing one should look at the other.
    GameObject& pad = panel(parent, std::move(name), position, {size, size});
    auto& stick = pad.addComponent<engine::OnScreenJoystick>();
    stick.horizontalAxis = std::move(horizontalAxis);
    stick.verticalAxis = std::move(verticalAxis);
    stick.radius = radius;
    stick.deadZone = 0.1f;
    // As a child of the pad at {0, 0}, the knob rests at its centre. panel() supplies both the
    // Image and the RectTransform that are fetched below without a check.
    GameObject& knob = panel(pad, "Knob", {0, 0}, {90, 90});
    auto* look = knob.getComponent<engine::Image>();
    look->sprite = "knob";
    look->color = engine::Color{1, 1, 1, 0.6f};
    stick.handle = knob.getComponent<engine::RectTransform>();
    return stick;
}

engine::WeaponController& weapon(GameObject& mount, std::string shot, float fireRate, float speed,
                                 int damage) {
    auto& launcher = mount.addComponent<engine::WeaponLauncher>();
    // shot is moved away here, so the choice of sound further down reads the name from
    // launcher.projectile instead.
    launcher.projectile = {std::move(shot)};
    launcher.fireRate = fireRate;
    launcher.speed = speed;
    launcher.damage = damage;
    // Made hidden, since the launcher is what shows it; the pointer below hands it over.
    GameObject& flash = object(mount, "Flash", {}, false);
    flash.transform().setLocalScale(engine::Vec3::one() * 0.5f);
    flash.addComponent<engine::MeshRenderer>().mesh = "fx_muzzle";
    launcher.flash = &flash;
    // Rockets and missiles whoosh, everything else is a gun.
    const bool rocket = launcher.projectile.name.find("Rocket") != std::string::npos ||
                        launcher.projectile.name.find("Missile") != std::string::npos;
    auto& sound = object(mount, "ShotSound").addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    launcher.shotSource = &sound;
    // The test finds the word anywhere in the template's name and minds capitals:
    // EnemyMissileHeavy gets missile_launch, EnemyBullet gets machine_gun.
    launcher.shotClip = rocket ? "missile_launch" : "machine_gun";
    auto& controller = mount.addComponent<engine::WeaponController>();
    // The controller points at the launcher on the same mount, so the two belong together; this
    // helper gives it a list of one.
    controller.launchers = {&launcher};
    return controller;
}

void trail(GameObject& shot) {
    // Forward is +z, so -0.6 puts the trail behind the shot, and as a child it follows the shot's
    // movement and turning.
    object(shot, "Trail", {0, 0, -0.6f}).addComponent<engine::MeshRenderer>().mesh = "fx_trail";
}

void impactSparks(GameObject& shot, const char* shooterTag) {
    engine::World& world = shot.world();
    // The first shot set up in a world registers the template and later ones find it there, so
    // callers need no separate registration and it is not added twice.
    if (!world.templates().has(kImpactSparks)) {
        world.templates().add(kImpactSparks, [](GameObject& root) {
            root.addComponent<engine::MeshRenderer>().mesh = "fx_sparks";
            root.addComponent<engine::AudioSource>().clip = "bullet_hit";
            // The removal is scheduled while the sparks are being built, so each instance clears
            // itself away after a second and the shot need not keep track of it.
            root.world().destroy(root, 1.0f);
        });
    }
    auto& impact = shot.addComponent<engine::ImpactEffect>();
    impact.effect = {kImpactSparks};
    impact.ignoreTag = shooterTag;
}

engine::OnScreenButton& touchButton(GameObject& parent, std::string name, std::string label,
                                    std::string virtualButton, Vec2 position, Vec2 size,
                                    int fontSize) {
    GameObject& o = panel(parent, std::move(name), position, size);
    auto& button = o.addComponent<engine::OnScreenButton>();
    button.buttonName = std::move(virtualButton);
    // The label box takes the button's full width but 45 percent of its height, centred: a button
    // 100 high has a label box 45 high.
    text(o, "Label", std::move(label), {0, 0}, fontSize, {size.x, size.y * 0.45f});
    return button;
}

void shortcut(GameObject& control, std::string buttonName) {
    control.addComponent<engine::ButtonShortcut>().buttonName = std::move(buttonName);
}

engine::AudioSource& quietSource(GameObject& parent, std::string name, std::string clip) {
    auto& s = object(parent, std::move(name)).addComponent<engine::AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
}

// With active false the object is already off when its source is added, so the clip waits until
// the object is shown. quietSource() differs in that showing its object starts nothing.
GameObject& sound(GameObject& parent, std::string name, std::string clip, bool active) {
    GameObject& o = object(parent, std::move(name), {}, active);
    auto& source = o.addComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.playOnAwake = true;
    return o;
}

}  // namespace content::kit
