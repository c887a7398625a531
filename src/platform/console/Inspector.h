#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;
class World;

// One line of the scene tree.
struct InspectorRow {
    Ref<GameObject> object;
    int depth = 0;
    bool active = true;  // active in the hierarchy
    std::string label;   // the name, indented by depth
};

// Every object of the loaded scenes, hidden ones included, depth first in hierarchy order:
// the active scene, then the objects kept across loads.
std::vector<InspectorRow> inspectorTree(World& world);

// What the inspector shows of one object: its transform, then each component with its
// registered fields (bases first) and the names of its operations.
std::vector<std::string> inspectorDetails(const GameObject& object);

}  // namespace engine
