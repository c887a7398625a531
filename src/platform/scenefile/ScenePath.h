#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

class GameObject;
class Scene;

// The object at `path` in `scene`: "Root/Child/Grandchild" from a root of the scene, or
// relative to `origin` when it starts with "." or ".." ("./Knob", "../Label"). Null when
// there is none, with the reason (and a likely misspelling) in `error`.
GameObject* findScenePath(const Scene& scene, std::string_view path, GameObject* origin = nullptr,
                          std::string* error = nullptr);

// A reference written in a scene file, as a value for a field of `kind` (an object or a
// component handle of `typeName`): a path, or "Type@path" to name the component.
std::optional<Value> resolveSceneReference(const Scene& scene, std::string_view text,
                                           ValueKind kind, std::string_view typeName,
                                           GameObject* origin, std::string* error);

}  // namespace engine
