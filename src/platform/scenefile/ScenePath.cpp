/*
 * Finds scene objects from slash-separated paths and turns the references written in scene files
 * into handles. A path is split first, then walked one part at a time from a root or from the
 * origin object. resolveSceneReference does that walk, then for a component field works out the
 * wanted type, checks it against the field and takes it from the object found. Failures come back
 * as null or nullopt, with a message that may suggest a close name.
 */
#include "platform/scenefile/ScenePath.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/SceneValues.h"

namespace engine {

namespace {

std::vector<std::string_view> childNames(const Transform& t) {
    std::vector<std::string_view> out;
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.child(i).gameObject().name());
    return out;
}

// Walks up through the parents and puts each name in front, so the result reads from the root
// down.
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// When siblings share a name, the first in child order wins.
GameObject* childNamed(const Transform& t, std::string_view name) {
    for (int i = 0; i < t.childCount(); ++i) {
        if (t.child(i).gameObject().name() == name) return &t.child(i).gameObject();
    }
    return nullptr;
}

}  // namespace

GameObject* findScenePath(const Scene& scene, std::string_view path, GameObject* origin,
                          std::string* error) {
    auto fail = [&](std::string why) -> GameObject* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Splits at each slash. An empty part is refused, so \"\", \"/A\", \"A//B\" and \"A/\" all
    // fail here and parts is never empty afterwards.
    std::vector<std::string_view> parts;
    for (size_t begin = 0;;) {
        const size_t end = path.find('/', begin);
        parts.push_back(path.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (parts.back().empty()) return fail("'" + std::string(path) + "' is not a path");
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }

    GameObject* at = origin;
    size_t first = 0;
    // A relative path leaves first at 0, so the loop below handles the leading dots too. From
    // Menu/Row/Knob, \"../Label\" climbs to Row and then takes its child Label.
    if (parts[0] == "." || parts[0] == "..") {
        if (!origin) return fail("a relative path needs an object to start from");
    } else {
        // Gathered only for the suggestion; the list is complete whenever no root matched.
        std::vector<std::string_view> roots;
        at = nullptr;
        for (GameObject* r : scene.roots()) {
            if (r->name() == parts[0]) {
                at = r;
                break;
            }
            roots.push_back(r->name());
        }
        if (!at) {
            return fail("no object '" + std::string(parts[0]) + "' at the top of the scene" +
                        didYouMean(parts[0], roots));
        }
        // The root has already used up the first part.
        first = 1;
    }
    for (size_t i = first; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            Transform* up = at->transform().parent();
            if (!up) return fail("'..' goes above the top of the scene");
            at = &up->gameObject();
        } else if (GameObject* next = childNamed(at->transform(), part)) {
            at = next;
        } else {
            return fail("'" + pathOf(*at) + "' has no child '" + std::string(part) + "'" +
                        didYouMean(part, childNames(at->transform())));
        }
    }
    return at;
}

std::optional<Value> resolveSceneReference(const Scene& scene, std::string_view text,
                                           ValueKind kind, std::string_view typeName,
                                           GameObject* origin, std::string* error) {
    std::string_view path = text;
    std::string_view wanted;
    // Splits at the first '@': \"Text@Menu/Title\" gives the type Text and the path Menu/Title.
    if (const size_t at = text.find('@'); at != std::string_view::npos) {
        wanted = text.substr(0, at);
        path = text.substr(at + 1);
    }
    GameObject* object = findScenePath(scene, path, origin, error);
    if (!object) return std::nullopt;
    if (kind == ValueKind::Object) {
        if (!wanted.empty()) {
            if (error) *error = "an object reference is a path, without 'Type@'";
            return std::nullopt;
        }
        return Ref<GameObject>(*object);
    }
    // A field with no type name accepts any component, so its base is Component itself.
    const std::string_view base = typeName.empty() ? Component::kTypeName : typeName;
    if (wanted.empty()) wanted = base;
    // The bare base type does not say which component is meant, so a plain path is enough only for
    // a field with a more specific type.
    if (wanted == Component::kTypeName) {
        if (error) *error = "say which component: 'Type@" + std::string(path) + "'";
        return std::nullopt;
    }
    const TypeInfo* type = Registry::instance().find(wanted);
    if (!type) {
        if (error) {
            std::vector<std::string_view> names;
            for (const TypeInfo* t : Registry::instance().types()) names.push_back(t->name);
            *error = "no component type '" + std::string(wanted) + "'" + didYouMean(wanted, names);
        }
        return std::nullopt;
    }
    // Checked before the lookup, so a field never receives a component of an unrelated type.
    if (!type->isA(base)) {
        if (error) *error = "a " + type->name + " is not a " + std::string(base);
        return std::nullopt;
    }
    Component* component = object->getComponent(type->name);
    if (!component) {
        if (error) *error = "'" + std::string(path) + "' has no " + type->name;
        return std::nullopt;
    }
    return Ref<Component>(*component);
}

}  // namespace engine
