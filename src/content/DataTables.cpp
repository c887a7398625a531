/*
 * Reads the game's JSON tables into plain structs and finds the directory that holds them.
 * DataTables::load runs one loader per table; each reads through readJson and field, checks sizes
 * and ranges, and throws a DataError naming the file and the place at the first thing wrong, so a
 * partly filled DataTables is never returned. findDirectory and defaultDirectory choose the
 * directory to load from. Animator controllers are not part of load: controller reads each on
 * first request and shares it afterwards.
 */
#include "content/DataTables.h"

#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "game/progress/PrefKeys.h"

namespace content {
namespace {

using nlohmann::json;

// Turns both an unopenable file and a syntax error into DataError, so that callers meet one kind
// of exception and the message names the file.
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
        // Numbers convert between whole and fractional: 5 reads as 5.0f, and 2.7 read as an int
        // becomes 2 without an error. A string where a number belongs ends in the catch below.
        return object.at(key).get<T>();
    } catch (const json::exception&) {
        throw DataError(where + ": '" + key + "' has the wrong type");
    }
}

// Reads a list of [x, y, z] triples. An empty list is accepted here; loadSession refuses it where
// at least one point is needed.
std::vector<engine::Vec3> points(const json& object, const char* key, const std::string& where) {
    std::vector<engine::Vec3> out;
    for (const auto& p : field<std::vector<std::vector<float>>>(object, key, where)) {
        if (p.size() != 3) throw DataError(where + ": every entry of '" + key + "' needs x, y, z");
        out.push_back({p[0], p[1], p[2]});
    }
    return out;
}

std::vector<engine::Color> colours(const json& object, const char* key, const std::string& where) {
    std::vector<engine::Color> out;
    for (const auto& c : field<std::vector<std::vector<float>>>(object, key, where)) {
        if (c.size() != 3) throw DataError(where + ": every entry of '" + key + "' needs r, g, b");
        // The file gives three numbers for a colour, so alpha is always 1.
        out.push_back(engine::Color{c[0], c[1], c[2], 1.0f});
    }
    return out;
}

std::vector<LevelData> loadLevels(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    const auto list = field<std::vector<json>>(doc, "levels", name);
    // The count must match exactly, neither fewer nor more, since it is fixed in the game's code.
    if (static_cast<int>(list.size()) != game::kLevelsPerMode) {
        throw DataError(name + ": 'levels' must have " + std::to_string(game::kLevelsPerMode) +
                        " entries, has " + std::to_string(list.size()));
    }
    std::vector<LevelData> levels;
    for (size_t i = 0; i < list.size(); ++i) {
        // Levels have no name in the file, so messages point at them by position, counted from 0.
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
    // Checked before the loop below, which reads exactly three entries and would otherwise run
    // past the end of a shorter list.
    if (counters.size() != 3) throw DataError(name + ": 'advancedCounters' needs 3 numbers");
    for (int i = 0; i < 3; ++i) s.advancedCounters[i] = counters[static_cast<size_t>(i)];
    s.startPoints = points(doc, "startPoints", name);
    s.spawnPoints = points(doc, "spawnPoints", name);
    s.airSpawnPoints = points(doc, "airSpawnPoints", name);
    s.voiceOverLines = field<std::vector<std::string>>(doc, "voiceOverLines", name);
    s.robotColours = colours(doc, "robotColours", name);
    s.robotHandColours = colours(doc, "robotHandColours", name);
    // These checks come after all the reading, so a missing key is reported before a wrong count.
    if (s.robotColours.size() != 3 || s.robotHandColours.size() != 3) {
        throw DataError(name +
                        ": 'robotColours' and 'robotHandColours' need one colour per robot (3)");
    }
    if (s.startPoints.empty()) throw DataError(name + ": 'startPoints' is empty");
    // With alwaysActiveEnemies at 5, the file must list at least 7 spawn points.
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
    // Going through a std::map, the clips come out sorted by name, whatever their order in the
    // file.
    for (const auto& [clip, length] : field<std::map<std::string, double>>(doc, "clips", name)) {
        if (!(length > 0)) throw DataError(name + ": clip '" + clip + "' needs a length above 0");
        clips.push_back({clip, length});
    }
    return clips;
}

std::vector<LayoutData> loadLayouts(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    std::vector<LayoutData> layouts;
    for (const json& entry : field<std::vector<json>>(doc, "layouts", name)) {
        LayoutData layout;
        // Read first, so that every later message can say which layout is wrong; only a missing
        // name itself is reported with the file alone.
        layout.name = field<std::string>(entry, "name", name);
        const std::string where = name + ": layout '" + layout.name + "'";
        const auto ground = field<std::vector<float>>(entry, "ground", where);
        if (ground.size() != 2 || !(ground[0] > 0) || !(ground[1] > 0)) {
            throw DataError(where + ": 'ground' needs a width and a depth above 0");
        }
        layout.groundWidth = ground[0];
        layout.groundDepth = ground[1];
        for (const auto& b : field<std::vector<std::vector<float>>>(entry, "buildings", where)) {
            if (b.size() != 5)
                throw DataError(where + ": a building needs x, z, width, depth, height");
            layout.buildings.push_back({b[0], b[1], b[2], b[3], b[4]});
        }
        // Reads one list of props whose entries all have `values` numbers, 2 or 3. With 2 the
        // third field of PropData becomes 0, and the test on `values` also keeps p[2] from being
        // read past the end of a pair.
        auto props = [&](const char* key, std::vector<PropData>& out, size_t values) {
            for (const auto& p : field<std::vector<std::vector<float>>>(entry, key, where)) {
                if (p.size() != values) {
                    throw DataError(where + ": every entry of '" + key + "' needs " +
                                    std::to_string(values) + " numbers");
                }
                out.push_back({p[0], p[1], values > 2 ? p[2] : 0.0f});
            }
        };
        // All of these keys must be present in every layout, but their lists may be empty.
        props("traffic", layout.traffic, 3);
        props("barrels", layout.barrels, 2);
        props("enemyCars", layout.enemyCars, 2);
        props("pooledTraffic", layout.pooledTraffic, 3);
        props("vehicles", layout.vehicles, 3);
        props("cars", layout.cars, 3);
        // Every layout needs a pond; there is no way to leave it out.
        const auto pond = field<std::vector<float>>(entry, "pond", where);
        if (pond.size() != 4 || !(pond[2] > 0) || !(pond[3] > 0)) {
            throw DataError(where + ": 'pond' needs x, z and a width and a depth above 0");
        }
        layout.pond = {pond[0], pond[1], pond[2], pond[3]};
        layouts.push_back(std::move(layout));
    }
    if (layouts.empty()) throw DataError(name + ": 'layouts' is empty");
    return layouts;
}

// Each robot's key in the file becomes its name, which requireEnemyKinds later searches by. The
// map makes the result sorted by that name.
std::vector<RobotKind> loadRobots(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    std::vector<RobotKind> robots;
    for (const auto& [kind, entry] : field<std::map<std::string, json>>(doc, "robots", name)) {
        const std::string where = name + ": robot '" + kind + "'";
        RobotKind r;
        r.name = kind;
        r.health = field<float>(entry, "health", where);
        r.range = field<float>(entry, "range", where);
        r.bulletSpeed = field<float>(entry, "bulletSpeed", where);
        r.detectionRadius = field<float>(entry, "detectionRadius", where);
        r.patrol = field<bool>(entry, "patrol", where);
        r.controller = field<std::string>(entry, "controller", where);
        r.backpack = field<bool>(entry, "backpack", where);
        // Only these three are held above 0; bulletSpeed is taken as the file gives it.
        if (!(r.health > 0) || !(r.range > 0) || !(r.detectionRadius > 0)) {
            throw DataError(where + ": health, range and detectionRadius must be above 0");
        }
        robots.push_back(std::move(r));
    }
    return robots;
}

// Works like loadRobots on the other half of enemies.json, with its own set of fields.
std::vector<CarKind> loadCars(const std::filesystem::path& file) {
    const json doc = readJson(file);
    const std::string name = file.string();
    std::vector<CarKind> cars;
    for (const auto& [kind, entry] : field<std::map<std::string, json>>(doc, "cars", name)) {
        const std::string where = name + ": car '" + kind + "'";
        CarKind c;
        c.name = kind;
        c.health = field<float>(entry, "health", where);
        c.fireRate = field<float>(entry, "fireRate", where);
        c.volume = field<float>(entry, "volume", where);
        c.speed = field<float>(entry, "speed", where);
        c.droid = field<bool>(entry, "droid", where);
        c.flightHeight = field<float>(entry, "flightHeight", where);
        c.missile = field<std::string>(entry, "missile", where);
        // flightHeight is left out of the check, so 0 is allowed for it.
        if (!(c.health > 0) || !(c.fireRate > 0) || !(c.volume > 0) || !(c.speed > 0)) {
            throw DataError(where + ": health, fireRate, volume and speed must be above 0");
        }
        cars.push_back(std::move(c));
    }
    return cars;
}

}  // namespace

// Loads all tables from one directory or throws from the first loader that fails.
DataTables DataTables::load(const std::filesystem::path& dataDirectory) {
    DataTables tables;
    tables.levels = loadLevels(dataDirectory / "levels.json");
    tables.session = loadSession(dataDirectory / "session.json");
    tables.clips = loadClips(dataDirectory / "clips.json");
    tables.layouts = loadLayouts(dataDirectory / "layouts.json");
    // Robots and cars share enemies.json, which is read once for each of the two lists.
    tables.robots = loadRobots(dataDirectory / "enemies.json");
    tables.cars = loadCars(dataDirectory / "enemies.json");
    // Kept because requireEnemyKinds names the file in its message and controller builds its paths
    // from it.
    tables.directory = dataDirectory;
    return tables;
}

// Checks that each wanted kind exists as a robot or a car, and throws at the first that is
// neither. `user` goes into the message to say who needs it. An empty list passes.
void DataTables::requireEnemyKinds(const std::vector<std::string>& kinds,
                                   const std::string& user) const {
    for (const std::string& kind : kinds) {
        // The auto parameter lets one test serve both lists, whose entries are of different types.
        auto named = [&](const auto& entry) { return entry.name == kind; };
        if (std::none_of(robots.begin(), robots.end(), named) &&
            std::none_of(cars.begin(), cars.end(), named)) {
            throw DataError((directory / "enemies.json").string() + ": " + user +
                            " needs the enemy kind '" + kind +
                            "', which is in neither 'robots' nor 'cars'");
        }
    }
}

namespace {

#ifndef MM_DATA_FROM_PROGRAM
// Relative to the directory of the program, not to the working directory. A build may define its
// own path instead.
#define MM_DATA_FROM_PROGRAM "../share/mechamorph"
#endif

// A directory is the game's data when it holds the level table: an unrelated directory of
// the same name is passed over rather than failing later on a missing file.
bool holdsGameData(const std::filesystem::path& dir) {
    // The error_code form makes a missing or unreadable directory answer false rather than throw,
    // so the search can go on to the next place.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "levels.json", ec);
}

}  // namespace

// Looks at the environment's choice, then beside the program, then in the build tree, and returns
// the first that holds the level table. On failure it returns nothing and, if `error` is not null,
// says there where it looked.
std::optional<std::filesystem::path> DataTables::findDirectory(const Search& where,
                                                               std::string* error) {
    // An explicit choice wins, and a wrong one is an error rather than quietly passed over.
    if (!where.environment.empty()) {
        const std::filesystem::path dir = where.environment.lexically_normal();
        if (holdsGameData(dir)) return dir;
        if (error) {
            *error = "MECHAMORPH_DATA is " + dir.string() +
                     ", which does not hold the game's data (levels.json and the other tables)";
        }
        return std::nullopt;
    }
    struct Place {
        std::filesystem::path dir;
        const char* what;
        const char* unknown;  // said when there is no such place
    };
    // An empty path marks an unknown place. Appending to the parent of an empty executable path
    // would instead give a relative path, and the search would then depend on the working
    // directory.
    const Place places[] = {
        {where.executable.empty() ? std::filesystem::path()
                                  : where.executable.parent_path() / MM_DATA_FROM_PROGRAM,
         "beside the program", "beside the program (its location is not known)"},
        {where.buildTree, "the build tree", "no build tree"},
    };
    // Gathers each place passed over, for the message at the end; it goes unused when a directory
    // is found.
    std::string looked;
    for (const auto& [place, what, unknown] : places) {
        if (!looked.empty()) looked += ", ";
        if (place.empty()) {
            looked += unknown;
            continue;
        }
        // Folds the ".." away as text, without asking the disk: /usr/bin/../share/mechamorph
        // becomes /usr/share/mechamorph, which also reads better in the message.
        const std::filesystem::path dir = place.lexically_normal();
        if (holdsGameData(dir)) return dir;
        looked += dir.string() + " (" + what + ")";
    }
    if (error) {
        *error = "the game's data (levels.json and the other tables) was not found; looked in " +
                 looked + ", and MECHAMORPH_DATA is not set. Reinstall the game, or set " +
                 "MECHAMORPH_DATA to its data directory";
    }
    return std::nullopt;
}

// Fills a Search from the running process and throws DataError when nothing is found. The result
// is not kept, so each call searches anew.
std::filesystem::path DataTables::defaultDirectory() {
    Search where;
    // If the link to the program cannot be read, the error lands here and the path stays empty,
    // which findDirectory takes as an unknown location.
    std::error_code ec;
    where.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    where.buildTree = MM_DATA_DIR;
    // A variable set to an empty string counts as not set, so the usual places are searched.
    if (const char* dir = std::getenv("MECHAMORPH_DATA"); dir && *dir) where.environment = dir;
    std::string error;
    if (auto found = findDirectory(where, &error)) return *found;
    throw DataError(error);
}

// Returns the controller read from the file under the "anim" directory. Callers asking for the
// same name share one read-only object, so it is parsed only once per DataTables.
std::shared_ptr<const engine::AnimatorController> DataTables::controller(
    const std::string& file) const {
    auto it = controllers_.find(file);
    if (it != controllers_.end()) return it->second;
    std::string error;
    auto c = engine::loadAnimatorController(directory / "anim" / file, &error);
    // Thrown before anything is stored, so a failed file leaves no entry behind and the next
    // request tries it again.
    if (!c) throw DataError(error);
    return controllers_.emplace(file, std::move(c)).first->second;
}

}  // namespace content
