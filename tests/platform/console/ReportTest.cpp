/*
 * Checks the JSON report on a run: the order of its keys, the values taken from the world, and the
 * writing of it to a stream or a file. Report::build fills in what the engine knows and leaves the
 * game's own keys null, for an optional hook to fill.
 */
#include "platform/console/Report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/World.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.scenes().add("Empty", 0, [](Scene&) {});
        world.scenes().loadNow(0);
        // At half speed, 120 frames of 1/60 second make 120 / 60 * 0.5 = 1.0 second of scaled
        // time; unscaled it would be 2.0.
        world.time().setTimeScale(0.5f);
        world.advanceFrames(120);
    }
    World world;
};

TEST_F(ReportTest, EngineKeysFilledGameKeysNullInOrder) {
    // The wall time is passed in by the caller, so the test can expect an exact number.
    Report::Json r = Report::build(world, 0.25);
    std::vector<std::string> keys;
    for (auto& [key, value] : r.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "mode", "level", "outcome", "points",
                                              "coins", "player_health", "enemies_alive", "kills",
                                              "frames", "sim_seconds", "wall_seconds"}));
    EXPECT_EQ(r["scene"], "Empty");
    EXPECT_EQ(r["frames"], 120);
    EXPECT_NEAR(r["sim_seconds"].get<double>(), 1.0, 1e-9);  // scaled time
    EXPECT_EQ(r["wall_seconds"], 0.25);
    EXPECT_TRUE(r["outcome"].is_null());
    EXPECT_TRUE(r["points"].is_null());

    // The keys already exist when the hook runs, so assigning to them fills them where they stand.
    Report::Json filled = Report::build(world, 0, [](World&, Report::Json& j) {
        j["outcome"] = "won";
        j["points"] = 40;
    });
    EXPECT_EQ(filled["outcome"], "won");
    EXPECT_EQ(filled["points"], 40);
    EXPECT_EQ(filled.begin().key(), "scene");  // the hook keeps the order
}

TEST_F(ReportTest, WritesWholeFilesOrStandardOutput) {
    Report::Json r = Report::build(world, 0);
    std::ostringstream out;
    std::string error;
    // The name "-" sends the report to the given stream instead of a file.
    ASSERT_TRUE(Report::write(r, "-", out, &error)) << error;
    EXPECT_EQ(Report::Json::parse(out.str()), r);

    testing::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    auto file = dir / "report.json";
    { std::ofstream(file) << "an older, longer report that must not leave a tail behind"; }
    ASSERT_TRUE(Report::write(r, file.string(), out, &error)) << error;
    std::ifstream in(file);
    EXPECT_EQ(Report::Json::parse(in), r);
    // No temporary file may be left beside the report once write has returned.
    EXPECT_FALSE(std::filesystem::exists(dir / "report.json.tmp"));

    // A missing folder is not created; the write fails and the error names the full path.
    EXPECT_FALSE(Report::write(r, (dir / "missing" / "r.json").string(), out, &error));
    EXPECT_EQ(error, "cannot write the report to " + (dir / "missing" / "r.json").string());
}

}  // namespace
}  // namespace engine
