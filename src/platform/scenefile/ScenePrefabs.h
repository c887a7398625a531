#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/scenefile/SceneValues.h"

namespace engine {

// Reads a scene or prefab file: JSON with // and /* */ comments allowed. On failure returns
// nothing and says why in `error`.
std::optional<SceneJson> readSceneJson(const std::filesystem::path& file, std::string* error);

// `over` laid on `base`: the keys of `over` win, except that component entries override
// field by field, a "rect" of only a position keeps the base's size, and children merge by
// name into the base's children (a child that names a prefab or a template of its own is
// always a new one).
SceneJson mergeEntries(const SceneJson& base, const SceneJson& over);

// The keys of an object entry that are not component types.
std::span<const std::string_view> objectKeys();
bool isObjectKey(std::string_view key);

// Prefabs: object entries kept one per file, `<folder>/<name>.json`, that an entry names
// with "use" and changes what it needs to.
class ScenePrefabs {
  public:
    explicit ScenePrefabs(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The entry with its prefab (and that one's prefab, and so on) merged under it; the
    // entry itself when it uses none. On a missing or broken prefab returns nothing and
    // says why in `error`.
    std::optional<SceneJson> expand(const SceneJson& entry, std::string* error);

  private:
    std::optional<SceneJson> expand(const SceneJson& entry, int depth, std::string* error);
    std::optional<SceneJson> expandTree(const SceneJson& entry, int depth, std::string* error);
    struct Loaded {
        std::optional<SceneJson> json;
        std::string error;
    };
    const SceneJson* load(const std::string& name, std::string* error);
    Loaded read(const std::string& name) const;

    std::filesystem::path folder_;
    std::map<std::string, Loaded> cache_;
};

}  // namespace engine
