#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace engine {
struct AnimatorController;
}

namespace content {

// A data file that cannot be used; the message names the file and what is wrong.
class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct LevelData {
    float time = 0;
    int pointsToWin = 0;
    bool showtext = false;
    std::string message;
    std::string freemode;
};

struct SessionData {
    float playerHealth = 100;
    int alwaysActiveEnemies = 0;
    int enemyCounter = 0;
    int advancedCounters[3] = {0, 0, 0};
    std::vector<engine::Vec3> startPoints;
    std::vector<engine::Vec3> spawnPoints;
    std::vector<engine::Vec3> airSpawnPoints;
    std::vector<std::string> voiceOverLines;
    // Body and hand colours of the three robots.
    std::vector<engine::Color> robotColours, robotHandColours;
};

// The tables a designer tunes, read once at start-up from the data directory.
struct BuildingData {
    float x = 0, z = 0, width = 0, depth = 0, height = 0;
};

struct PropData {
    float x = 0, z = 0, heading = 0;
};

struct PondData {
    float x = 0, z = 0, width = 0, depth = 0;
};

struct LayoutData {
    std::string name;
    float groundWidth = 0, groundDepth = 0;
    std::vector<BuildingData> buildings;
    std::vector<PropData> traffic, barrels, enemyCars;
    // Parked cars from the traffic pool, trucks that wreck at once, plain destructible cars.
    std::vector<PropData> pooledTraffic, vehicles, cars;
    PondData pond;
};

struct CarKind {
    std::string name;
    float health = 40;
    float fireRate = 1.5f;
    float volume = 20;
    float speed = 12;
    bool droid = false;
    float flightHeight = 0;
    std::string missile;
};

struct RobotKind {
    std::string name;
    float health = 100;
    float range = 15;
    float bulletSpeed = 40;
    float detectionRadius = 30;
    bool patrol = true;
    std::string controller;  // file in data/anim/
    bool backpack = false;   // an armoured pack on its back, hit for its health
};

struct ClipData {
    std::string name;
    double length = 0;
};

struct DataTables {
    std::vector<LevelData> levels;
    SessionData session;
    std::vector<ClipData> clips;
    std::vector<LayoutData> layouts;
    std::vector<RobotKind> robots;
    std::vector<CarKind> cars;
    std::filesystem::path directory;

    // Throws DataError for a missing, unreadable or malformed file.
    static DataTables load(const std::filesystem::path& dataDirectory);
    // The game's data directory: $MECHAMORPH_DATA when it is set (it must hold the game's
    // tables), else the first of `../share/mechamorph` beside the program and the source
    // tree's data/ it was built from that holds them. Throws DataError naming every place
    // it looked when none does.
    static std::filesystem::path defaultDirectory();
    // The same search over the given places; an empty path is a place not to look. On
    // failure returns nothing and says where it looked in *error.
    struct Search {
        std::filesystem::path executable;   // the running program
        std::filesystem::path buildTree;    // data/ of the source tree it was built from
        std::filesystem::path environment;  // $MECHAMORPH_DATA
    };
    static std::optional<std::filesystem::path> findDirectory(const Search& where,
                                                              std::string* error);

    // DataError naming enemies.json unless every kind is one of its robots or cars.
    void requireEnemyKinds(const std::vector<std::string>& kinds, const std::string& user) const;

    // An animation controller of anim/, read once and shared; DataError naming the file
    // when it cannot be read.
    std::shared_ptr<const engine::AnimatorController> controller(const std::string& file) const;

  private:
    mutable std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
};

}  // namespace content
