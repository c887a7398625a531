// The game's scene files: every file in data/scenes/ loads as its scene without a single
// reported mistake, every prefab builds on its own, and an edited file shows at the next
// load without a rebuild.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/DataTables.h"
#include "content/Scenes.h"
#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenefile/SceneFile.h"
#include "platform/scenefile/ScenePath.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Keeps only the Error records and joins them as "tag: message" lines, so a failed expectation
// prints the mistakes themselves. With no errors the result is empty.
std::string errorsOf(const engine::LogCapture& log) {
    std::string out;
    for (const auto& r : log.records()) {
        if (r.level == engine::LogLevel::Error) out += r.tag + ": " + r.message + "\n";
    }
    return out;
}

fs::path scenesDirectory() {
    return content::DataTables::defaultDirectory() / "scenes";
}

TEST(SceneFiles, EveryFileLoadsAsItsSceneWithoutAMistake) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(scenesDirectory())) {
        // Skips everything but the scene files themselves, such as the prefabs directory. The
        // file's stem is the scene name, so GamePlay.json must be registered as "GamePlay".
        if (entry.path().extension() != ".json") continue;
        const std::string scene = entry.path().stem().string();
        SCOPED_TRACE(scene);
        ++files;
        engine::World world;
        content::registerScenes(world);
        ASSERT_TRUE(world.scenes().has(scene)) << "no scene is registered for " << entry.path();
        // The capture starts after registration, so the count covers the load and the two frames
        // that follow it.
        engine::LogCapture log;
        ASSERT_TRUE(world.scenes().loadNow(scene));
        world.advanceFrames(2);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << errorsOf(log);
    }
    // Without this, a directory holding no scene files would pass with nothing checked.
    EXPECT_GE(files, 2);
}

TEST(SceneFiles, EveryPrefabBuildsOnItsOwn) {
    // This test never calls content::registerScenes, so it registers the game's types itself
    // before building a prefab.
    game::registerGameTypes();
    TempDir dir;
    // The link puts the real prefabs next to the scene files written below, while those files stay
    // out of the shipped data.
    fs::create_directory_symlink(scenesDirectory() / "prefabs", dir.file("prefabs"));
    for (const auto& entry : fs::directory_iterator(scenesDirectory() / "prefabs")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // For a prefab named Crate the file would read {"objects": [{"use": "Crate"}]}.
        const fs::path file =
            dir.write(name + ".json", R"({"objects": [{"use": ")" + name + R"("}]})");
        engine::World world;
        std::vector<engine::SceneFileProblem> problems;
        // The builder captures problems and file by reference. That holds because loadNow runs it
        // within the same pass of the loop.
        world.scenes().add("Prefab", -1, [&](engine::Scene& scene) {
            problems = engine::buildSceneFromFile(scene, file);
        });
        engine::LogCapture log;
        ASSERT_TRUE(world.scenes().loadNow("Prefab"));
        EXPECT_TRUE(problems.empty()) << errorsOf(log);
        EXPECT_EQ(world.scenes().active().rootCount(), 1);
    }
}

// The data directory is chosen through the environment; this puts it back afterwards.
class DataDirectory {
  public:
    explicit DataDirectory(const fs::path& dir) {
        // The old value is copied into a string first, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv("MECHAMORPH_DATA")) old_ = old;
        ::setenv("MECHAMORPH_DATA", dir.c_str(), 1);
    }
    ~DataDirectory() {
        // An unset variable is removed again rather than left empty. The destructor also runs when
        // an ASSERT leaves the test early.
        if (old_) {
            ::setenv("MECHAMORPH_DATA", old_->c_str(), 1);
        } else {
            ::unsetenv("MECHAMORPH_DATA");
        }
    }

  private:
    std::optional<std::string> old_;
};

// Replaces the first match only. If the text is missing, the ASSERT fails the test and leaves this
// helper with the file unchanged, but the caller carries on.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the next reader sees the whole
    // text.
    std::ofstream(file) << text;
}

TEST(SceneFiles, AButtonsLabelAndPlaceChangeInTheFileAlone) {
    TempDir dir;
    fs::copy(content::DataTables::defaultDirectory(), dir.path(), fs::copy_options::recursive);
    // The copy is made before the variable changes. The guard is declared before the world, so it
    // is undone only after the world is gone.
    const DataDirectory data(dir.path());
    engine::World world;
    content::registerScenes(world);
    const fs::path file = dir.path() / "scenes" / "GamePlay.json";
    replaceIn(file, R"("Text": {"text": "RESUME"})", R"("Text": {"text": "GO ON"})");
    replaceIn(file, R"("name": "ResumeButton", "rect": [0, 70, 260, 64])",
              R"("name": "ResumeButton", "rect": [0, 80, 260, 64])");

    // The edits were made after registerScenes and before this load, so the checks below pass only
    // if the file is read at load time.
    ASSERT_TRUE(world.scenes().loadNow("GamePlay"));
    engine::GameObject* resume =
        engine::findScenePath(world.scenes().active(), "Dialogs/PauseDialouge/ResumeButton");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->transform().find("Label")->gameObject().getComponent<engine::Text>()->text,
              "GO ON");
    EXPECT_EQ(resume->getComponent<engine::RectTransform>()->anchoredPosition,
              (engine::Vec2{0, 80}));
}

}  // namespace
