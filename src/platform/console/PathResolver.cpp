#include "platform/console/PathResolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/console/ConsoleError.h"
#include "platform/console/ConsoleExtensions.h"
#include "platform/console/ValueText.h"
#include "platform/core/World.h"
#include "platform/sdk/WallClock.h"

namespace engine {
namespace {

struct Segment {
    std::string name;
    std::vector<size_t> indices;
};

// "a.b[2].c" after the target: names, each with any number of [i] after it.
std::vector<Segment> splitSegments(std::string_view rest, std::string_view path) {
    std::vector<Segment> out;
    size_t i = 0;
    // The test is <= so that an empty rest, as in "Time.", still enters the loop and is refused
    // for its missing name. The result therefore has at least one segment.
    while (i <= rest.size()) {
        Segment seg;
        while (i < rest.size() && rest[i] != '.' && rest[i] != '[') seg.name += rest[i++];
        if (seg.name.empty()) throw ConsoleError("bad path " + quote(path) + ": a name is missing");
        // "b[2][0]" stores 2, then 0, and leaves i just past the last ']'.
        while (i < rest.size() && rest[i] == '[') {
            size_t close = rest.find(']', i);
            auto n = close == std::string_view::npos ? std::nullopt
                                                     : parseInt(rest.substr(i + 1, close - i - 1));
            // A negative number must be refused before the cast below, which would turn -1 into a
            // huge index.
            if (!n || *n < 0) {
                throw ConsoleError("bad path " + quote(path) + ": expected [INDEX] after " +
                                   quote(seg.name));
            }
            seg.indices.push_back(static_cast<size_t>(*n));
            i = close + 1;
        }
        out.push_back(std::move(seg));
        if (i == rest.size()) break;
        // After the indices only a dot or the end may follow, so "b[2]c" stops here.
        if (rest[i] != '.') throw ConsoleError("bad path " + quote(path));
        ++i;
        // Checked here to give a trailing dot its own message; the next pass would only report a
        // missing name.
        if (i == rest.size()) throw ConsoleError("bad path " + quote(path) + ": ends with '.'");
    }
    return out;
}

// Finds the kind from the type the variant holds right now. An empty value gives None, and a type
// without a branch here gives Other.
ValueKind kindOf(const Value& v) {
    return std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int>)
                return ValueKind::Int;
            else if constexpr (std::is_same_v<T, float>)
                return ValueKind::Float;
            else if constexpr (std::is_same_v<T, bool>)
                return ValueKind::Bool;
            else if constexpr (std::is_same_v<T, std::string>)
                return ValueKind::String;
            else if constexpr (std::is_same_v<T, Vec2>)
                return ValueKind::Vec2;
            else if constexpr (std::is_same_v<T, Vec3>)
                return ValueKind::Vec3;
            else if constexpr (std::is_same_v<T, Quat>)
                return ValueKind::Quat;
            else if constexpr (std::is_same_v<T, Color>)
                return ValueKind::Color;
            else if constexpr (std::is_same_v<T, Ref<GameObject>>)
                return ValueKind::Object;
            else if constexpr (std::is_same_v<T, Ref<Component>>)
                return ValueKind::Component;
            else if constexpr (std::is_same_v<T, ListValue>)
                return ValueKind::List;
            else if constexpr (std::is_same_v<T, RecordValue>)
                return ValueKind::Record;
            else if constexpr (std::is_same_v<T, std::monostate>)
                return ValueKind::None;
            else
                return ValueKind::Other;
        },
        static_cast<const ValueStorage&>(v));
}

// Targets that are services of the world or the process rather than components.
bool isPseudoTarget(std::string_view text) {
    // target() and resolveComponent() share this test, so a name counts as a pseudo-target in both
    // or in neither.
    return text == "Time" || text == "AudioListener" || text == "Scene" || text == "WallClock" ||
           ConsoleExtensions::instance().target(text) != nullptr;
}

PathSlot readOnly(std::string path, Value value) {
    return readOnlySlot(std::move(path), std::move(value));
}

// "Time, AudioListener, Scene or WallClock", with the extensions' targets.
std::string pseudoTargetList() {
    std::vector<std::string> names = {"Time", "AudioListener", "Scene", "WallClock"};
    for (std::string& name : ConsoleExtensions::instance().targetNames()) {
        names.push_back(std::move(name));
    }
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // With one extension X, "WallClock" is no longer last and gets ", ", while X gets " or ".
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return out;
}

// Reflection hands out components as void*, by way of the Component base.
void* selfOf(Component& c) {
    // Taking a Component& makes a derived component convert to the base before its address loses
    // its type. With multiple inheritance the two addresses can differ.
    return static_cast<void*>(&c);
}

// Reads the field through `self` at once, but assigns through whatever `reacquire` returns later;
// null from it means the owner has gone.
PathSlot fieldSlot(std::string path, const FieldInfo& field, void* self,
                   std::function<void*()> reacquire) {
    PathSlot slot;
    slot.path = std::move(path);
    slot.value = field.get(self);
    slot.kind = field.kind;
    slot.typeName = field.typeName;
    if (field.set) {
        // The closure keeps a pointer to the field's description, so that must outlive the slot.
        // The path is copied because the slot may be gone or changed when the closure runs.
        const FieldInfo* f = &field;
        std::string p = slot.path;
        slot.assign = [f, p, reacquire](const Value& v) {
            void* target = reacquire();
            if (!target) throw ConsoleError(p + " is gone");
            if (!f->set(target, v)) throw ConsoleError("cannot assign that value to " + p);
        };
    }
    return slot;
}

// Values hold int, not int64_t. With a 32-bit int, 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int clampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An object's own members and its components by type name; nothing when `name` is neither.
std::optional<PathSlot> objectMember(GameObject* o, const std::string& objectPath,
                                     std::string_view name) {
    std::string path = objectPath + "." + std::string(name);
    Ref<GameObject> handle(o);
    // Builds a slot whose assignment runs `apply` on the object if it is still alive. The inner
    // closure copies handle, path and apply, because it outlives this call and its locals.
    auto settable = [&](Value v, ValueKind kind, auto apply) {
        PathSlot slot = readOnly(path, std::move(v));
        slot.kind = kind;
        slot.assign = [handle, path, apply](const Value& value) {
            GameObject* live = handle.get();
            if (!live) throw ConsoleError(path + " is gone");
            apply(*live, value);
        };
        return slot;
    };
    // The object's own names are tested before component types, so a type registered under one of
    // them could not be reached by this route.
    if (name == "name") {
        return settable(o->name(), ValueKind::String,
                        [](GameObject& g, const Value& v) { g.setName(v.as<std::string>()); });
    }
    if (name == "tag") {
        return settable(o->tag(), ValueKind::String,
                        [](GameObject& g, const Value& v) { g.setTag(v.as<std::string>()); });
    }
    if (name == "layer") {
        return settable(o->layer(), ValueKind::Int,
                        [](GameObject& g, const Value& v) { g.setLayer(v.as<int>()); });
    }
    if (name == "activeSelf") {
        return settable(o->activeSelf(), ValueKind::Bool,
                        [](GameObject& g, const Value& v) { g.setActive(v.as<bool>()); });
    }
    if (name == "activeInHierarchy") return readOnly(path, o->activeInHierarchy());
    if (name == "childCount") return readOnly(path, o->transform().childCount());
    if (name == "transform") {
        PathSlot slot = readOnly(path, Ref<Component>(&o->transform()));
        slot.typeName = "Transform";
        return slot;
    }
    // A registered type that the object lacks throws here, since the name itself was understood.
    // Only an unknown name returns nothing, which lets member() word the error for a component or
    // an object.
    if (const TypeInfo* type = Registry::instance().find(name)) {
        Component* c = o->getComponent(type->name);
        if (!c)
            throw ConsoleError(objectPath + " (object " + quote(o->name()) + ") has no " +
                               type->name);
        PathSlot slot = readOnly(path, Ref<Component>(c));
        slot.typeName = type->name;
        return slot;
    }
    return std::nullopt;
}

}  // namespace

PathSlot readOnlySlot(std::string path, Value value) {
    PathSlot slot;
    slot.path = std::move(path);
    // The kind must be read before the next line moves the value away.
    slot.kind = kindOf(value);
    slot.value = std::move(value);
    return slot;
}

// Returns null when nothing matches and leaves the error to the caller. The visitor returns true
// to go on and false to stop at the first match.
Component* PathResolver::findComponent(const TypeInfo& type, std::string_view objectName) const {
    Component* found = nullptr;
    world_.forEachObject(
        [&](GameObject& o) {
            // An empty name matches every object. When several objects share the name, the search
            // goes on past those without the component, so the result need not sit on the first of
            // them.
            if (o.destroyed() || (!objectName.empty() && !objectNamed(o, objectName))) return true;
            for (auto& c : o.components()) {
                if (c->typeInfo().isA(type)) {
                    found = c.get();
                    return false;
                }
            }
            return true;
        },
        true);
    return found;
}

PathSlot PathResolver::resolve(std::string_view path) const {
    if (path.empty()) throw ConsoleError("empty path");
    // An object name after '@' may hold anything but a dot.
    size_t at = path.find('@');
    size_t dot = path.find('.', at == std::string_view::npos ? 0 : at);
    PathSlot slot = target(path.substr(0, dot));
    if (dot == std::string_view::npos) {
        // A pseudo-target has no value of its own, so "Time" alone cannot be read.
        if (slot.kind == ValueKind::None) throw ConsoleError(slot.path + " needs a field");
        return slot;
    }

    std::string_view rest = path.substr(dot + 1);
    std::vector<Segment> segments = splitSegments(rest, path);
    size_t first = 0;
    // None can only be the marker here: the other slots from target() hold a handle, so their kind
    // is Object or Component. The first segment is used up in this block, and the loop below
    // starts after it.
    if (slot.kind == ValueKind::None) {  // a pseudo-target: its member comes next
        const Segment& seg = segments[0];
        slot = pseudoMember(slot.path, seg.name);
        for (size_t i : seg.indices) slot = index(slot, i);
        first = 1;
    }
    for (size_t s = first; s < segments.size(); ++s) {
        slot = member(slot, segments[s].name);
        for (size_t i : segments[s].indices) slot = index(slot, i);
    }
    return slot;
}

Component& PathResolver::resolveComponent(std::string_view path) const {
    // Tested before resolve(), which would otherwise complain that a field is needed.
    if (isPseudoTarget(path)) {
        throw ConsoleError(std::string(path) + " has no operations");
    }
    PathSlot slot = resolve(path);
    // The path may end at a component target or at any member whose value is a component handle.
    // The caller gets a reference without ownership, valid only while the component lives.
    auto* ref = std::get_if<Ref<Component>>(&slot.value);
    if (!ref) throw ConsoleError(slot.path + " is not a component");
    Component* c = ref->get();
    if (!c) throw ConsoleError(slot.path + " is null");
    return *c;
}

PathSlot PathResolver::target(std::string_view text) const {
    size_t at = text.find('@');
    std::string_view typeName = text.substr(0, at);
    // Only the bare name counts: "Time@X" goes on and is looked up as a component type.
    if (at == std::string_view::npos && isPseudoTarget(text)) {
        PathSlot slot;
        slot.path = std::string(text);
        slot.kind = ValueKind::None;  // marks a pseudo-target
        return slot;
    }
    std::string_view objectName;
    if (at != std::string_view::npos) {
        objectName = text.substr(at + 1);
        // An empty name means "any object" to findComponent(), so "Type@" has to be refused here
        // or it would quietly match the first component.
        if (objectName.empty()) throw ConsoleError("no object name after '@' in " + quote(text));
    }
    if (typeName == "GameObject") {
        if (objectName.empty()) throw ConsoleError("GameObject needs @OBJECTNAME");
        GameObject* o = findObjectByName(world_, objectName);
        if (!o) throw ConsoleError("no object named " + quote(objectName));
        return readOnly(std::string(text), Ref<GameObject>(o));
    }
    const TypeInfo* type = Registry::instance().find(typeName);
    if (!type) {
        throw ConsoleError("unknown target " + quote(typeName) +
                           " (a component type, GameObject@NAME, " + pseudoTargetList() + ")");
    }
    Component* c = findComponent(*type, objectName);
    if (!c) {
        if (objectName.empty()) throw ConsoleError("no " + type->name + " in the loaded scenes");
        // This second search only picks the message: either no object has that name, or none with
        // it carries the component.
        if (!findObjectByName(world_, objectName)) {
            throw ConsoleError("no object named " + quote(objectName));
        }
        throw ConsoleError("object " + quote(objectName) + " has no " + type->name);
    }
    PathSlot slot = readOnly(std::string(text), Ref<Component>(c));
    slot.typeName = type->name;
    return slot;
}

PathSlot PathResolver::pseudoMember(std::string_view target, std::string_view name) const {
    std::string path = std::string(target) + "." + std::string(name);
    // Extensions are asked before the built-in names, so one registered under a built-in name
    // would answer for all its members.
    if (const ConsoleExtensions::Member* member = ConsoleExtensions::instance().target(target)) {
        return (*member)(name, path);
    }
    Time& time = world_.time();
    if (target == "Time") {
        if (name == "timeScale") {
            PathSlot slot = readOnly(path, time.timeScale());
            // The closure refers to the world's own Time, so the slot must not outlive the world.
            slot.assign = [&time, path](const Value& v) {
                float scale = v.as<float>();
                if (scale < 0) throw ConsoleError(path + " must be 0 or more");
                time.setTimeScale(scale);
            };
            return slot;
        }
        if (name == "time") return readOnly(path, time.time());
        if (name == "unscaledTime") return readOnly(path, time.unscaledTime());
        if (name == "deltaTime") return readOnly(path, time.deltaTime());
        if (name == "unscaledDeltaTime") return readOnly(path, time.unscaledDeltaTime());
        if (name == "fixedDeltaTime") return readOnly(path, time.fixedDeltaTime());
        if (name == "realtimeSinceStartup") return readOnly(path, time.realtimeSinceStartup());
        if (name == "frameCount") return readOnly(path, clampToInt(time.frameCount()));
    } else if (target == "AudioListener") {
        if (name == "volume") {
            PathSlot slot = readOnly(path, world_.listenerVolume());
            // Capturing the world itself rather than `this` keeps the slot independent of this
            // resolver's lifetime.
            World& world = world_;
            slot.assign = [&world](const Value& v) { world.setListenerVolume(v.as<float>()); };
            return slot;
        }
    } else if (target == "Scene") {
        Scene& scene = world_.scenes().active();
        if (name == "name") return readOnly(path, scene.name());
        if (name == "buildIndex") return readOnly(path, scene.buildIndex());
    } else if (target == "WallClock") {
        WallClock& clock = WallClock::of(world_);
        if (name == "offsetHours") {
            PathSlot slot = readOnly(path, static_cast<float>(clock.offsetHours()));
            slot.assign = [&clock, path](const Value& v) {
                const float hours = v.as<float>();
                // The finite test is needed as well as the range test, because any comparison with
                // NaN is false and NaN would pass. The message spells out the range by hand, so it
                // must be kept in step with kMaxOffsetHours.
                if (!std::isfinite(hours) || std::abs(hours) > WallClock::kMaxOffsetHours) {
                    throw ConsoleError(path +
                                       " must be a number of hours from -1000000 to 1000000");
                }
                clock.setOffsetHours(hours);
            };
            return slot;
        }
        if (name == "now") return readOnly(path, formatRoundTrip(clock.now()));
    }
    // Reached when the target is known but none of its names matched.
    throw ConsoleError(std::string(target) + " has no field " + quote(name));
}

// Chooses by what the value holds: component, object, record or list. Anything else, such as a
// number, has no members and throws at the end.
PathSlot PathResolver::member(const PathSlot& from, std::string_view name) const {
    std::string path = from.path + "." + std::string(name);

    if (auto* ref = std::get_if<Ref<Component>>(&from.value)) {
        Component* c = ref->get();
        if (!c) throw ConsoleError(from.path + " is null");
        Ref<Component> handle(c);
        // Reflected fields come first, so a component field called "name" or "enabled" hides the
        // general member of that name.
        if (const FieldInfo* f = c->typeInfo().findField(name)) {
            return fieldSlot(path, *f, selfOf(*c), [handle]() -> void* {
                Component* live = handle.get();
                return live ? selfOf(*live) : nullptr;
            });
        }
        if (name == "enabled") {
            PathSlot slot = readOnly(path, c->enabled());
            slot.assign = [handle, path](const Value& v) {
                if (!handle) throw ConsoleError(path + " is gone");
                handle->setEnabled(v.as<bool>());
            };
            return slot;
        }
        if (name == "gameObject") return readOnly(path, Ref<GameObject>(&c->gameObject()));
        // A component stands for its object too: handles to a UI element read its activeSelf.
        if (auto slot = objectMember(&c->gameObject(), from.path, name)) return *slot;
        throw ConsoleError(c->typeName() + " has no field " + quote(name) + " (in " + path + ")");
    }

    if (auto* ref = std::get_if<Ref<GameObject>>(&from.value)) {
        GameObject* o = ref->get();
        if (!o) throw ConsoleError(from.path + " is null");
        if (auto slot = objectMember(o, from.path, name)) return *slot;
        throw ConsoleError("an object has no field or component " + quote(name) + " (in " + path +
                           ")");
    }

    if (auto* record = std::get_if<RecordValue>(&from.value)) {
        const FieldInfo* f = record->info ? record->info->findField(name) : nullptr;
        if (!f) {
            std::string recordName = record->info ? record->info->name : "record";
            throw ConsoleError(recordName + " has no field " + quote(name) + " (in " + path + ")");
        }
        // A record has no handle, only an address, so the closure hands back the same pointer and
        // cannot notice that the owner has gone. Such a slot must be used before anything can move
        // or destroy the record.
        void* data = record->data;
        return fieldSlot(path, *f, data, [data] { return data; });
    }

    if (auto* list = std::get_if<ListValue>(&from.value)) {
        if (name == "count") return readOnly(path, static_cast<int>(list->count()));
        throw ConsoleError("a list offers count and [INDEX], not " + quote(name) + " (in " + path +
                           ")");
    }

    throw ConsoleError(from.path + " (" + std::string(valueKindName(from.kind)) +
                       ") has no fields");
}

PathSlot PathResolver::index(const PathSlot& from, size_t i) const {
    std::string path = from.path + "[" + std::to_string(i) + "]";
    auto* list = std::get_if<ListValue>(&from.value);
    if (!list) throw ConsoleError(from.path + " is not a list");
    size_t count = list->count();
    // Must come before at(): a list of 3 items accepts 0 to 2.
    if (i >= count) {
        throw ConsoleError(path + " is out of range: the list has " + std::to_string(count) +
                           " items");
    }
    // The item itself is read-only, so "list[1]" cannot be assigned. When the item is a component,
    // object or record, "list[1].field" can still be, since member() makes a new slot with its own
    // closure.
    return readOnly(path, list->at(i));
}

}  // namespace engine
