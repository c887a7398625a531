// An autoplayed run that ends with its levels has time for each of them, and says so when
// the time runs out before they have all ended.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/RunLoop.h"
#include "platform/core/Clock.h"
#include "support/TempDir.h"

namespace {

// Headless frames with a short time for each autoplayed level.
class ShortLimitFrontend final : public app::RunFrontend {
  public:
    explicit ShortLimitFrontend(double perLevel) : perLevel_(perLevel) {}
    std::unique_ptr<engine::Clock> makeClock() override {
        return std::make_unique<engine::VirtualClock>();
    }
    engine::ScriptRunner::Options scriptOptions() const override { return {}; }
    double unattendedLimit(bool autoplayed) const override { return autoplayed ? perLevel_ : 10; }

  private:
    double perLevel_;
};

TEST(AutoplayLimit, EachLevelHasItsOwnTimeAndARunCutShortSaysSo) {
    struct Row {
        const char* name;
        double perLevel;
        int levels;
        bool allPlayed;
    };
    // A level of the bot's takes about 20 s of game time from the menus to its outcome.
    const Row rows[] = {
        {"time enough for each level", 40, 3, true},
        {"too little time for any", 4, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TempDir dir;
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.autoplayLevels = row.levels;
        options.dataDir = dir.path().string();
        options.report = "-";
        ShortLimitFrontend frontend(row.perLevel);
        std::ostringstream out, err;
        ASSERT_EQ(app::runGame(options, frontend, out, err), 0) << err.str();
        const std::string text = out.str();
        const nlohmann::json report = nlohmann::json::parse(text.substr(text.find('{')));
        const bool warned =
            err.str().find("the time limit ended the run with") != std::string::npos;
        EXPECT_EQ(report["levels_played"].get<int>() == row.levels, row.allPlayed) << text;
        EXPECT_LE(report["sim_seconds"].get<double>(), row.perLevel * row.levels + 3);
        EXPECT_EQ(warned, !row.allPlayed) << err.str();
    }
}

}  // namespace
