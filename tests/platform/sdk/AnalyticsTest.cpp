/*
 * Checks that a progression event reaches the log, the list returned by events() and, when the
 * world has a data directory, a file with one JSON object per line. Analytics::of hands back the
 * same object for the same World, so a test sets the options and moves time first, then sends
 * events and compares the places they went. The LogCapture is created ahead of the calls whose
 * messages are checked. When the file cannot be written, the event stays in memory and one error
 * is logged.
 */
#include "platform/sdk/Analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsTestSupport.h"

using namespace engine;
using engine::testing::TempDir;

TEST(AnalyticsTest, ProgressionEventsAreLoggedKeptAndAppendedAsJsonLines) {
    TempDir tmp;
    // Neither "not" nor "yet" exists under the temporary directory, so the write has to create
    // both levels before it can open the file.
    const auto dataDirectory = tmp.path() / "not" / "yet";
    WorldOptions options;
    options.dataDirectory = dataDirectory;
    World world(std::move(options));
    world.time().setTimeScale(0);
    // With the time scale at 0 the scaled clock stands still. The 60 frames still have to show up
    // as 1.0 second in the file, at 1/60 second a frame.
    world.advanceFrames(60);  // the recorded time is unscaled

    LogCapture capture;
    Analytics& analytics = Analytics::of(world);
    analytics.progressionEvent(std::string(ProgressionStatus::kStart), "Level \"1\"\n");
    analytics.progressionEvent(std::string(ProgressionStatus::kComplete), "bad \xff byte");

    const auto written = engine::testing::readLines(dataDirectory / Analytics::kFileName);
    ASSERT_EQ(written.size(), 2u);
    // Key order is checked on the raw text, because a parsed nlohmann::json object sorts its keys
    // and would hide it.
    EXPECT_EQ(written[0].rfind("{\"time\":", 0), 0u) << written[0];
    const auto first = nlohmann::json::parse(written[0]);
    EXPECT_NEAR(first["time"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(first["event"], "progression");
    EXPECT_EQ(first["status"], "start");
    EXPECT_EQ(first["name"], "Level \"1\"\n");
    // The byte FF can't occur in UTF-8, so it is written as the replacement character U+FFFD,
    // whose bytes are EF BF BD. The rest of the name survives.
    EXPECT_EQ(nlohmann::json::parse(written[1])["name"], "bad \xEF\xBF\xBD byte");

    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[1].status, "complete");
    ASSERT_GE(capture.records().size(), 1u);
    const LogRecord& record = capture.records()[0];
    EXPECT_EQ(record.level, LogLevel::Info);
    EXPECT_EQ(record.tag, "Analytics");
    EXPECT_EQ(record.message, "progression start: Level \"1\"\n");
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST(AnalyticsTest, WithoutADataDirectoryEventsStayInMemory) {
    World world;
    LogCapture capture;
    Analytics& analytics = Analytics::of(world);
    EXPECT_EQ(&Analytics::of(world), &analytics);
    analytics.initialize();
    // The second call must change nothing: the "initialized" message is counted once below.
    analytics.initialize();
    EXPECT_TRUE(analytics.initialized());
    EXPECT_EQ(capture.count("initialized"), 1);

    analytics.progressionEvent(std::string(ProgressionStatus::kFail), "Level 2");
    EXPECT_TRUE(analytics.filePath().empty());
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].name, "Level 2");
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST(AnalyticsTest, AFailedWriteIsLoggedAsAnErrorAndTheEventIsKept) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& dataDirectory);
    };
    // The two cases fail at different steps: a file sits where the directory should be, or the
    // directory is fine but its log file name is taken by a directory.
    const std::vector<Case> cases{
        {"data directory is a file",
         [](const std::filesystem::path& dir) { engine::testing::writeFile(dir, "x"); }},
        {"log file is a directory",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir / Analytics::kFileName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const auto dataDirectory = tmp.path() / "data";
        c.prepare(dataDirectory);
        WorldOptions options;
        options.dataDirectory = dataDirectory;
        World world(std::move(options));
        LogCapture capture;
        Analytics& analytics = Analytics::of(world);
        analytics.progressionEvent("start", "Level 1");
        EXPECT_EQ(capture.count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains("event not saved"));
        EXPECT_EQ(analytics.events().size(), 1u);
    }
}
