/*
 * Reads scene JSON and replaces entries that \"use\" a prefab with the prefab's content overlaid
 * by the entry's own. expand loads the named prefab through the cache, expands it with its whole
 * child tree, then merges the entry on top, so the entry wins. Prefabs may use other prefabs, and
 * a depth count passed down the recursion stops endless nesting. An error anywhere inside gives up
 * the whole expansion.
 */
#include "platform/scenefile/ScenePrefabs.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace engine {

namespace {

// An entry may lead through a chain of eight prefabs; a ninth is reported as a circle.
constexpr int kMaxPrefabDepth = 8;

// Keys that belong to the object itself. mergeEntries overlays objects under any other key field
// by field, so a key added here is replaced whole instead, unless it gets a case of its own there.
constexpr std::array<std::string_view, 12> kObjectKeys = {
    "name",  "tag",  "layer",  "active",   "position", "rotation",
    "scale", "rect", "anchor", "children", "template", "use"};

bool startsNewChild(const SceneJson& child) {
    return child.contains("use") || child.contains("template");
}

// Overlays a child list: a child with the name of an existing one is merged into it, and others
// are appended. The search also covers children appended earlier in the same pass. If either side
// is not an array, the new value replaces the old.
void mergeChildren(SceneJson& base, const SceneJson& over) {
    if (!base.is_array() || !over.is_array()) {
        base = over;
        return;
    }
    for (const SceneJson& child : over) {
        SceneJson* same = nullptr;
        // A child with its own \"use\" or \"template\" is always added, even if its name is
        // already taken.
        if (child.is_object() && child.contains("name") && !startsNewChild(child)) {
            for (SceneJson& b : base) {
                if (b.is_object() && b.value("name", SceneJson()) == child["name"]) {
                    same = &b;
                    break;
                }
            }
        }
        if (same) {
            *same = mergeEntries(*same, child);
        } else {
            base.push_back(child);
        }
    }
}

}  // namespace

std::span<const std::string_view> objectKeys() {
    return kObjectKeys;
}

bool isObjectKey(std::string_view key) {
    return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

std::optional<SceneJson> readSceneJson(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    try {
        // No callback, exceptions on, comments in the file ignored.
        return SceneJson::parse(in, nullptr, true, true);
    } catch (const SceneJson::parse_error& e) {
        if (error) *error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
}

// Returns base with the entries of over laid on top. A base rect of [10, 20, 100, 30] under [5, 6]
// becomes [5, 6, 100, 30]. Values that match no special case replace the old ones whole.
SceneJson mergeEntries(const SceneJson& base, const SceneJson& over) {
    if (!base.is_object() || !over.is_object()) return over;
    SceneJson out = base;
    for (const auto& [key, value] : over.items()) {
        // Already acted on by expand; copying it would make the result look unexpanded.
        if (key == "use") continue;
        if (key == "children") {
            if (out.contains("children")) {
                mergeChildren(out["children"], value);
            } else {
                out["children"] = value;
            }
        } else if (key == "rect" && value.is_array() && value.size() == 2 && out.contains("rect") &&
                   out["rect"].is_array() && out["rect"].size() == 4) {
            // A position alone keeps the prefab's size.
            out["rect"][0] = value[0];
            out["rect"][1] = value[1];
        } else if (!isObjectKey(key) && value.is_object() && out.contains(key) &&
                   out[key].is_object()) {
            // Merges one level deep: fields not mentioned keep the prefab's values, but a nested
            // object or array is replaced whole.
            for (const auto& [field, fieldValue] : value.items()) out[key][field] = fieldValue;
        } else {
            out[key] = value;
        }
    }
    return out;
}

std::optional<SceneJson> ScenePrefabs::expand(const SceneJson& entry, std::string* error) {
    return expand(entry, 0, error);
}

std::optional<SceneJson> ScenePrefabs::expand(const SceneJson& entry, int depth,
                                              std::string* error) {
    // An entry without \"use\" comes back unchanged, its children not looked at; expandTree is
    // what goes down into them.
    if (!entry.is_object() || !entry.contains("use")) return entry;
    const SceneJson& use = entry["use"];
    if (!use.is_string()) {
        if (error) *error = "'use' names a prefab: expected a string";
        return std::nullopt;
    }
    if (depth >= kMaxPrefabDepth) {
        if (error) {
            *error = "prefabs use each other in a circle (at '" + use.get<std::string>() + "')";
        }
        return std::nullopt;
    }
    const SceneJson* prefab = load(use.get<std::string>(), error);
    if (!prefab) return std::nullopt;
    // The prefab's children are expanded too, so the entry's children find theirs by name.
    auto base = expandTree(*prefab, depth + 1, error);
    if (!base) return std::nullopt;
    return mergeEntries(*base, entry);
}

// Expands the entry first and its children after, so children the entry added to a prefab are
// expanded as well.
std::optional<SceneJson> ScenePrefabs::expandTree(const SceneJson& entry, int depth,
                                                  std::string* error) {
    auto out = expand(entry, depth, error);
    if (!out || !out->is_object() || !out->contains("children")) return out;
    SceneJson& children = (*out)["children"];
    if (!children.is_array()) return out;
    for (SceneJson& child : children) {
        // Children keep the same depth, because the limit counts prefabs inside prefabs, not
        // levels of objects.
        auto expanded = expandTree(child, depth, error);
        if (!expanded) return std::nullopt;
        child = std::move(*expanded);
    }
    return out;
}

// Failures are cached too, so a bad prefab is read once and gives the same error at each use.
// expand still uses the returned pointer while nested loads add entries, so cache_ must be a
// container that does not move its elements on insertion.
const SceneJson* ScenePrefabs::load(const std::string& name, std::string* error) {
    auto it = cache_.find(name);
    if (it == cache_.end()) it = cache_.emplace(name, read(name)).first;
    const Loaded& loaded = it->second;
    if (!loaded.json && error) *error = loaded.error;
    return loaded.json ? &*loaded.json : nullptr;
}

ScenePrefabs::Loaded ScenePrefabs::read(const std::string& name) const {
    // Plain names only: a prefab is always a file of the prefab folder.
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos) {
        return {std::nullopt, "'" + name + "' is not a prefab name"};
    }
    const std::filesystem::path file = folder_ / (name + ".json");
    if (!std::filesystem::exists(file)) {
        return {std::nullopt, "no prefab '" + name + "' (" + file.string() + ")"};
    }
    std::string why;
    auto json = readSceneJson(file, &why);
    if (!json) return {std::nullopt, "prefab '" + name + "' (" + file.string() + "): " + why};
    if (!json->is_object()) {
        return {std::nullopt,
                "prefab '" + name + "' (" + file.string() + ") is not an object entry"};
    }
    return {std::move(json), {}};
}

}  // namespace engine
