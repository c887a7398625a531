#pragma once

#include <string>
#include <string_view>

#include "platform/core/Input.h"

namespace engine {

class Component;
class GameObject;
class World;

// An object's place in the loaded scenes as text, "Canvas/WinDialouge/Next": its name and
// its parents' from the root. Among siblings of the same name the k-th (from 2) is
// "Name#k", so every object of a scene has a path of its own. Replays name controls so.
std::string objectPath(const GameObject& object);

// A control worked from outside, named "Type@path" for a replay to find and work again.
InputEvent controlEvent(const Component& control, std::string action);

// The object at `path` in the active scene, else the persistent one; null when none.
GameObject* findObjectAtPath(World& world, std::string_view path);

}  // namespace engine
