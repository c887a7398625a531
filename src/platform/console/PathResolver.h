#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

class Component;
class World;

// Where a path leads: the value there now and, when it can be assigned, how.
struct PathSlot {
    std::string path;  // the path as far as it was walked, for messages
    Value value;
    ValueKind kind = ValueKind::None;  // what text assigned here is parsed as
    std::string typeName;              // component type of a component handle
    // Empty for read-only places. Throws ConsoleError when the value is refused. The slot
    // may point into a component: use it within the command that resolved it.
    std::function<void(const Value&)> assign;
};

// A slot that can only be read.
PathSlot readOnlySlot(std::string path, Value value);

// Resolves console paths (TARGET.FIELD[.FIELD...], with [i] after a list) against the
// loaded scenes.
//
// TARGET is a registered component type (the first live component of that type or a type
// derived from it: active scene first, then the persistent one, depth-first in hierarchy
// order, inactive objects included), TYPE@OBJECTNAME, GameObject@OBJECTNAME, one of
// Time, AudioListener, Scene and WallClock, or a target of the ConsoleExtensions. Components offer
// their fields, `enabled`, `gameObject` and `transform`; objects offer name, tag, layer,
// activeSelf, activeInHierarchy, childCount, transform and their components by type name; lists
// offer `count` and [i]; records their fields. Every mistake throws ConsoleError naming the path.
class PathResolver {
  public:
    explicit PathResolver(World& world) : world_(world) {}

    PathSlot resolve(std::string_view path) const;
    // A path that must end at a live component (the part of `call` before the operation).
    Component& resolveComponent(std::string_view path) const;
    // The first live component of `type` (on an object named `objectName` when given).
    Component* findComponent(const TypeInfo& type, std::string_view objectName = {}) const;

  private:
    PathSlot target(std::string_view text) const;
    PathSlot member(const PathSlot& from, std::string_view name) const;
    PathSlot index(const PathSlot& from, size_t i) const;
    PathSlot pseudoMember(std::string_view target, std::string_view name) const;

    World& world_;
};

}  // namespace engine
