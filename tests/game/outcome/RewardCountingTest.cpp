// The counting number text, the level-up banner and the reward panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/outcome/CounnterEffect.h"
#include "game/outcome/LevelUp.h"
#include "game/outcome/RewardClaimCanvas.h"
#include "game/session/GamePlayFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// A number text with a ticking source and a counter, as a win screen carries them.
class Counter : public ::testing::Test {
  protected:
    // The world, the object and its text are built in this order, as each one comes from the one
    // before. The source and the counter follow in SetUp, after the game's types are registered.
    engine::World world;
    engine::GameObject& object = world.createObject("Score");
    engine::Text& text = object.addComponent<engine::Text>();
    // Both components belong to the object, so these pointers are valid for as long as the world
    // is.
    engine::AudioSource* tick = nullptr;
    game::CounnterEffect* counter = nullptr;
    // How often the counter has reported a finished count since it was last set to zero.
    int completed = 0;

    void SetUp() override {
        game::registerGameTypes();
        // The clip is registered under its name before the source that plays it exists.
        engine::AudioSystem::of(world).clips().add("counter_tick", 0.5);
        text.text = "0";
        tick = &object.addComponent<engine::AudioSource>();
        tick->clip = "counter_tick";
        // The source must stay silent by itself, so that a playing tick can come from the counter
        // alone.
        tick->playOnAwake = false;
        counter = &object.addComponent<game::CounnterEffect>();
        // The listener keeps a pointer to this fixture, which outlives its use because the world
        // is a member of it.
        counter->onCounterComplete.addListener([this] { ++completed; });
        world.advanceSeconds(1);  // the count of the text's own 0 is over
        // Enabling the counter started a count to the text's number, and its end was reported too.
        // The tests begin from zero after that.
        completed = 0;
    }
    // Texts shown after each frame until the count is over (at most `frames`).
    std::vector<int> run(int frames) {
        std::vector<int> shown;
        // Runs all the frames asked for, and a finished count repeats its last value. The text has
        // to be a number each time, since std::stoi throws on anything else.
        for (int i = 0; i < frames; ++i) {
            world.advanceFrames(1);
            shown.push_back(std::stoi(text.text));
        }
        return shown;
    }
};

TEST_F(Counter, CountsInHalfASecondOfRealTimeEvenWhenFrozen) {
    // The count takes the same half second at time scale 0, as a dialog that has frozen the game
    // needs it to.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        world.time().setTimeScale(scale);
        // The second pass would otherwise begin at the 500 left by the first and have nothing to
        // count.
        counter->score = 0;
        text.text = "0";
        completed = 0;
        counter->StartCounnterEffect(500);
        EXPECT_EQ(text.text, "0");  // the first step shows the start value
        EXPECT_TRUE(tick->isPlaying());
        // 30 frames at 60 a second are the full 0.5 s, so the last entry must be the target
        // itself.
        const std::vector<int> shown = run(30);
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_EQ(shown.back(), 500) << "after 0.5 s";
        // Index 14 is the 15th frame, 0.25 s in: half of 500 with even steps.
        EXPECT_EQ(shown[14], 250);  // halfway after 0.25 s
        EXPECT_EQ(counter->score, 500);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tick->isPlaying());
        // Another second shows that the end is reported once and not again on later frames.
        world.advanceSeconds(1);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(Counter, ANewCountCancelsTheRunningOneAndStartsFromTheShownValue) {
    counter->StartCounnterEffect(1000);
    // Half of the count's 30 frames, so it is stopped well away from both of its ends.
    run(15);
    const int shown = std::stoi(text.text);
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 1000);
    counter->StartCounnterEffect(200);
    // The new count begins at the number on screen, so the text doesn't jump when it takes over.
    EXPECT_EQ(text.text, std::to_string(shown));
    const std::vector<int> values = run(30);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 200);
    world.advanceSeconds(1);
    EXPECT_EQ(text.text, "200");  // the first count never comes back
    // The cancelled count reports no end, so the second one accounts for the single report.
    EXPECT_EQ(completed, 1);
}

TEST_F(Counter, CountsDownToALowerTarget) {
    // The text still reads 0, yet the first frame shows 486: the start value comes from `score`
    // and not from the text.
    counter->score = 500;
    counter->StartCounnterEffect(100);
    const std::vector<int> values = run(30);
    EXPECT_EQ(values.front(), 486);  // 500 - 400 / 30, truncated toward zero
    EXPECT_EQ(values.back(), 100);
}

TEST_F(Counter, CountsBetweenTheFarEndsOfInt) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Row {
        const char* routine;
        int from, to;
    };
    // From lowest to highest is a distance of 2^32 - 1, and even from 5 down to the lowest is more
    // than an int holds. A difference taken in int would overflow, so these rows need wider
    // arithmetic.
    for (const Row& row : {Row{"AnimateFinalScore", 5, kMin}, Row{"AnimateFinalScore", kMin, kMax},
                           Row{"CountTo", kMax, kMin}}) {
        SCOPED_TRACE(std::string(row.routine) + " from " + std::to_string(row.from));
        counter->score = row.from;
        // The routines are started by name with the target as their argument, so both can be given
        // any start and end.
        counter->startRoutine(row.routine, engine::Value(row.to));
        const std::vector<int> shown = run(40);
        for (size_t i = 0; i < shown.size(); ++i) {
            // A wrapped value would land outside the two ends or break the order checked below, so
            // the whole path is tested and not just its end.
            EXPECT_GE(shown[i], std::min(row.from, row.to)) << "frame " << i;
            EXPECT_LE(shown[i], std::max(row.from, row.to)) << "frame " << i;
            if (i > 0 && row.to < row.from) {
                EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i;
            }
            if (i > 0 && row.to > row.from) {
                EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
            }
        }
        EXPECT_EQ(shown.back(), row.to);
    }
}

TEST_F(Counter, EnablingCountsToTheTextsNumberUnlessItIsNone) {
    struct Row {
        const char* text;
        const char* after;
    };
    // The whole text has to be a number: "+7" counts and comes back as "7", while "12x" is left as
    // it is even though it begins with digits.
    for (const Row& row :
         {Row{"42", "42"}, Row{"+7", "7"}, Row{"abc", "abc"}, Row{"", ""}, Row{"12x", "12x"}}) {
        SCOPED_TRACE(row.text);
        // Hidden while the text and the score are set, because the counter reads the text when it
        // is enabled.
        object.setActive(false);
        counter->score = 0;
        text.text = row.text;
        object.setActive(true);
        world.advanceSeconds(1);
        EXPECT_EQ(text.text, row.after);
    }
}

TEST_F(Counter, HidingTheObjectStopsTheCount) {
    counter->StartCounnterEffect(900);
    // 6 frames are 0.1 s of the 0.5 s, so the count is still well short of 900 when the object is
    // hidden.
    run(6);
    object.setActive(false);
    const std::string frozen = text.text;
    world.advanceSeconds(1);
    EXPECT_EQ(text.text, frozen);
    // A stopped count is not a finished one, so nothing may be reported.
    EXPECT_EQ(completed, 0);
}

TEST(LevelUpBanner, CountsFromTheLevelPlayedToTheNext) {
    GamePlay g;
    g.start({{kCurrentLevel, 2}});
    g.ui().AddToReward(g.gm().levelStats->pointsToWin, false);
    g.world.advanceSeconds(5);
    // One frame past the 5 s delay, so the dialog is open and its banner has begun.
    g.world.advanceFrames(1);
    ASSERT_TRUE(g.shown(g.ui().WinDialouge));
    auto* levelUp = g.ui().WinDialouge->getComponentInChildren<game::LevelUp>();
    ASSERT_NE(levelUp, nullptr);
    // Level index 2 is shown as level 3, so the banner has to move from 3 to 4.
    EXPECT_EQ(levelUp->levelno, 3);
    EXPECT_FALSE(g.shown(levelUp->levelup));
    // Checked at 1.9 s and 2 s: the banner appears two seconds after the dialog, still showing the
    // old number.
    g.world.advanceSeconds(1.9);
    EXPECT_EQ(levelUp->leveluptext->text, "3");
    EXPECT_FALSE(g.shown(levelUp->levelup));
    g.world.advanceSeconds(0.1);
    EXPECT_TRUE(g.shown(levelUp->levelup));
    EXPECT_EQ(levelUp->leveluptext->text, "3");
    // The half second of a count later the number has reached the next level.
    g.world.advanceSeconds(0.5);
    EXPECT_EQ(levelUp->leveluptext->text, "4");
}

TEST(RewardPanel, LeavesTheMenuMusicAtFourTenthsWhateverItWas) {
    // The volumes lie below, at and above 0.4, so restoring the earlier volume would fail for
    // three of the four.
    for (float before : {0.0f, 0.4f, 0.9f, 1.0f}) {
        SCOPED_TRACE(before);
        engine::World world;
        game::registerGameTypes();
        engine::GameObject& music = world.createObject("MenuMusic");
        auto& bg = music.addComponent<engine::AudioSource>();
        bg.setVolume(before);
        engine::GameObject& shop = world.createObject("ShopCanvas");
        engine::GameObject& menu = world.createObject("MenuCanvas");
        engine::GameObject& panel = world.createObject("RewardPanel");
        // Hidden until the lists are filled, because showing the panel is what hides the canvases
        // and lowers the music.
        panel.setActive(false);
        auto& reward = panel.addComponent<game::RewardClaimCanvas>();
        reward.hidecanvas = {&shop, &menu};
        reward.mainmenuBG = &bg;

        panel.setActive(true);
        EXPECT_FALSE(shop.activeSelf());
        EXPECT_FALSE(menu.activeSelf());
        EXPECT_FLOAT_EQ(bg.volume(), 0.15f);
        panel.setActive(false);
        EXPECT_TRUE(shop.activeSelf());
        EXPECT_TRUE(menu.activeSelf());
        // A fixed value and not the earlier one: music that was silent before the panel opened
        // plays at 0.4 after it closes.
        EXPECT_FLOAT_EQ(bg.volume(), 0.4f);
    }
}

}  // namespace
