// A scene that cannot be built is a game failure of the headless run: a message naming the
// file and what is wrong, exit code 3, and never a half-built level played to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/DataTables.h"
#include "support/DataCopy.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

struct Outcome {
    int code = 0;
    std::string out, err;
};

// Calls the application inside the test's own process, with string streams in place of the
// program's output. An empty script means that no script option is passed.
Outcome run(std::vector<std::string> extra, const std::string& script = "") {
    // Holds both the data directory and the script, so it must live until app::run has returned.
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string()};
    if (!script.empty()) {
        args.insert(args.end(), {"--script", dir.write("run.mms", script).string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    Outcome r;
    r.code = app::run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The result is valid JSON with an empty set of robots, so loading it fails on the content and not
// on the syntax. It is read from the default directory while the table is built, before the first
// DataCopy exists.
std::string enemiesWithoutRobots() {
    std::ifstream in(content::DataTables::defaultDirectory() / "enemies.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    doc["robots"] = nlohmann::json::object();
    return doc.dump();
}

TEST(SceneFailure, EndsTheHeadlessRunWithAMessageNamingTheFile) {
    struct Row {
        const char* name;
        std::string file, text;
        std::vector<std::string> args;
        std::string script;
        std::vector<std::string> said;  // on the error stream
        // False where the broken scene is the first one to load. True where the menus or the
        // Hangar were up before the failure.
        bool report;                    // the run had a world to report on
    };
    const std::string built = "the scene 'GamePlay' could not be built: ";
    const Row rows[] = {
        {"started on the level",
         "anim/robot_player.json",
         "{",
         {"--scene", "GamePlay", "--seconds", "3"},
         "",
         {built, "robot_player.json: not valid JSON"},
         false},
        {"reached through the menus by the bot",
         "anim/robot_player.json",
         "{",
         {"--autoplay", "--seconds", "30"},
         "",
         {built, "robot_player.json"},
         true},
        {"loaded by a script",
         "anim/robot_player.json",
         "{",
         {"--scene", "Hangar"},
         "load GamePlay\necho still here\n",
         {"script:1: the game failed: scene 'GamePlay' could not be built", built},
         true},
        {"a scene file that is not JSON",
         "scenes/Splash.json",
         "{\"objects\": [",
         {"--seconds", "3"},
         "",
         {"the scene 'Splash' could not be built: ", "Splash.json: not valid JSON"},
         false},
        {"enemies without robots",
         "enemies.json",
         enemiesWithoutRobots(),
         {"--scene", "Hangar", "--seconds", "1"},
         "",
         {"enemies.json: the level scene needs the enemy kind"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new copy for each row, so the file broken for one row is whole again in the next. It
        // has to exist until the run is over.
        testsupport::DataCopy data;
        data.replace(row.file, row.text);
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--report", "-"});
        const Outcome r = run(args, row.script);
        EXPECT_EQ(r.code, 3) << r.err;
        for (const std::string& line : row.said) {
            EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
        }
        // The script's echo comes after the failing load and must not be reached: the failure ends
        // the script at its first line.
        EXPECT_EQ(r.out.find("still here"), std::string::npos);
        EXPECT_EQ(r.out.find("\"outcome\": \"running\""), std::string::npos) << r.out;
        // The report is the part of the output that has a brace, so finding one stands for a
        // report having been written.
        EXPECT_EQ(r.out.find('{') != std::string::npos, row.report) << r.out;
    }
}

}  // namespace
