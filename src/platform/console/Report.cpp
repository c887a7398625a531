/*
 * Gathers the figures of a run into one JSON object and writes it as indented text to standard
 * output or a file. build() reads the world and lets the game's hook add to the result, which the
 * caller then passes to write().
 */
#include "platform/console/Report.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "platform/core/World.h"

namespace engine {

Report::Json Report::build(World& world, double wallSeconds, const GameHook& hook) {
    Json r = Json::object();
    r["scene"] = world.scenes().active().name();
    // ordered_json keeps insertion order, so placing the keys now fixes their position even if the
    // hook fills them in another order.
    for (const char* key : {"mode", "level", "outcome", "points", "coins", "player_health",
                            "enemies_alive", "kills"}) {
        r[key] = nullptr;
    }
    r["frames"] = world.time().frameCount();
    r["sim_seconds"] = world.time().timePrecise();
    r["wall_seconds"] = wallSeconds;
    // Runs last, so the hook can also replace the engine's values.
    if (hook) hook(world, r);
    return r;
}

bool Report::write(const Json& report, const std::string& target, std::ostream& stdoutStream,
                   std::string* error) {
    const std::string text = report.dump(2) + "\n";
    if (target == "-") {
        stdoutStream << text << std::flush;
        if (!stdoutStream) {
            if (error) *error = "cannot write the report to standard output";
            return false;
        }
        return true;
    }
    namespace fs = std::filesystem;
    const fs::path file(target);
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            if (error) *error = "cannot write the report to " + target;
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error) *error = "cannot write the report to " + target + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
