/*
 * Checks the command line at two levels: parseOptions turning arguments into Options or an error
 * message, and app::run turning them into an exit code and text on two streams. Parsing cases go
 * through the local helper, where an empty result means failure. Messages are matched by
 * substring, so the text around the expected part is free to change. A bad command line must exit
 * with 2 and a good one with 0.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

namespace {

using app::Options;

// Gives parseOptions somewhere to write its message even when the caller does not ask for it.
std::optional<Options> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string ignored;
    return app::parseOptions(args, error ? error : &ignored);
}

TEST(WindowOptions, ReadsTheWindowFlags) {
    // Values come in both spellings, as the next argument and after an equals sign. A flag with
    // two values may mix them: --screenshot-at=0.5 still takes its file from the argument that
    // follows.
    auto o = parse({"--window-size", "1920x1080", "--fullscreen", "--mute", "--screenshot-at",
                    "2.5", "late.png", "--screenshot-at=0.5", "early.png", "--bench-frames=120"});
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->windowSize);
    EXPECT_EQ(o->windowSize->width, 1920);
    EXPECT_EQ(o->windowSize->height, 1080);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->mute);
    // Screenshots keep the order of the command line and are not sorted by time, so 2.5 stays
    // ahead of 0.5.
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].seconds, 2.5);
    EXPECT_EQ(o->screenshots[0].file, "late.png");
    EXPECT_EQ(o->screenshots[1].seconds, 0.5);
    EXPECT_EQ(o->screenshots[1].file, "early.png");
    EXPECT_EQ(o->benchFrames, 120);
}

TEST(WindowOptions, MistakesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The last two rows put --headless before and after the window flag, so the conflict must be
    // found whichever comes first.
    const Case cases[] = {
        {{"--window-size", "1280"},
         "--window-size needs WIDTHxHEIGHT, each 64 to 16384, got '1280'"},
        {{"--window-size", "10x10"}, "got '10x10'"},
        {{"--window-size", "1280x720x3"}, "got '1280x720x3'"},
        {{"--window-size", "-5x720"}, "got '-5x720'"},
        {{"--window-size"}, "--window-size needs a value"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--screenshot-at"}, "--screenshot-at needs SECONDS and FILE"},
        {{"--screenshot-at", "soon", "a.png"},
         "needs a number of seconds of 0 or more, got 'soon'"},
        {{"--screenshot-at", "-1", "a.png"}, "got '-1'"},
        {{"--screenshot-at", "1"}, "--screenshot-at 1 needs a FILE"},
        {{"--bench-frames", "0"}, "--bench-frames needs a whole number from 1 to 1000000, got '0'"},
        {{"--bench-frames", "many"}, "got 'many'"},
        {{"--headless", "--screenshot-at", "1", "a.png"}, "--screenshot-at needs the window"},
        {{"--bench-frames", "10", "--headless"}, "--bench-frames needs the window"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(WindowOptions, HelpListsThem) {
    const std::string help = app::helpText();
    for (const char* flag : {"--window-size WxH", "--fullscreen", "--mute",
                             "--screenshot-at S FILE", "--bench-frames N"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

TEST(WindowOptions, ARunWithAWindowOnlyFlagHeadlessIsABadCommandLine) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::run({"--headless", "--screenshot-at", "1", "x.png"}, out, err), 2);
    EXPECT_NE(err.str().find("--screenshot-at needs the window"), std::string::npos);
}

}  // namespace

TEST(CommandLine, VersionPrintsTheNameAndVersionOnly) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::run({"--version"}, out, err), 0);
    // regex_match has to cover the whole output, so an extra line or a missing final newline fails
    // too.
    EXPECT_TRUE(std::regex_match(out.str(), std::regex(R"(mechamorph \d+\.\d+\.\d+\n)")))
        << out.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(app::run({"--version=2"}, out, err), 2);
    EXPECT_NE(err.str().find("--version takes no value"), std::string::npos) << err.str();
}
