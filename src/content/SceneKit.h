#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace engine {
class AudioSource;
class WeaponController;
class OnScreenButton;
class OnScreenJoystick;
class Text;
class Image;
class Button;
}  // namespace engine

// Small helpers for building scenes in code, as an editor would lay them out. UI positions
// are in the canvas's 1280×720 reference space, from its centre unless `pin` ties the
// element to a corner or an edge.
namespace content::kit {

// Points of a parent's rectangle an element can be pinned to (fractions of its size).
inline constexpr engine::Vec2 kBottomLeft{0, 0};
inline constexpr engine::Vec2 kBottomRight{1, 0};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};

// Ties a UI element to `anchor` of its parent and places its centre `position` reference
// pixels from there, so it keeps to its corner whatever the window's shape. Returns it.
engine::GameObject& pin(engine::GameObject& element, engine::Vec2 anchor, engine::Vec2 position);

engine::GameObject& object(engine::GameObject& parent, std::string name, engine::Vec3 position = {},
                           bool active = true);

// What a scene's file made, by its path ("GeneralUI/TransformButtons/CarButton"), for the
// scene's C++ part; content::DataError naming the path when the file has no such object
// (or it lacks the component).
engine::GameObject& find(engine::Scene& scene, std::string_view path);
[[noreturn]] void missingComponent(std::string_view path, std::string_view typeName);
template <class T>
T& find(engine::Scene& scene, std::string_view path) {
    T* found = find(scene, path).getComponent<T>();
    if (!found) missingComponent(path, T::kTypeName);
    return *found;
}
engine::GameObject& root(engine::Scene& scene, std::string name, engine::Vec3 position = {},
                         bool active = true);

engine::GameObject& canvas(engine::Scene& scene, std::string name, int sortingOrder, bool active);
engine::GameObject& panel(engine::GameObject& parent, std::string name, engine::Vec2 position,
                          engine::Vec2 size, bool active = true);
engine::Text& text(engine::GameObject& parent, std::string name, std::string value,
                   engine::Vec2 position, int fontSize = 28, engine::Vec2 size = {300, 50});
engine::Image& image(engine::GameObject& parent, std::string name, std::string sprite,
                     engine::Vec2 position, engine::Vec2 size);
engine::Image& bar(engine::GameObject& parent, std::string name, engine::Vec2 position,
                   engine::Vec2 size, engine::Color color);
// A button whose click calls `operation` on `target`, with a fixed argument if given.
engine::Button& button(engine::GameObject& parent, std::string name, std::string label,
                       engine::Vec2 position, engine::Component& target, std::string operation,
                       std::optional<engine::Value> argument = {});
// A round button of `diameter` (an attack), its click calling `operation` on `target`.
engine::Button& roundButton(engine::GameObject& parent, std::string name, std::string label,
                            engine::Vec2 position, float diameter, engine::Component& target,
                            std::string operation);
// Changes a button's size, its label's with it.
engine::Button& resize(engine::Button& button, engine::Vec2 size);
// A form-switch button without a click yet: a frame around the `icon` sprite with `label`
// under it, in the first place of the switch column at the top right.
engine::Button& switchButton(engine::GameObject& parent, std::string name, std::string icon,
                             std::string label);

// A form's control canvas: hidden, with a controls rig the form's code can switch off and on.
engine::GameObject& controlsCanvas(engine::Scene& scene, std::string name);
// An on-screen stick of `size` reference pixels with its knob, feeding the two axes.
engine::OnScreenJoystick& joystick(engine::GameObject& parent, std::string name,
                                   engine::Vec2 position, float size, float radius,
                                   std::string horizontalAxis = "Horizontal",
                                   std::string verticalAxis = "Vertical");
// A gun or rocket pod on `mount`: a launcher of `shot`, the controller that selects it and
// a muzzle flash shown with every shot.
engine::WeaponController& weapon(engine::GameObject& mount, std::string shot, float fireRate,
                                 float speed, int damage);
// A smoke trail behind a missile or rocket.
void trail(engine::GameObject& shot);

// The template of the sparks and hit sound a shot shows where it strikes.
inline constexpr const char* kImpactSparks = "ImpactSparks";
// Sparks and a hit sound where the shot strikes a body other than one tagged `shooterTag`.
void impactSparks(engine::GameObject& shot, const char* shooterTag);
// A touch button of `size` that holds the virtual button `virtualButton` while pressed.
engine::OnScreenButton& touchButton(engine::GameObject& parent, std::string name, std::string label,
                                    std::string virtualButton, engine::Vec2 position,
                                    engine::Vec2 size, int fontSize = 26);
// Lets the named virtual button (a key or pad button of the key map) work the on-screen
// control `control`.
void shortcut(engine::GameObject& control, std::string buttonName);
// An audio source on a child object that plays only when told.
engine::AudioSource& quietSource(engine::GameObject& parent, std::string name,
                                 std::string clip = "");

// A sound object: an audio source with `clip`, playing when shown.
engine::GameObject& sound(engine::GameObject& parent, std::string name, std::string clip,
                          bool active);

}  // namespace content::kit
