// Recording a run and playing it back: an autoplayed level replays to the same report, and
// a replay that drifts names the first frame whose state differs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using testsupport::TempDir;

// What one run of the program left behind. `code` is its exit code, or 128 plus the signal number
// if a signal ended it.
struct Outcome {
    int code = 0;
    std::string out, err;
};

// A file that can't be opened reads as empty text; the expectations on the text then fail instead
// of this function.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program in a process of its own, as a player runs it: a run's physics orders its
// contacts by object handles, which a process numbers from its own start.
Outcome run(const std::vector<std::string>& args) {
    TempDir streams;
    std::string command = MM_PROGRAM;
    // The single quotes keep the shell from splitting or expanding an argument, so an argument
    // must not contain a single quote itself.
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >" + streams.file("out").string() + " 2>" + streams.file("err").string();
    const int status = std::system(command.c_str());
    Outcome r;
    // std::system returns a wait status, not the exit code. An exit with 3 gives 3; an end by
    // signal 11 gives 128 + 11 = 139, which differs from the codes the tests expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = readAll(streams.file("out"));
    r.err = readAll(streams.file("err"));
    return r;
}

// The report without the one key that may differ, the wall time.
nlohmann::json reportOf(const std::string& out) {
    // Whatever is printed before the first brace is skipped. Output without a report gives a null
    // value and broken JSON a discarded one, so neither throws; the comparisons in the tests fail
    // instead.
    const size_t start = out.find('{');
    if (start == std::string::npos) return {};
    nlohmann::json report = nlohmann::json::parse(out.substr(start), nullptr, false);
    if (report.is_object()) report.erase("wall_seconds");
    return report;
}

std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts back the line ends that linesOf strips. Truncating lets the rows of a test write to the
// same file one after the other.
void writeLines(const std::string& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
}

// One autoplayed level, recorded: the bot's input and button presses are what replays.
class Replay : public ::testing::Test {
  protected:
    // Runs before each test of the fixture, so each has its own recording. If the run fails, the
    // assertion here keeps the test's body from running.
    void SetUp() override {
        recorded_ = run({"--headless", "--autoplay", "--scene", "GamePlay", "--data-dir",
                         dir_.path().string(), "--record", recording_, "--report", "-"});
        ASSERT_EQ(recorded_.code, 0) << recorded_.err;
    }
    // Passes no scene, data directory or autoplay option: the recording itself has to supply what
    // the run needs.
    Outcome replay(const std::string& file) {
        return run({"--headless", "--replay", file, "--report", "-"});
    }

    TempDir dir_;
    // Built from `dir_`, so it must stay declared after it; members are initialised in the order
    // of their declaration.
    const std::string recording_ = dir_.file("level.replay").string();
    Outcome recorded_;
};

TEST_F(Replay, AnAutoplayedLevelReplaysToTheSameReport) {
    const nlohmann::json report = reportOf(recorded_.out);
    // A level that was won shows that the recording covers play up to an outcome and not just a
    // few first frames.
    ASSERT_EQ(report["outcome"], "won") << recorded_.out;
    const Outcome r = replay(recording_);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("every frame as recorded"), std::string::npos) << r.err;
    EXPECT_EQ(reportOf(r.out), report);
}

TEST_F(Replay, ADriftingReplayNamesTheFirstFrameThatDiffers) {
    const std::vector<std::string> lines = linesOf(recording_);
    // A line of the recording is a JSON array that starts with the frame number, as in
    // [100,"hash",...]. It is called on lines already known to hold an event.
    auto frameOf = [](const std::string& line) {
        return nlohmann::json::parse(line)[0].get<int>();
    };
    auto is = [](const std::string& line, const char* what) {
        return line.find(std::string("\"") + what + "\"") != std::string::npos;
    };
    // The bot's first button press, which the rest of the level follows from.
    size_t press = 0;
    while (press < lines.size() && !is(lines[press], "control")) ++press;
    // Without a button press in the recording the index would be past the end, and the next line
    // and the erase in the table would go wrong.
    ASSERT_LT(press, lines.size());
    const int pressFrame = frameOf(lines[press]);

    struct Row {
        const char* name;
        std::function<void(std::vector<std::string>&)> edit;
        int code;
        std::string said;
    };
    // The codes are 0 for a replay that matches, 1 for one that drifts and 2 for a file that can't
    // be used. Cutting the recording after the hash of frame 300 leaves frames 0 to 300, which is
    // 301 frames and no error.
    const Row rows[] = {
        {"a state hash that does not match",
         [&](auto& l) {
             for (auto& line : l) {
                 if (is(line, "hash") && frameOf(line) == 100)
                     line = R"([100,"hash","0123456789abcdef"])";
             }
         },
         1, "differs from frame 100 on (state hash"},
        {"a press left out", [&](auto& l) { l.erase(l.begin() + static_cast<long>(press)); }, 1,
         "differs from frame " + std::to_string(pressFrame) + " on"},
        {"cut short by a crash",
         [&](auto& l) {
             while (!l.empty() && !(is(l.back(), "hash") && frameOf(l.back()) == 300)) l.pop_back();
         },
         0, "replayed 301 frames"},
        {"not a recording", [](auto& l) { l.assign(1, R"({"scores": [1, 2]})"); }, 2,
         "tampered.replay:1: not a recording of this game"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy per row, because the edits are destructive and `press` is an index into the
        // unedited lines.
        std::vector<std::string> edited = lines;
        row.edit(edited);
        const std::string file = dir_.file("tampered.replay").string();
        writeLines(file, edited);
        const Outcome r = replay(file);
        EXPECT_EQ(r.code, row.code) << r.err;
        EXPECT_NE(r.err.find(row.said), std::string::npos) << r.err;
    }
}

TEST(ReplayOptions, WhatTheRecordingDecidesCannotBeGivenAgain) {
    TempDir dir;
    // The file is never created. The first three rows name it and still expect the message about
    // the options, so conflicts are found before the recording is opened.
    const std::string file = dir.file("none.replay").string();
    struct Row {
        std::vector<std::string> args;
        std::string said;
    };
    const Row rows[] = {
        {{"--replay", file, "--seed", "3"}, "--seed cannot be used with --replay"},
        {{"--replay", file, "--record", file}, "--record cannot be used with --replay"},
        {{"--replay", file, "--autoplay"}, "--autoplay cannot be used with --replay"},
        {{"--replay", file}, "cannot read the recording " + file},
        {{"--record", dir.file("no-such-dir/x.replay").string(), "--seconds", "1"},
         "cannot write the recording"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.said);
        // The headless and data directory options may be combined with a replay, as the fourth row
        // gets as far as reading the file.
        std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(row.said), std::string::npos) << r.err;
    }
}

}  // namespace
