/*
 * Turns scene-file JSON into typed engine values and words the messages for when that fails.
 * readPlainValue switches on the wanted kind, checks the shape of the JSON before reading it, and
 * hands enums and hex colours to helpers. A mismatch comes back as an empty optional, with the
 * expected form written to the error string if the caller passed one. Enum errors also use
 * didYouMean, which wraps closestName and its ranking by edit distance. No state is kept between
 * calls.
 */
#include "platform/scenefile/SceneValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace engine {
namespace {

// The exact count matters because callers tell forms apart by it, such as three Euler angles from
// a four-part quaternion. Once this returns true, at() can index and convert without further
// checks.
bool numbers(const SceneJson& json, size_t count) {
    if (!json.is_array() || json.size() != count) return false;
    return std::all_of(json.begin(), json.end(), [](const SceneJson& j) { return j.is_number(); });
}

float at(const SceneJson& json, size_t i) {
    return json[i].get<float>();
}

std::optional<int> hexByte(std::string_view s) {
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // from_chars stops at the first character that is not a hex digit without reporting an error,
    // so the end is checked too: "fg" would otherwise read as 15.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<Color> hexColor(std::string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1 and only the nine-character form overwrites it. "#ff8000" runs the loop
    // three times and gives 1, 128/255 (about 0.502) and 0, with alpha still 1.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto byte = hexByte(s.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        parts[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string joinNames(std::span<const std::string_view> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

// Takes an index or an exact, case-sensitive name and yields the index as an int either way. When
// the type lists no names, every string is refused.
std::optional<Value> readEnum(const SceneJson& json, const ValueType& type, std::string* error) {
    const auto& names = type.enumNames;
    if (json.is_number_integer()) {
        const auto v = json.get<long long>();
        const long long limit =
            names.empty() ? std::numeric_limits<int>::max() : static_cast<long long>(names.size());
        if (v >= 0 && v < limit) return static_cast<int>(v);
    } else if (json.is_string()) {
        const std::string s = json.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == s) return static_cast<int>(i);
        }
        // Only a string gets a suggestion; a wrong number or another JSON type falls through to
        // the message with the index range, 0 to 2 for three names.
        if (error && !names.empty()) {
            *error = "expected one of " + joinNames(names) + didYouMean(s, names);
            return std::nullopt;
        }
    }
    if (error) {
        *error = names.empty() ? "expected a number"
                               : "expected one of " + joinNames(names) + " (or 0 to " +
                                     std::to_string(names.size() - 1) + ")";
    }
    return std::nullopt;
}

std::optional<Value> fail(std::string* error, std::string what) {
    if (error) *error = "expected " + std::move(what);
    return std::nullopt;
}

}  // namespace

std::optional<Value> readPlainValue(const SceneJson& json, const ValueType& type,
                                    std::string* error) {
    switch (type.kind) {
        case ValueKind::Int:
            if (json.is_number_integer()) {
                const auto v = json.get<long long>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    return static_cast<int>(v);
            }
            return fail(error, "a whole number");
        case ValueKind::Float:
            if (json.is_number()) return json.get<float>();
            return fail(error, "a number");
        case ValueKind::Bool:
            if (json.is_boolean()) return json.get<bool>();
            return fail(error, "true or false");
        case ValueKind::String:
            if (json.is_string()) return json.get<std::string>();
            return fail(error, "a string");
        case ValueKind::Enum:
            return readEnum(json, type, error);
        case ValueKind::Vec2:
            if (numbers(json, 2)) return Vec2{at(json, 0), at(json, 1)};
            return fail(error, "[x, y]");
        case ValueKind::Vec3:
            if (numbers(json, 3)) return Vec3{at(json, 0), at(json, 1), at(json, 2)};
            return fail(error, "[x, y, z]");
        case ValueKind::Quat:
            if (numbers(json, 3)) return Quat::euler(at(json, 0), at(json, 1), at(json, 2));
            if (numbers(json, 4)) {
                // Normalizing means the file's four numbers need not have unit length: [0, 0, 0,
                // 2] gives the same rotation as [0, 0, 0, 1].
                Quat q;
                q.x = at(json, 0);
                q.y = at(json, 1);
                q.z = at(json, 2);
                q.w = at(json, 3);
                return q.normalized();
            }
            return fail(error, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        case ValueKind::Color:
            if (numbers(json, 3)) return Color{at(json, 0), at(json, 1), at(json, 2), 1.0f};
            if (numbers(json, 4)) return Color{at(json, 0), at(json, 1), at(json, 2), at(json, 3)};
            if (json.is_string()) {
                if (auto c = hexColor(json.get<std::string>())) return *c;
            }
            return fail(error, "[r, g, b], [r, g, b, a] or \"#rrggbb\"");
        case ValueKind::Other:
            // The integer test comes first because is_number is also true for integers; in the
            // other order 3 would be stored as a float.
            if (json.is_number_integer()) return json.get<int>();
            if (json.is_number()) return json.get<float>();
            if (json.is_boolean()) return json.get<bool>();
            if (json.is_string()) return json.get<std::string>();
            return fail(error, "a number, true, false or a string");
        default:
            if (error)
                *error = "a " + std::string(valueKindName(type.kind)) + " is not a plain value";
            return std::nullopt;
    }
}

std::string describeJson(const SceneJson& json) {
    std::string s = json.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

namespace {

// Edits between two names (insertions, deletions, changes, swaps of neighbours), ignoring
// case.
size_t distance(std::string_view a, std::string_view b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    };
    // Row-major table: d[i * w + j] is the cost of turning the first i characters of a into the
    // first j of b.
    const size_t w = b.size() + 1;
    std::vector<size_t> d((a.size() + 1) * w);
    for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1,
                                    d[(i - 1) * w + j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // A swap costs one edit on top of the cell two rows and two columns back, so "Raed" is
            // 1 away from "Read", not 2.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                best = std::min(best, d[(i - 2) * w + j - 2] + 1);
            }
            d[i * w + j] = best;
        }
    }
    return d[a.size() * w + b.size()];
}

}  // namespace

std::string closestName(std::string_view word, std::span<const std::string_view> candidates) {
    // Words of up to five characters allow one edit, longer ones a third of their length: seven
    // allow 2, nine allow 3.
    const size_t allowed = std::max<size_t>(1, word.size() / 3);
    std::string_view best;
    size_t bestDistance = allowed + 1;
    for (std::string_view c : candidates) {
        const size_t d = distance(word, c);
        // Starting one above the limit and comparing strictly rejects names that are too far off,
        // and lets the earliest candidate win a tie.
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return std::string(best);
}

std::string didYouMean(std::string_view word, std::span<const std::string_view> candidates) {
    const std::string best = closestName(word, candidates);
    return best.empty() ? std::string() : " (did you mean '" + best + "'?)";
}

}  // namespace engine
