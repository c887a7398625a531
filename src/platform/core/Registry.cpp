/*
 * Holds the lookups over reflected types and the texts that describe them. A search by name starts
 * at the most derived type and follows `base` upwards, so a member registered on a derived type
 * hides one of the same name further up. Lookups return null, not an error, when nothing matches.
 */
#include "platform/core/Registry.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

std::string_view valueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::String:
            return "string";
        case ValueKind::Enum:
            return "enum";
        case ValueKind::Vec2:
            return "vector2";
        case ValueKind::Vec3:
            return "vector3";
        case ValueKind::Quat:
            return "quaternion";
        case ValueKind::Color:
            return "color";
        case ValueKind::Object:
            return "object";
        case ValueKind::Component:
            return "component";
        case ValueKind::List:
            return "list";
        case ValueKind::Record:
            return "record";
        case ValueKind::Other:
            return "value";
    }
    // The switch has no default, so this is reached only by a number outside the enumerators.
    return "?";
}

std::string detail::wrongArgCount(size_t want, size_t got) {
    return "takes " + std::to_string(want) + " argument" + (want == 1 ? "" : "s") + ", got " +
           std::to_string(got);
}

// Builds text such as "move(vector3, float)". A parameter with a type name of its own shows that
// name; the simple kinds leave it empty and show the kind instead.
std::string OpInfo::signature() const {
    std::string s = name + "(";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) s += ", ";
        s += params[i].typeName.empty() ? std::string(valueKindName(params[i].kind))
                                        : params[i].typeName;
    }
    return s + ")";
}

const FieldInfo* RecordInfo::findField(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

// The pointer returned leads into the `fields` vector of the type that declares the field, so
// adding fields to that type afterwards can invalidate it.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == n) return &f;
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OpInfo& o : t->ops) {
            if (o.name == n) return &o;
        }
    }
    return nullptr;
}

const EventInfo* TypeInfo::findEvent(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const EventInfo& e : t->events) {
            if (e.name == n) return &e;
        }
    }
    return nullptr;
}

const RoutineInfo* TypeInfo::findRoutine(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const RoutineInfo& r : t->routines) {
            if (r.name == n) return &r;
        }
    }
    return nullptr;
}

// Comparing addresses is enough because the registry keeps a single entry for each C++ type. A
// type counts as its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t->name == typeName) return true;
    }
    return false;
}

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

// Sees only types that typeOf has already registered; asking by name registers nothing.
const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info);
    // The hash map's order is unspecified, so sorting by name gives callers a stable list.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace engine
