#include "content/DataTables.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "game/progress/PrefKeys.h"

namespace content {
namespace {

using nlohmann::json;

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw DataError(file.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw DataError(file.string() + ": not valid JSON (" + e.what() + ")");
    }
}

// Reads `key` of `object` as T, naming the file and the place when it is missing or wrong.
template <class T>
T field(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        throw DataError(where + ": '" + key + "' is missing");
    }
    try {
        return object.at(key).get<T>();
    } catch (const json::exception&) {
        throw DataError(where + ": '" + key + "' has the wrong type");
    }
}

std::vector<engine::Vec3> points(const json& object, const char* key, const std::string& where) {
    std::vector<engine::Vec3> out;
    for (const auto& p : field<std::vector<std::vector<float>>>(object, key, where)) {
        if (p.size() != 3) throw DataError(where + ": every entry of '" + key + "' needs x, y, z");
        out.push_back({p[0], p[1], p[2]});
    }
    return out;
}

std::vector<LevelData> loadLevels(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    const auto list = field<std::vector<json>>(doc, "levels", name);
    if (static_cast<int>(list.size()) != game::kLevelsPerMode) {
        throw DataError(name + ": 'levels' must have " + std::to_string(game::kLevelsPerMode) +
                        " entries, has " + std::to_string(list.size()));
    }
    std::vector<LevelData> levels;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = name + ": level index " + std::to_string(i);
        LevelData level;
        level.time = field<float>(list[i], "time", where);
        level.pointsToWin = field<int>(list[i], "pointsToWin", where);
        level.showtext = field<bool>(list[i], "showtext", where);
        level.message = field<std::string>(list[i], "message", where);
        level.freemode = field<std::string>(list[i], "freemode", where);
        if (!(level.time > 0)) throw DataError(where + ": 'time' must be above 0");
        if (level.pointsToWin <= 0) throw DataError(where + ": 'pointsToWin' must be above 0");
        levels.push_back(std::move(level));
    }
    return levels;
}

SessionData loadSession(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    SessionData s;
    s.playerHealth = field<float>(doc, "playerHealth", name);
    s.alwaysActiveEnemies = field<int>(doc, "alwaysActiveEnemies", name);
    s.enemyCounter = field<int>(doc, "enemyCounter", name);
    const auto counters = field<std::vector<int>>(doc, "advancedCounters", name);
    if (counters.size() != 3) throw DataError(name + ": 'advancedCounters' needs 3 numbers");
    for (int i = 0; i < 3; ++i) s.advancedCounters[i] = counters[static_cast<size_t>(i)];
    s.startPoints = points(doc, "startPoints", name);
    s.spawnPoints = points(doc, "spawnPoints", name);
    s.airSpawnPoints = points(doc, "airSpawnPoints", name);
    s.voiceOverLines = field<std::vector<std::string>>(doc, "voiceOverLines", name);
    if (s.startPoints.empty()) throw DataError(name + ": 'startPoints' is empty");
    if (static_cast<int>(s.spawnPoints.size()) < s.alwaysActiveEnemies + 2) {
        throw DataError(name + ": 'spawnPoints' needs at least alwaysActiveEnemies + 2 entries");
    }
    if (s.airSpawnPoints.empty()) throw DataError(name + ": 'airSpawnPoints' is empty");
    if (s.voiceOverLines.empty()) throw DataError(name + ": 'voiceOverLines' is empty");
    return s;
}

std::vector<ClipData> loadClips(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    std::vector<ClipData> clips;
    for (const auto& [clip, length] : field<std::map<std::string, double>>(doc, "clips", name)) {
        if (!(length > 0)) throw DataError(name + ": clip '" + clip + "' needs a length above 0");
        clips.push_back({clip, length});
    }
    return clips;
}

}  // namespace

DataTables DataTables::load(const std::filesystem::path& dataDirectory) {
    DataTables tables;
    tables.levels = loadLevels(dataDirectory / "levels.json");
    tables.session = loadSession(dataDirectory / "session.json");
    tables.clips = loadClips(dataDirectory / "clips.json");
    return tables;
}

std::filesystem::path DataTables::defaultDirectory() {
    if (const char* dir = std::getenv("MECHAMORPH_DATA"); dir && *dir) return dir;
    return MM_DATA_DIR;
}

}  // namespace content
