/*
 * Describes live scene objects as text, reading them afresh on each call and keeping nothing
 * between calls. inspectorTree() flattens the object hierarchy into rows, and inspectorDetails()
 * lists one object's transform and then its components, whose fields and operations come from
 * their registered type information.
 */
#include "platform/console/Inspector.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// An object's row goes in before those of its children, which gives the depth-first order. The
// label gets two spaces per level, so depth 2 puts four before the name.
void addTree(GameObject& object, int depth, std::vector<InspectorRow>& out) {
    out.push_back({Ref<GameObject>(object), depth, object.activeInHierarchy(),
                   std::string(static_cast<size_t>(depth) * 2, ' ') + object.name()});
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) addTree(t.child(i).gameObject(), depth + 1, out);
}

void addFields(const TypeInfo& type, Component& c, std::vector<std::string>& out) {
    // Bases first, so inherited fields come before the type's own.
    if (type.base) addFields(*type.base, c, out);
    for (const FieldInfo& f : type.fields) {
        std::string value;
        try {
            value = formatValue(f.get(static_cast<void*>(&c)));
        } catch (const std::exception& e) {
            // A getter that throws shows its message as the value, and the remaining fields are
            // still listed.
            value = std::string("<") + e.what() + ">";
        }
        out.push_back("  " + f.name + " = " + value + (f.set ? "" : "  (read-only)"));
    }
}

void collectOps(const TypeInfo& type, std::string& names) {
    if (type.base) collectOps(*type.base, names);
    // names is shared by the whole base chain, so testing it for empty puts commas between levels
    // too.
    for (const OpInfo& op : type.ops) names += (names.empty() ? "" : ", ") + op.name;
    for (const RoutineInfo& r : type.routines) names += (names.empty() ? "" : ", ") + r.name;
}

}  // namespace

std::vector<InspectorRow> inspectorTree(World& world) {
    std::vector<InspectorRow> rows;
    SceneManager& scenes = world.scenes();
    for (Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (GameObject* root : scene->roots()) addTree(*root, 0, rows);
    }
    return rows;
}

std::vector<std::string> inspectorDetails(const GameObject& object) {
    std::vector<std::string> out;
    out.push_back(object.name() + (object.activeInHierarchy() ? "" : "  (hidden)") + "  tag " +
                  object.tag() + "  layer " + std::to_string(object.layer()));
    const Transform& t = object.transform();
    out.push_back("Transform");
    out.push_back("  localPosition = " + formatValue(t.localPosition()));
    out.push_back("  localEulerAngles = " + formatValue(t.localEulerAngles()));
    out.push_back("  localScale = " + formatValue(t.localScale()));
    for (const auto& c : object.components()) {
        out.push_back(c->typeName() + (c->enabled() ? "" : "  (disabled)"));
        addFields(c->typeInfo(), *c, out);
        std::string ops;
        collectOps(c->typeInfo(), ops);
        if (!ops.empty()) out.push_back("  operations: " + ops);
    }
    return out;
}

}  // namespace engine
