/*
 * Exercises Settings as the link between the preference store, the audio mix and the display.
 * Values already stored are mended and applied by install, later changes reach both the live
 * system and the store, and a progress reset removes one group of keys while sparing another. Each
 * test builds its own world over an in-memory store, so nothing carries over between them.
 */
#include "game/settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

using engine::DisplayMode;
using engine::MixVolumes;
namespace keys = game::keys;

// The world takes ownership of the store, so a test must fill it first or reach it afterwards
// through world->prefs().
std::unique_ptr<engine::World> worldWith(std::unique_ptr<engine::MemoryPrefStore> prefs) {
    engine::WorldOptions options;
    options.prefs = std::move(prefs);
    return std::make_unique<engine::World>(std::move(options));
}

TEST(SettingsTest, WhatIsStoredIsAppliedAtStartAndDamagedValuesAreMended) {
    struct Case {
        float master, music;
        int width, fullscreen;
        MixVolumes volumes;
        DisplayMode display;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Keys left out of the store show the defaults: effects volume 1, height 720, vsync on and
    // frame rate off. In the second row the music volume 7 comes down to 1 and the width 3 goes up
    // to 64.
    const Case cases[] = {
        {0.5f, 0.25f, 1600, 1, {0.5f, 0.25f, 1}, {true, 1600, 720, true, false}},
        // A damaged store: a volume that is not a number is full rather than silent, and a
        // size is one a window can take.
        {kNaN, 7.0f, 3, 0, {1, 1, 1}, {false, 64, 720, true, false}},
    };
    for (const Case& c : cases) {
        auto prefs = std::make_unique<engine::MemoryPrefStore>();
        prefs->setFloat(keys::kSettingsMasterVolume, c.master);
        prefs->setFloat(keys::kSettingsMusicVolume, c.music);
        prefs->setInt(keys::kSettingsWindowWidth, c.width);
        prefs->setInt(keys::kSettingsFullscreen, c.fullscreen);
        auto world = worldWith(std::move(prefs));
        // Read before install, so the mended display mode comes from the store alone, without a
        // Settings object.
        EXPECT_EQ(game::Settings::storedDisplay(world->prefs()), c.display);
        game::Settings& settings = game::Settings::install(*world);
        // A second install must hand back the existing object rather than add another.
        EXPECT_EQ(&game::Settings::install(*world), &settings);
        EXPECT_EQ(engine::AudioSystem::of(*world).volumes(), c.volumes);
        EXPECT_EQ(engine::DisplaySettings::of(*world).mode(), c.display);
        // It lasts the run: a scene load leaves it.
        world->scenes().add("Next", -1, [](engine::Scene&) {});
        world->scenes().loadNow("Next");
        EXPECT_EQ(world->findObjectOfType<game::Settings>(true), &settings);
    }
}

TEST(SettingsTest, ChangesTakeEffectAndAreKeptWhoeverMakesThem) {
    auto world = worldWith(std::make_unique<engine::MemoryPrefStore>());
    game::Settings& settings = game::Settings::install(*world);
    engine::PrefStore& prefs = world->prefs();

    settings.setMusicVolume(0.3f);
    settings.setEffectsVolume(-2.0f);
    // The volumes are read from the device itself, to show that the change got past the audio
    // system. The cast to a reference throws if the world uses another kind of device.
    EXPECT_EQ(dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::of(*world).device())
                  .volumes(),
              (MixVolumes{1, 0.3f, 0}));
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSettingsMusicVolume), 0.3f);
    // The fallback of 1 tells a stored 0 from a missing key; the vsync check below uses it for the
    // same reason.
    EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSettingsEffectsVolume, 1), 0.0f);

    settings.SetWindowSize(1024, 99999);
    settings.setVsync(false);
    EXPECT_EQ(prefs.getInt(keys::kSettingsWindowWidth), 1024);
    // The height is stored after clamping, so the store holds kMaxSize and not the 99999 asked
    // for.
    EXPECT_EQ(prefs.getInt(keys::kSettingsWindowHeight), engine::DisplaySettings::kMaxSize);
    EXPECT_EQ(prefs.getInt(keys::kSettingsVsync, 1), 0);
    // The window's own keys (F11, F3) change the display settings too: kept the same way.
    DisplayMode mode = engine::DisplaySettings::of(*world).mode();
    mode.fullscreen = true;
    mode.showFrameRate = true;
    // This goes round Settings entirely, so the stored values below prove that it follows changes
    // made directly to the display settings.
    engine::DisplaySettings::of(*world).set(mode);
    EXPECT_EQ(prefs.getInt(keys::kSettingsFullscreen), 1);
    EXPECT_EQ(prefs.getInt(keys::kSettingsShowFrameRate), 1);
    EXPECT_TRUE(settings.display().fullscreen);
}

TEST(SettingsTest, ResetProgressStartsOverAndKeepsAnswersAndSettings) {
    auto world = worldWith(std::make_unique<engine::MemoryPrefStore>());
    engine::PrefStore& prefs = world->prefs();
    // Keys a reset must remove, written as literal names so that the test also pins the spelling
    // used in the store.
    const char* progress[] = {"mode",
                              "VehicleIndex",
                              "CurrentLevel_Air",
                              "UnlockedLevels",
                              "UnlockedLevels_Advanced",
                              "LevelPoints",
                              "totalGolds",
                              "v1",
                              "v2",
                              "Coins",
                              "LastReward",
                              "totalScore",
                              "handGunPurchase"};
    const char* kept[] = {"IsFirstTime",           "AdsAccept", "rateus",
                          "SFXPlayerActive",       "DebugTime", "SoundSensitivity",
                          "settings.masterVolume", "InputType"};
    // The values are nonzero because a missing integer reads as 0: a kept key that was erased by
    // mistake would then fail its check for 1.
    for (const char* key : progress) prefs.setInt(key, 3);
    for (const char* key : kept) prefs.setInt(key, 1);
    // This one holds a string, so the reset has to cover more than integer entries.
    prefs.setString("LastRewardTime", "2024-01-01T00:00:00.0000000Z");

    game::Settings::install(*world).ResetProgress();
    for (const char* key : progress) EXPECT_FALSE(prefs.hasKey(key)) << key;
    EXPECT_FALSE(prefs.hasKey("LastRewardTime"));
    for (const char* key : kept) EXPECT_EQ(prefs.getInt(key), 1) << key;
}

}  // namespace
