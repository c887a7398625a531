/*
 * Reads console text as typed values and tests typed values against text. parseValueAs picks a
 * parser by the wanted kind, while compareValue picks one by the type the actual value holds, and
 * both rest on the same number and component parsers. Those parsers report failure as nullopt, and
 * the two entry points turn that into a ConsoleError that quotes the text. Object names are looked
 * up in the World passed in, and nothing is kept between calls.
 */
#include "platform/console/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/console/ConsoleError.h"
#include "platform/core/World.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+'; people write one.
std::string_view dropPlus(std::string_view s) {
    // "+5" becomes "5". "+-5" and a lone "+" are left whole, so from_chars refuses them instead of
    // reading "+-5" as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

size_t arity(ValueKind kind) {
    switch (kind) {
        case ValueKind::Vec2:
            return 2;
        case ValueKind::Vec3:
            return 3;
        default:
            return 4;  // Quat, Color
    }
}

// Parentheses are optional but dropped only as a pair, so "(1, 2" fails when "(1" is read as a
// number. Empty text, a doubled comma and a trailing comma each leave an empty part, which fails
// too.
std::optional<std::vector<float>> parseComponents(std::string_view text, size_t count) {
    text = trim(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
    }
    std::vector<float> out;
    while (true) {
        size_t comma = text.find(',');
        // Without a comma left, `comma` is npos and substr takes the whole rest, so the last part
        // follows the same path as the others.
        auto f = parseFloat(trim(text.substr(0, comma)));
        if (!f) return std::nullopt;
        out.push_back(*f);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// Indexes `c` unchecked: the caller must pass as many numbers as arity(kind) says, which
// parseComponents guarantees when given that count.
Value vectorValue(ValueKind kind, const std::vector<float>& c) {
    switch (kind) {
        case ValueKind::Vec2:
            return Vec2{c[0], c[1]};
        case ValueKind::Vec3:
            return Vec3{c[0], c[1], c[2]};
        case ValueKind::Quat:
            return Quat{c[0], c[1], c[2], c[3]};
        default:
            return Color{c[0], c[1], c[2], c[3]};
    }
}

std::optional<std::vector<float>> componentsOf(const Value& v) {
    if (auto* p = std::get_if<Vec2>(&v)) return std::vector<float>{p->x, p->y};
    if (auto* p = std::get_if<Vec3>(&v)) return std::vector<float>{p->x, p->y, p->z};
    if (auto* p = std::get_if<Quat>(&v)) return std::vector<float>{p->x, p->y, p->z, p->w};
    if (auto* p = std::get_if<Color>(&v)) return std::vector<float>{p->r, p->g, p->b, p->a};
    return std::nullopt;
}

// The scale never drops below 1, so the tolerance is absolute for small numbers and relative for
// large ones. Near zero it is 0.0001; around 20000 it is about 2, so 20000 and 20001 count as
// equal.
bool nearlyEqual(double a, double b) {
    return std::abs(a - b) <= 1e-4 * std::max({1.0, std::abs(a), std::abs(b)});
}

// -1, 0 or 1; "equal" within the tolerance, so exactly one of <, ==, > holds.
template <class T>
int order(T a, T b) {
    // Integers skip the tolerance and compare exactly.
    if constexpr (std::is_floating_point_v<T>) {
        if (nearlyEqual(a, b)) return 0;
    }
    return a < b ? -1 : (a == b ? 0 : 1);
}

bool holds(int ordering, CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return ordering == 0;
        case CompareOp::NotEqual:
            return ordering != 0;
        case CompareOp::Less:
            return ordering < 0;
        case CompareOp::LessEqual:
            return ordering <= 0;
        case CompareOp::Greater:
            return ordering > 0;
        case CompareOp::GreaterEqual:
            return ordering >= 0;
    }
    return false;
}

// Returns the equality result that `op` asks for: true for ==, false for !=. Callers compare it
// with the result they found, so != on unequal values gives false == false, which holds.
bool requireEquality(CompareOp op, const char* what) {
    if (op != CompareOp::Equal && op != CompareOp::NotEqual) {
        throw ConsoleError(std::string("only == and != compare ") + what);
    }
    return op == CompareOp::Equal;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    text = dropPlus(text);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12abc" or "12.5", and `ec` refuses numbers
    // outside the range of int. Spaces are not skipped, so callers trim first where they allow
    // them.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    text = dropPlus(text);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" as valid doubles, hence the separate finite check.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    auto d = parseNumber(text);
    // The range is checked before narrowing, since converting a double beyond float's range is
    // undefined. "1e39" is a fine double but is refused here.
    if (!d || std::abs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// Matches from the last part upwards, one parent per slash. "A/B" needs an object B whose parent
// is A, but A may have parents of its own, so the path need not start at a root. An object whose
// own name contains a slash never matches.
bool objectNamed(const GameObject& object, std::string_view name) {
    // "Parent/Child": the last part names the object, the ones before its parents.
    const GameObject* o = &object;
    while (true) {
        const size_t slash = name.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? name : name.substr(slash + 1);
        if (o->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        const Transform* parent = o->transform().parent();
        if (!parent) return false;
        o = &parent->gameObject();
        name = name.substr(0, slash);
    }
}

GameObject* findObjectByName(const World& world, std::string_view name) {
    GameObject* found = nullptr;
    world.forEachObject(
        [&](GameObject& o) {
            // Objects already queued for destruction are passed over, so a name can still find a
            // live object that shares it.
            if (o.destroyed() || !objectNamed(o, name)) return true;
            found = &o;
            return false;
        },
        true);
    return found;
}

Value parseValueAs(const World& world, ValueKind kind, const std::string& typeName,
                   std::string_view text) {
    switch (kind) {
        case ValueKind::Int:
        case ValueKind::Enum:
            // An enum takes any integer here; it is not checked against the enum's own values.
            if (auto v = parseInt(text)) return *v;
            throw ConsoleError("expected an integer, got " + quote(text));
        case ValueKind::Float:
            if (auto v = parseFloat(text)) return *v;
            throw ConsoleError("expected a number, got " + quote(text));
        case ValueKind::Bool:
            if (auto v = parseBool(text)) return *v;
            throw ConsoleError("expected true or false, got " + quote(text));
        case ValueKind::String:
            return std::string(text);
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Quat:
        case ValueKind::Color:
            if (auto c = parseComponents(text, arity(kind))) return vectorValue(kind, *c);
            throw ConsoleError("expected " + std::to_string(arity(kind)) +
                               " numbers like (1, 2, 3), got " + quote(text));
        case ValueKind::Object:
        case ValueKind::Component: {
            // Tested before the lookup, so an object called "null" can be reached only through a
            // path such as "Parent/null".
            if (text == "null") {
                if (kind == ValueKind::Object) return Ref<GameObject>();
                return Ref<Component>();
            }
            GameObject* object = findObjectByName(world, text);
            if (!object) throw ConsoleError("no object named " + quote(text));
            if (kind == ValueKind::Object) return Ref<GameObject>(object);
            // Only the first object of that name is tried. If it lacks the component this throws,
            // even when a later object with the same name has one.
            Component* c = object->getComponent(typeName);
            if (!c) throw ConsoleError("object " + quote(text) + " has no " + typeName);
            return Ref<Component>(c);
        }
        case ValueKind::Other:
            // A parameter that takes any value: the text as the first thing it reads as.
            if (typeName == "value") {
                // The order decides the type: "1" becomes an int rather than true, "1.5" a float,
                // and "3000000000", too large for int, a float as well. Text that fits none of
                // these stays a string, so this branch never throws.
                if (auto i = parseInt(text)) return *i;
                if (auto f = parseFloat(text)) return *f;
                if (text == "true" || text == "false") return text == "true";
                return std::string(text);
            }
            [[fallthrough]];
        default:
            throw ConsoleError("a " +
                               (typeName.empty() ? std::string(valueKindName(kind)) : typeName) +
                               " cannot be given as text");
    }
}

std::optional<CompareOp> parseCompareOp(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

bool compareValue(const Value& actual, CompareOp op, std::string_view expected) {
    if (auto* i = std::get_if<int>(&actual)) {
        // Whole numbers are compared exactly, so 20000 == 20001 is false here although the float
        // tolerance would accept it. An expected text such as "2.5" is not an int and goes on to
        // the numeric comparison below.
        if (auto e = parseInt(expected)) return holds(order(*i, *e), op);
    }
    if (actual.is<int>() || actual.is<float>()) {
        // An int is widened to double, so 3 > 2.5 holds and the tolerance applies.
        double a = actual.is<int>() ? actual.as<int>() : actual.as<float>();
        auto e = parseNumber(expected);
        if (!e) throw ConsoleError("expected a number to compare with, got " + quote(expected));
        return holds(order(a, *e), op);
    }
    if (auto* b = std::get_if<bool>(&actual)) {
        auto e = parseBool(expected);
        if (!e)
            throw ConsoleError("expected true or false to compare with, got " + quote(expected));
        return requireEquality(op, "true/false values") == (*b == *e);
    }
    if (auto a = componentsOf(actual)) {
        // The actual value sets how many numbers are required: a Vec2 compared with "1,2,3" throws
        // rather than being unequal.
        auto e = parseComponents(expected, a->size());
        if (!e) {
            throw ConsoleError("expected " + std::to_string(a->size()) +
                               " numbers to compare with, got " + quote(expected));
        }
        bool equal = true;
        for (size_t k = 0; k < a->size(); ++k) equal = equal && nearlyEqual((*a)[k], (*e)[k]);
        return requireEquality(op, "vectors") == equal;
    }
    // What remains, strings included, is compared by its printed form. `expected` is neither
    // trimmed nor case-folded, so the match is exact.
    return requireEquality(op, "text") == (formatValue(actual) == expected);
}

}  // namespace engine
