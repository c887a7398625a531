/*
 * Turns reflected values into text. formatValue visits the variant with one overload per kind of
 * value, and lists and records call it again for their contents, so nested values follow the same
 * rules. Handles are looked up at the moment of printing; one that leads to no object prints as
 * null.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

std::string formatFloat(float value) {
    if (value == 0) return "0";  // also folds -0
    char buffer[32];
    // Six digits hide the noise of widening to double: 0.1f prints as 0.1, not 0.100000001. The
    // longest results, such as -1.23457e-05, fit the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return buffer;
}

namespace {

// A class type added to ValueStorage needs its own overload here; without one it would convert to
// std::any and print as <value>.
struct Formatter {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return formatFloat(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const Vec2& v) const {
        return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ")";
    }
    std::string operator()(const Vec3& v) const {
        return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
    }
    std::string operator()(const Quat& q) const {
        return "(" + formatFloat(q.x) + ", " + formatFloat(q.y) + ", " + formatFloat(q.z) + ", " +
               formatFloat(q.w) + ")";
    }
    std::string operator()(const Color& c) const {
        return "(" + formatFloat(c.r) + ", " + formatFloat(c.g) + ", " + formatFloat(c.b) + ", " +
               formatFloat(c.a) + ")";
    }
    std::string operator()(const Ref<GameObject>& r) const {
        const GameObject* o = r.get();
        return o ? o->name() : "null";
    }
    std::string operator()(const Ref<Component>& r) const {
        const Component* c = r.get();
        return c ? c->gameObject().name() : "null";
    }
    // Short lists show their items; empty and longer ones only how many there are.
    std::string operator()(const ListValue& l) const {
        constexpr size_t kShown = 10;
        const size_t n = l.count ? l.count() : 0;
        // Either function may be unset: a missing count reads as 0, and a missing accessor leaves
        // just the length. Eleven elements print as [11 items].
        if (n == 0 || n > kShown || !l.at) return "[" + std::to_string(n) + " items]";
        std::string out = "[";
        for (size_t i = 0; i < n; ++i) out += (i ? ", " : "") + formatValue(l.at(i));
        return out + "]";
    }
    std::string operator()(const RecordValue& r) const;
    std::string operator()(const std::any&) const { return "<value>"; }
};

std::string Formatter::operator()(const RecordValue& r) const {
    // Without field information there is nothing to name or read, so data is not touched.
    if (!r.info) return "{}";
    std::string out = "{";
    for (size_t i = 0; i < r.info->fields.size(); ++i) {
        const FieldInfo& f = r.info->fields[i];
        if (i) out += ", ";
        out += f.name + ": " + formatValue(f.get(r.data));
    }
    return out + "}";
}

}  // namespace

std::string formatValue(const Value& value) {
    // The cast hands std::visit the variant itself, as some standard libraries reject a type
    // derived from it.
    return std::visit(Formatter{}, static_cast<const ValueStorage&>(value));
}

}  // namespace engine
