#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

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
};

// The tables a designer tunes, read once at start-up from the data directory.
struct ClipData {
    std::string name;
    double length = 0;
};

struct DataTables {
    std::vector<LevelData> levels;
    SessionData session;
    std::vector<ClipData> clips;

    // Throws DataError for a missing, unreadable or malformed file.
    static DataTables load(const std::filesystem::path& dataDirectory);
    // The game's data directory: $MECHAMORPH_DATA if set, else the one it was built with.
    static std::filesystem::path defaultDirectory();
};

}  // namespace content
