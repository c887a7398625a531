#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {
class AsyncOperation;
class Button;
class Component;
class Image;
class World;
}  // namespace engine

// What the menu screens share: showing and hiding their panels, their click sounds, and
// loading the next scene behind a dialog with a fill bar.
namespace game::menu {

using ObjectRef = engine::Ref<engine::GameObject>;

// A missing (unset or destroyed) object is left alone.
void show(const ObjectRef& object, bool shown);
void showAll(const std::vector<ObjectRef>& objects, bool shown);
void setInteractable(const ObjectRef& button, bool interactable);

// Plays `clip` once on the audio source of `owner`'s object; nothing when it has none.
void playClick(engine::Component& owner, const std::string& clip);

// Shows `dialog` and starts loading `scene` in the background; null (the loader said why)
// for a scene it does not know.
std::shared_ptr<engine::AsyncOperation> loadBehind(engine::World& world, const ObjectRef& dialog,
                                                   const std::string& scene);

// A load's progress, 0..1, for the console; -1 before it starts.
float loadProgress(const std::shared_ptr<engine::AsyncOperation>& load);

// The load's progress on its fill bar. False when the bar is missing.
bool showProgress(const engine::Ref<engine::Image>& bar,
                  const std::shared_ptr<engine::AsyncOperation>& load);

// Whether `index` lies in a list of `size` entries; a warning from `component` naming
// `what` when it does not.
bool inRange(int index, size_t size, const char* component, const std::string& what);

}  // namespace game::menu
