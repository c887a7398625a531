#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

// The ad components' editor settings: unit ids, delays, options and flags, by class name
// and field name, from the game's data/ads.json and then the player's `<data dir>/ads.json`,
// which replaces the fields it names (a list replaces the whole list). Enumerations are
// written by name ("Awak") or number. A mistake is reported with its file and entry and that
// entry keeps its value; nothing else is lost.
class AdSettings {
  public:
    static constexpr const char* kFileName = "ads.json";

    // Reads both files (either may be missing) and keeps them for the world.
    static AdSettings& install(engine::World& world, const std::filesystem::path& gameFile,
                               const std::filesystem::path& playerFile);
    // The world's settings; empty ones if none were installed.
    static AdSettings& of(engine::World& world);

    // Sets the component's fields that the files name for its class. Components of other
    // classes are left alone.
    void apply(engine::Component& component) const;

    // Problems found so far, each "file: Class.field: what".
    const std::vector<std::string>& problems() const { return *problems_; }

  private:
    struct Source {
        std::string name;  // for messages
        nlohmann::json json;
    };
    void read(const std::filesystem::path& file);

    std::vector<Source> sources_;
    std::shared_ptr<std::vector<std::string>> problems_ =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace game
