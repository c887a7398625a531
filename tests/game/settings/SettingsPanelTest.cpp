/*
 * Checks the two calculations behind the settings panel: moving a volume by tenths and cycling
 * through the window sizes. The volume rule is tested as a plain function, while the size rule
 * runs through an installed Settings, which the panel both reads and changes.
 */
#include "game/settings/SettingsPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/settings/Settings.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

TEST(SettingsPanelTest, VolumeStepsLandOnTheNextTenth) {
    struct Case {
        float volume, direction, want;
    };
    // A value between tenths goes to the neighbouring tenth in the chosen direction, not a full
    // 0.1 away: 0.47 becomes 0.5 going up and 0.4 going down.
    const Case cases[] =
        {
            {0.5f, 1, 0.6f}, {0.5f, -1, 0.4f}, {0.47f, 1, 0.5f}, {0.47f, -1, 0.4f},
            {0.9f, 1, 1.0f}, {0.3f, -1, 0.2f}, {0.0f, 1, 0.1f},  {0.7f, 0, 0.7f},
            {1.0f, 1, 1.1f},  // the setters keep it within 0..1
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_FLOAT_EQ(game::SettingsPanel::stepped(c.volume, c.direction), c.want);
    }
}

TEST(SettingsPanelTest, WindowSizesGoRoundAndASizeOfThePlayersOwnStartsThem) {
    engine::WorldOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefStore>();
    engine::World world(std::move(options));
    game::Settings& settings = game::Settings::install(world);
    game::SettingsPanel& panel = world.createObject("Panel").addComponent<game::SettingsPanel>();
    const auto& sizes = game::SettingsPanel::windowSizes();
    struct Case {
        int width, height;
        std::pair<int, int> want;
    };
    // The last size wraps to the first, and 1111 x 777, being no listed size, also leads to the
    // first.
    const Case cases[] = {
        {sizes[0].first, sizes[0].second, sizes[1]},
        {sizes.back().first, sizes.back().second, sizes[0]},
        {1111, 777, sizes[0]},
    };
    for (const Case& c : cases) {
        settings.SetWindowSize(c.width, c.height);
        panel.NextWindowSize();
        EXPECT_EQ(std::pair(settings.display().width, settings.display().height), c.want);
    }
}

}  // namespace
