// The command line of the application services: the wall clock's offset and --no-open.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RunSupport.h"
#include "platform/core/World.h"
#include "platform/sdk/Links.h"
#include "platform/sdk/WallClock.h"

namespace {

// Gives no value when the arguments are refused, and then leaves the reason in `error`.
std::optional<app::Options> parse(std::vector<std::string> args, std::string* error) {
    return app::parseOptions(args, error);
}

TEST(ApplicationOptions, TakeAnyFiniteNumberOfHoursAndNoOpen) {
    std::string error;
    // The rows cover a value as its own argument, a value after an equals sign, an exponent (1e1
    // is 10) and the default of 0. These numbers have exact binary forms, so they can be compared
    // without a tolerance.
    const std::pair<std::vector<std::string>, double> cases[] = {
        {{"--clock-offset-hours", "-30.5"}, -30.5},
        {{"--clock-offset-hours=50"}, 50},
        {{"--clock-offset-hours", "1e1"}, 10},
        {{"--headless"}, 0},
    };
    for (const auto& [args, hours] : cases) {
        auto o = parse(args, &error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->clockOffsetHours, hours) << args[0];
        EXPECT_FALSE(o->noOpen);
    }
    auto o = parse({"--no-open", "--headless"}, &error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->noOpen);
}

TEST(ApplicationOptions, MistakesSayWhatIsWrong) {
    // The messages are searched for as parts of the error. The number has to be finite, within the
    // range and the whole argument: 2e6 is above 1000000, and 3h has text after its number.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--clock-offset-hours"}, "--clock-offset-hours needs a number of hours"},
        {{"--clock-offset-hours", "soon"},
         "--clock-offset-hours needs a number of hours from -1000000 to 1000000, got 'soon'"},
        {{"--clock-offset-hours", "nan"}, "got 'nan'"},
        {{"--clock-offset-hours", "inf"}, "got 'inf'"},
        {{"--clock-offset-hours", "2e6"}, "got '2e6'"},
        {{"--clock-offset-hours", "3h"}, "got '3h'"},
        {{"--no-open=yes"}, "--no-open takes no value"},
    };
    for (const auto& [args, message] : cases) {
        // Declared inside the loop so that the message of one row can't satisfy the next.
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args.back();
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

TEST(ApplicationOptions, HelpListsThem) {
    const std::string help = app::helpText();
    for (const char* flag : {"--clock-offset-hours H", "--no-open"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

// Only the window, and only without --no-open, hands links to the desktop.
TEST(ApplicationOptions, OnlyTheWindowWithoutNoOpenGetsAnOpener) {
    struct Case {
        std::vector<std::string> args;
        bool window;
        bool opener;
    };
    // Whether there is a window is passed to setUpApplication separately and isn't read from
    // `--headless`, so the rows have to keep the two in agreement.
    for (const Case& c : {Case{{}, true, true}, Case{{"--no-open"}, true, false},
                          Case{{"--headless"}, false, false},
                          Case{{"--headless", "--clock-offset-hours", "-4"}, false, false}}) {
        std::string error;
        auto options = parse(c.args, &error);
        ASSERT_TRUE(options) << error;
        // Links and the wall clock are looked up by world, so a new world per row starts without
        // an opener or an offset from the row before.
        engine::World world;
        std::ostringstream err;
        app::setUpApplication(world, *options, c.window, err);
        EXPECT_EQ(engine::Links::of(world).hasOpener(), c.opener);
        // The offset is applied with or without a window: the last row is headless and still
        // expects -4.
        EXPECT_EQ(engine::WallClock::of(world).offsetHours(), options->clockOffsetHours);
        EXPECT_EQ(err.str(), "");  // the shipped link settings load
        EXPECT_FALSE(engine::Links::of(world).address("privacyPolicy").empty());
    }
}

}  // namespace
