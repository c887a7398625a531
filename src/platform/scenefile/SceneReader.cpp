/*
 * Turns the JSON tree of a scene file into live objects by walking it top down: entry, object key,
 * component, field, and on into nested lists and records. Values that need nothing but themselves
 * are written during the walk. Scene paths and signal bindings go into two queues that share the
 * reader's state until `resolve` drains them, so `readObjects` has to run first. Errors are
 * collected with the place they occurred, and the walk goes on with the next sibling, so one run
 * can report many mistakes.
 */
#include "platform/scenefile/SceneReader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scenefile/ScenePath.h"

namespace engine {

namespace {

constexpr const char* kTag = "SceneFile";
constexpr int kLayerCount = 32;

// Names a misspelling may have meant: the type's fields and signals, its bases' too.
std::vector<std::string_view> memberNames(const TypeInfo& type) {
    // "enabled" is put in by hand because `readComponent` handles that key itself, before it looks
    // among the fields and signals.
    std::vector<std::string_view> out = {"enabled"};
    for (const TypeInfo* t = &type; t; t = t->base) {
        for (const FieldInfo& f : t->fields) out.push_back(f.name);
        for (const EventInfo& e : t->events) out.push_back(e.name);
    }
    return out;
}

std::vector<std::string_view> opNames(const TypeInfo& type) {
    std::vector<std::string_view> out;
    for (const TypeInfo* t = &type; t; t = t->base) {
        for (const OpInfo& o : t->ops) out.push_back(o.name);
    }
    return out;
}

std::vector<std::string_view> componentKeys(const std::vector<const TypeInfo*>& types) {
    const auto keys = objectKeys();
    std::vector<std::string_view> out(keys.begin(), keys.end());
    for (const TypeInfo* t : types) out.push_back(t->name);
    return out;
}

// Matches the exact type, not derived ones. `n` drops only when the type matches, since `&&` stops
// early: for components A, B, A and n = 1, the first A lowers n to 0, B leaves it alone and the
// second A is returned. Null means there are fewer than n + 1 of them.
Component* nthOfType(GameObject& object, const TypeInfo& type, size_t n) {
    for (const auto& c : object.components()) {
        if (&c->typeInfo() == &type && n-- == 0) return c.get();
    }
    return nullptr;
}

// Such a field is a plain string to the type system, but its text has to name a template the world
// knows, so it gets an extra check before it is stored.
bool isTemplateName(const FieldInfo& field) {
    return field.kind == ValueKind::String && field.typeName == "Template";
}

bool isReference(ValueKind kind) {
    return kind == ValueKind::Object || kind == ValueKind::Component;
}

// Whether a signal's value can reach a parameter of `want` without a fixed argument.
bool passes(const ParamInfo& given, const ParamInfo& want) {
    if (want.kind == ValueKind::Other || given.kind == want.kind) return true;
    return given.kind == ValueKind::Int && want.kind == ValueKind::Float;
}

// A `Value` remembers which kind of reference it holds, so clearing a field needs an empty one of
// the matching kind.
Value emptyReference(ValueKind kind) {
    if (kind == ValueKind::Object) return Ref<GameObject>();
    return Ref<Component>();
}

}  // namespace

// `fileName_` and `prefabs_` are built from `file_`, not from the parameter, which has been moved
// from by then. This relies on `file_` being declared before them in the class. Prefabs are looked
// for in a "prefabs" folder beside the scene file: levels/a.json uses levels/prefabs.
SceneReader::SceneReader(Scene& scene, std::filesystem::path file)
    : scene_(scene),
      file_(std::move(file)),
      fileName_(file_.string()),
      prefabs_(file_.parent_path() / "prefabs") {}

// Logs at once and also keeps the problem for `problems()`. It doesn't stop anything: each caller
// decides whether to skip a value, an entry or the whole file.
void SceneReader::problem(const Where& where, std::string message) {
    SceneFileProblem p{fileName_, where.path, where.entry, std::move(message)};
    log::error(kTag, p.text());
    problems_.push_back(std::move(p));
}

void SceneReader::readObjects() {
    std::string error;
    auto json = readSceneJson(file_, &error);
    if (!json) {
        problem({}, error);
        return;
    }
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        problem({}, "expected an object with a list \"objects\"");
        return;
    }
    // A stray top-level key is reported, but the objects are still read.
    for (const auto& [key, value] : json->items()) {
        if (key != "objects") problem({"", key}, "unknown key; a scene file has \"objects\"");
    }
    const SceneJson& objects = (*json)["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        readObject(objects[i], nullptr, "", "objects[" + std::to_string(i) + "]");
    }
}

// Works on one entry and then recurses into its children, parents first, because a child needs its
// parent's transform to be created. An entry that fails before its object exists is dropped along
// with its whole subtree.
void SceneReader::readObject(const SceneJson& raw, Transform* parent, const std::string& parentPath,
                             const std::string& entryName) {
    // Until the name is known, messages point to the entry by its index, such as
    // "Room/children[2]"; after that by its path, such as "Room/Door".
    const std::string here = parentPath.empty() ? entryName : parentPath + "/" + entryName;
    if (!raw.is_object()) {
        problem({here, ""}, "an object entry is a JSON object, got " + describeJson(raw));
        return;
    }
    std::string error;
    auto expanded = prefabs_.expand(raw, &error);
    if (!expanded) {
        problem({here, "use"}, error);
        return;
    }
    // `entry` refers into `expanded`, which must stay alive until the children have been read.
    // Each child goes through `expand` again when the recursion reaches it.
    const SceneJson& entry = *expanded;

    std::string name;
    // A template's name stands in only when "name" is absent. A "name" that isn't a string leaves
    // `name` empty and is reported below, even if the entry has a template.
    if (entry.contains("name")) {
        if (entry["name"].is_string()) name = entry["name"].get<std::string>();
    } else if (entry.contains("template") && entry["template"].is_string()) {
        name = entry["template"].get<std::string>();
    }
    // '/' separates the steps of a scene path, so a name containing one could not be told from a
    // parent and child. The check comes before creation, so a refused entry leaves no object
    // behind.
    if (name.empty() || name.find('/') != std::string::npos) {
        problem({here, "name"}, "every object needs a name without '/'");
        return;
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject* object = createObject(entry, parent, {path, "template"});
    if (!object) return;
    object->setName(name);

    for (const auto& [key, value] : entry.items()) {
        // These keys are dealt with outside this loop; passed on, they would be reported as
        // unknown component types.
        if (key == "name" || key == "template" || key == "children" || key == "active") continue;
        readObjectKey(*object, path, key, value);
    }
    if (entry.contains("children")) {
        const SceneJson& children = entry["children"];
        if (!children.is_array()) {
            problem({path, "children"}, "expected a list of object entries");
        } else {
            for (size_t i = 0; i < children.size(); ++i) {
                readObject(children[i], &object->transform(), path,
                           "children[" + std::to_string(i) + "]");
            }
        }
    }
    // Applied last, once the object has its components and its children.
    if (entry.contains("active")) {
        if (entry["active"].is_boolean()) {
            object->setActive(entry["active"].get<bool>());
        } else {
            problem({path, "active"}, "expected true or false");
        }
    }
}

// Returns null when the template is unknown, and the caller then gives up on the entry. The name
// "GameObject" is only a placeholder, as the caller sets the real one right after.
GameObject* SceneReader::createObject(const SceneJson& entry, Transform* parent,
                                      const Where& where) {
    if (!entry.contains("template")) {
        return &scene_.createObject("GameObject", parent);
    }
    const SceneJson& name = entry["template"];
    World& world = scene_.world();
    if (!name.is_string() || !world.templates().has(name.get<std::string>())) {
        problem(where, "no template " + describeJson(name));
        return nullptr;
    }
    GameObject* object = world.instantiate(name.get<std::string>(), {}, {}, parent);
    if (object) {
        // Puts the new object at its parent's origin without rotation, so a "position" or
        // "rotation" left out of the file means zero relative to the parent. The scale is not
        // reset and stays as instantiated.
        object->transform().setLocalPosition({});
        object->transform().setLocalRotation({});
    }
    return object;
}

// Built-in keys are tried before the registry, so a component type registered under a name like
// "tag" could not be reached from a file. A bad value is reported and leaves the object's current
// setting as it was.
void SceneReader::readObjectKey(GameObject& object, const std::string& path, const std::string& key,
                                const SceneJson& value) {
    const Where where{path, key};
    std::string error;
    // Reads `value` as a kind that needs no type name, and reports a failure itself, so callers
    // only have to test the result.
    auto plain = [&](ValueKind kind) {
        auto v = readPlainValue(value, {kind, {}, {}}, &error);
        if (!v) problem(where, error + ", got " + describeJson(value));
        return v;
    };
    Transform& t = object.transform();
    if (key == "tag") {
        if (auto v = plain(ValueKind::String)) object.setTag(v->as<std::string>());
    } else if (key == "layer") {
        if (auto v = plain(ValueKind::Int)) {
            if (v->as<int>() >= 0 && v->as<int>() < kLayerCount) {
                object.setLayer(v->as<int>());
            } else {
                problem(where, "a layer is 0 to " + std::to_string(kLayerCount - 1));
            }
        }
    } else if (key == "position") {
        if (auto v = plain(ValueKind::Vec3)) t.setLocalPosition(v->as<Vec3>());
    } else if (key == "rotation") {
        if (auto v = plain(ValueKind::Quat)) t.setLocalRotation(v->as<Quat>());
    } else if (key == "scale") {
        // A single number scales evenly: 2 becomes (2, 2, 2). Anything else has to read as a Vec3.
        if (value.is_number()) {
            t.setLocalScale(Vec3::one() * value.get<float>());
        } else if (auto v = plain(ValueKind::Vec3)) {
            t.setLocalScale(v->as<Vec3>());
        }
    } else if (key == "rect") {
        readRect(object, where, value);
    } else if (key == "anchor") {
        readAnchor(object, where, value);
    } else if (const TypeInfo* type = Registry::instance().find(key)) {
        readComponents(object, path, *type, value);
    } else {
        const auto names = componentKeys(Registry::instance().types());
        problem(where, "no component type or object key '" + key + "'" + didYouMean(key, names));
    }
}

// Reuses the object's RectTransform or adds one, so "rect" and "anchor" on one entry work on the
// same component. "stretch" writes the anchors too, so next to an "anchor" key the one read later
// decides them.
void SceneReader::readRect(GameObject& object, const Where& where, const SceneJson& value) {
    const TypeInfo* type = Registry::instance().find("RectTransform");
    if (!type) {
        problem(where, "RectTransform is not registered");
        return;
    }
    const bool stretch = value == "stretch";
    const bool box = value.is_array() && (value.size() == 2 || value.size() == 4) &&
                     std::all_of(value.begin(), value.end(), [](auto& j) { return j.is_number(); });
    if (!stretch && !box) {
        problem(where, "expected [x, y, width, height], [x, y] or \"stretch\", got " +
                           describeJson(value));
        return;
    }
    Component* rect = nthOfType(object, *type, 0);
    if (!rect) rect = object.addComponent(type->name);
    if (!rect) return;
    // Fields are set by name through the type's registered fields; a name the type does not have
    // is skipped.
    auto set = [&](const char* field, Vec2 v) {
        if (const FieldInfo* f = type->findField(field)) f->set(static_cast<Component*>(rect), v);
    };
    // Anchors on opposite corners of the parent with no offset and no extra size make the rect
    // cover its parent exactly.
    if (stretch) {
        set("anchorMin", {0, 0});
        set("anchorMax", {1, 1});
        set("anchoredPosition", {0, 0});
        set("sizeDelta", {0, 0});
    } else {
        set("anchoredPosition", {value[0].get<float>(), value[1].get<float>()});
        // [10, 20, 200, 50] sets position (10, 20) and size (200, 50), while [10, 20] keeps the
        // size the component already has.
        if (value.size() == 4) set("sizeDelta", {value[2].get<float>(), value[3].get<float>()});
    }
}

namespace {

struct AnchorName {
    std::string_view name;
    Vec2 point;
};

// Points are fractions of the parent's rect with y going up: (0, 0) is the bottom left corner and
// (1, 1) the top right.
constexpr AnchorName kAnchors[] = {
    {"TopLeft", {0, 1}},    {"Top", {0.5f, 1}},       {"TopRight", {1, 1}},
    {"Left", {0, 0.5f}},    {"Center", {0.5f, 0.5f}}, {"Right", {1, 0.5f}},
    {"BottomLeft", {0, 0}}, {"Bottom", {0.5f, 0}},    {"BottomRight", {1, 0}}};

}  // namespace

void SceneReader::readAnchor(GameObject& object, const Where& where, const SceneJson& value) {
    const TypeInfo* type = Registry::instance().find("RectTransform");
    if (!type) {
        problem(where, "RectTransform is not registered");
        return;
    }
    std::optional<Vec2> point;
    std::vector<std::string_view> names;
    // Runs through the whole table even after a match, as `names` feeds the spelling hint when
    // there is none.
    for (const AnchorName& a : kAnchors) {
        names.push_back(a.name);
        if (value.is_string() && value.get<std::string>() == a.name) point = a.point;
    }
    if (!point) {
        std::string hint;
        if (value.is_string()) hint = didYouMean(value.get<std::string>(), names);
        problem(where,
                "expected one of TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, "
                "Bottom, BottomRight, got " +
                    describeJson(value) + hint);
        return;
    }
    Component* rect = nthOfType(object, *type, 0);
    if (!rect) rect = object.addComponent(type->name);
    if (!rect) return;
    // Giving both anchors the same point pins the rect there, so it keeps its own size instead of
    // stretching with the parent.
    for (const char* field : {"anchorMin", "anchorMax"}) {
        if (const FieldInfo* f = type->findField(field)) f->set(rect, *point);
    }
}

// The i-th entry of a list goes to the i-th component of exactly this type, and one is added only
// if the object has fewer. With two entries on an object whose template brought one such
// component, the first changes that one and the second adds another. A single JSON object counts
// as a list of one, but messages leave out the index.
void SceneReader::readComponents(GameObject& object, const std::string& path, const TypeInfo& type,
                                 const SceneJson& value) {
    const bool many = value.is_array();
    const size_t count = many ? value.size() : 1;
    for (size_t i = 0; i < count; ++i) {
        const SceneJson& fields = many ? value[i] : value;
        const Where where{path, many ? type.name + "[" + std::to_string(i) + "]" : type.name};
        if (!fields.is_object()) {
            problem(where, "expected an object of field values, got " + describeJson(fields));
            continue;
        }
        Component* component = nullptr;
        // The Transform comes with the object, so it is changed in place and never added, and a
        // second entry for it is an error.
        if (type.name == Transform::kTypeName) {
            if (i > 0) {
                problem(where, "an object has one Transform");
                continue;
            }
            component = &object.transform();
        } else if (!(component = nthOfType(object, type, i))) {
            // A type without `create` can't be built by itself, for example a base type; name a
            // concrete type instead.
            if (!type.create) {
                problem(where, type.name + " cannot be added itself; add one of its kinds");
                continue;
            }
            component = object.addComponent(type.name);
        }
        if (component) readComponent(*component, where.path, where.entry, fields);
    }
}

void SceneReader::readComponent(Component& component, const std::string& path,
                                const std::string& entry, const SceneJson& fields) {
    const TypeInfo& type = component.typeInfo();
    // Holds a `Ref` rather than the raw pointer because it is called again at resolve time, when
    // the component may be gone; it then gives null.
    Locator locate = [ref = Ref<Component>(component)]() -> void* { return ref.get(); };
    // Setters take an untyped pointer, so it must be made from a `Component*`, the same form the
    // locator returns. A pointer to the derived class could have a different address.
    void* self = static_cast<Component*>(&component);
    for (const auto& [key, value] : fields.items()) {
        const Where where{path, entry + "." + key};
        if (key == "enabled") {
            if (value.is_boolean()) {
                component.setEnabled(value.get<bool>());
            } else {
                problem(where, "expected true or false, got " + describeJson(value));
            }
        } else if (const FieldInfo* field = type.findField(key)) {
            readField(locate, self, *field, value, where, component.gameObject());
        } else if (const EventInfo* event = type.findEvent(key)) {
            readBindings(component, *event, value, where);
        } else {
            problem(where,
                    type.name + " has no field '" + key + "'" + didYouMean(key, memberNames(type)));
        }
    }
}

void SceneReader::readField(const Locator& locate, void* self, const FieldInfo& field,
                            const SceneJson& value, const Where& where, GameObject& origin) {
    // A path can name an object further down the file, so it is queued, not looked up here. Null
    // names nothing and can be written at once.
    if (isReference(field.kind)) {
        if (!field.set) {
            problem(where, "'" + field.name + "' cannot be set");
        } else if (value.is_null()) {
            field.set(self, emptyReference(field.kind));
        } else if (value.is_string()) {
            references_.push_back({where, Ref<GameObject>(origin), value.get<std::string>(),
                                   field.kind, field.typeName,
                                   [set = field.set](void* s, const Value& v) { return set(s, v); },
                                   locate});
        } else {
            problem(where, "expected a path in the scene, got " + describeJson(value));
        }
    } else if (field.kind == ValueKind::List) {
        readList(locate, self, field, value, where, origin);
    } else if (field.kind == ValueKind::Record) {
        // The record is fetched afresh from its owner on each call instead of keeping its address,
        // which may not last until resolve. `field` is captured by reference, so the type's field
        // table has to outlive the reader's queues. An empty view means the owner is gone or the
        // value is no record.
        const RecordLocator record = [locate, &field]() -> RecordValue {
            void* owner = locate();
            if (!owner) return {};
            const Value v = field.get(owner);
            const auto* r = std::get_if<RecordValue>(&v);
            return r ? *r : RecordValue{};
        };
        readRecord(record, value, where, origin);
    } else {
        setPlain(self, field, value, where);
    }
}

void SceneReader::readList(const Locator& locate, void* self, const FieldInfo& field,
                           const SceneJson& value, const Where& where, GameObject& origin) {
    if (!value.is_array()) {
        problem(where, "expected a list, got " + describeJson(value));
        return;
    }
    // Elements are written one by one by index, which takes both `resize` and `setAt`. Lists of
    // lists are refused.
    const ParamInfo& element = field.element;
    if (!field.resize || !field.setAt || element.kind == ValueKind::List) {
        problem(where, "'" + field.name + "' cannot be written in a file");
        return;
    }
    // Sized up front to the file's list, so that each item has a slot under its own index. An item
    // that fails is skipped without shifting the later ones.
    field.resize(self, value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const SceneJson& item = value[i];
        const Where at{where.path, where.entry + "[" + std::to_string(i) + "]"};
        if (isReference(element.kind)) {
            if (item.is_null()) continue;
            if (!item.is_string()) {
                problem(at, "expected a path in the scene, got " + describeJson(item));
                continue;
            }
            references_.push_back(
                {at, Ref<GameObject>(origin), item.get<std::string>(), element.kind,
                 element.typeName,
                 [setAt = field.setAt, i](void* s, const Value& v) { return setAt(s, i, v); },
                 locate});
        } else if (element.kind == ValueKind::Record) {
            const RecordLocator record = [locate, &field, i]() -> RecordValue {
                void* owner = locate();
                if (!owner) return {};
                const Value list = field.get(owner);
                const auto* l = std::get_if<ListValue>(&list);
                // By resolve time the list may have become shorter, so the index is checked again
                // on every call.
                if (!l || i >= l->count()) return {};
                const Value v = l->at(i);
                const auto* r = std::get_if<RecordValue>(&v);
                return r ? *r : RecordValue{};
            };
            readRecord(record, item, at, origin);
        } else {
            std::string error;
            auto v = readPlainValue(item, ValueType::of(element), &error);
            if (!v) {
                problem(at, error + ", got " + describeJson(item));
            } else if (element.typeName == "Template" &&
                       !scene_.world().templates().has(v->as<std::string>())) {
                problem(at, "no template " + describeJson(item));
            } else if (!field.setAt(self, i, *v)) {
                problem(at, "does not take " + describeJson(item));
            }
        }
    }
}

// Fields go back through `readField`, so records may hold lists, references and further records,
// with `where` growing at each level, as in "Door.lock.key". The locators nest in the same way:
// each asks the one outside it for its current address.
void SceneReader::readRecord(const RecordLocator& locate, const SceneJson& value,
                             const Where& where, GameObject& origin) {
    const RecordValue view = locate();
    if (!view.info || !view.data) {
        problem(where, "cannot be written in a file");
        return;
    }
    if (!value.is_object()) {
        problem(where,
                "expected an object of " + view.info->name + " fields, got " + describeJson(value));
        return;
    }
    const Locator data = [locate]() -> void* { return locate().data; };
    for (const auto& [key, item] : value.items()) {
        const Where at{where.path, where.entry + "." + key};
        if (const FieldInfo* field = view.info->findField(key)) {
            readField(data, view.data, *field, item, at, origin);
        } else {
            std::vector<std::string_view> names;
            for (const FieldInfo& f : view.info->fields) names.push_back(f.name);
            problem(at, view.info->name + " has no field '" + key + "'" + didYouMean(key, names));
        }
    }
}

// Checks only the shape of a binding; whether the target and operation exist is left to
// `resolveBinding`. Unknown keys are all reported, and one is enough to drop that binding, while
// others in the list still count. The queue keeps a pointer to `event`, which must live until
// resolve.
void SceneReader::readBindings(Component& owner, const EventInfo& event, const SceneJson& value,
                               const Where& where) {
    const bool many = value.is_array();
    const size_t count = many ? value.size() : 1;
    for (size_t i = 0; i < count; ++i) {
        const SceneJson& binding = many ? value[i] : value;
        const Where at{where.path,
                       many ? where.entry + "[" + std::to_string(i) + "]" : where.entry};
        bool ok = binding.is_object() && binding.contains("target") &&
                  binding["target"].is_string() && binding.contains("call") &&
                  binding["call"].is_string();
        if (ok) {
            for (const auto& [key, v] : binding.items()) {
                if (key != "target" && key != "call" && key != "arg") {
                    problem(at, "unknown key '" + key + "' in a binding");
                    ok = false;
                }
            }
        } else {
            problem(at,
                    "a binding is {\"target\": path, \"call\": operation, \"arg\": value}, got " +
                        describeJson(binding));
        }
        if (ok) {
            bindings_.push_back(
                {at, Ref<GameObject>(owner.gameObject()), Ref<Component>(owner), &event, binding});
        }
    }
}

// Checks run from general to specific: the field can be set, the JSON converts to its kind, a
// template name exists, and finally the setter itself accepts the value. Nothing is written unless
// the first three pass.
bool SceneReader::setPlain(void* self, const FieldInfo& field, const SceneJson& value,
                           const Where& where) {
    if (!field.set) {
        problem(where, "'" + field.name + "' cannot be set");
        return false;
    }
    std::string error;
    auto v = readPlainValue(value, ValueType::of(field), &error);
    if (!v) {
        problem(where, error + ", got " + describeJson(value));
        return false;
    }
    if (isTemplateName(field) && !scene_.world().templates().has(v->as<std::string>())) {
        problem(where, "no template " + describeJson(value));
        return false;
    }
    if (!field.set(self, *v)) {
        problem(where, "does not take " + describeJson(value));
        return false;
    }
    return true;
}

// References are set before bindings are made. Both queues are emptied at the end, so a second
// call does nothing, and entries whose component is gone are passed over without a message.
void SceneReader::resolve() {
    for (const PendingReference& r : references_) {
        void* self = r.locate();
        if (!self) continue;  // its component is gone
        std::string error;
        auto value =
            resolveSceneReference(scene_, r.text, r.kind, r.typeName, r.origin.get(), &error);
        if (!value) {
            problem(r.where, error);
        } else if (!r.apply(self, *value)) {
            problem(r.where, "'" + r.text + "' does not fit here");
        }
    }
    for (const PendingBinding& b : bindings_) resolveBinding(b);
    references_.clear();
    bindings_.clear();
}

// Finds the target object, then a component on it with the operation, then settles the argument,
// and only then binds, so a failure at any stage leaves the signal unbound. The shape was checked
// in `readBindings`, which is why "target" and "call" are read without tests.
void SceneReader::resolveBinding(const PendingBinding& pending) {
    Component* owner = pending.owner.get();
    if (!owner) return;
    const SceneJson& binding = pending.binding;
    const std::string target = binding["target"].get<std::string>();
    const std::string call = binding["call"].get<std::string>();
    const Where& where = pending.where;

    std::string_view path = target;
    std::string_view typeName;
    // "Door@Room/Exit" means the Door component of the object at Room/Exit; without '@' the whole
    // text is the path. Both views point into `target`, which has to outlive them.
    if (const size_t at = path.find('@'); at != std::string_view::npos) {
        typeName = path.substr(0, at);
        path = path.substr(at + 1);
    }
    std::string error;
    GameObject* object = findScenePath(scene_, path, pending.origin.get(), &error);
    if (!object) {
        problem(where, error);
        return;
    }
    Component* component = nullptr;
    const OpInfo* op = nullptr;
    std::vector<std::string_view> known;
    // The first component with the operation wins, in the object's order. A type given before '@'
    // also admits types derived from it. Operations of the components passed over are gathered for
    // the spelling hint.
    for (const auto& c : object->components()) {
        if (!typeName.empty() && !c->typeInfo().isA(typeName)) continue;
        if ((op = c->typeInfo().findOp(call))) {
            component = c.get();
            break;
        }
        for (std::string_view n : opNames(c->typeInfo())) known.push_back(n);
    }
    if (!component) {
        const std::string what =
            typeName.empty() ? "no component of '" + std::string(path) + "'"
                             : "no " + std::string(typeName) + " on '" + std::string(path) + "'";
        problem(where, what + " has an operation '" + call + "'" + didYouMean(call, known));
        return;
    }

    // Left empty when the binding has no "arg"; the signal's own values then have to suit the
    // operation.
    std::optional<Value> argument;
    if (binding.contains("arg")) {
        if (op->params.size() != 1) {
            problem(where, op->signature() + " takes " +
                               (op->params.empty() ? std::string("no argument")
                                                   : std::to_string(op->params.size()) +
                                                         " arguments; a binding passes one"));
            return;
        }
        const ParamInfo& param = op->params[0];
        const SceneJson& arg = binding["arg"];
        // The path is looked up once, now, from the object that owns the signal, not from the
        // target.
        if (isReference(param.kind)) {
            if (!arg.is_string()) {
                problem(where,
                        op->signature() + " needs a path in the scene, got " + describeJson(arg));
                return;
            }
            argument = resolveSceneReference(scene_, arg.get<std::string>(), param.kind,
                                             param.typeName, pending.origin.get(), &error);
        } else {
            argument = readPlainValue(arg, ValueType::of(param), &error);
            if (!argument) error = op->signature() + ": " + error + ", got " + describeJson(arg);
        }
        if (!argument) {
            problem(where, error);
            return;
        }
    } else if (!op->params.empty()) {
        // Needs the same number of values and a match at each position: a signal giving (Int) fits
        // an operation taking (Float), but one giving (Int, Int) does not. An operation without
        // parameters skips this check and can be bound to any signal.
        const auto& given = pending.event->params;
        bool fits = given.size() == op->params.size();
        for (size_t i = 0; fits && i < given.size(); ++i) fits = passes(given[i], op->params[i]);
        if (!fits) {
            problem(where, op->signature() + " needs an argument (\"arg\")");
            return;
        }
    }
    pending.event->bind(static_cast<Component*>(owner), *component, call, std::move(argument));
}

}  // namespace engine
