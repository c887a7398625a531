/*
 * Checks how clip names become samples, first by synthesis from the name and length, then through
 * a bank that hands out samples for play events. The synthesis tests look at length, range and
 * repeatability, including for unknown names and unusable lengths. The bank tests compare returned
 * pointers and data to see when samples are reused, taken from the clip or made anew.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// Builds the play event the bank is asked about. The data may be null, leaving the bank only the
// name to go by.
AudioEvent playOf(const std::string& clip, std::shared_ptr<const AudioClip> data) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::Play;
    e.clip = clip;
    e.clipData = std::move(data);
    return e;
}

}  // namespace

TEST(ClipSynthTest, RecipesGiveRepeatableSoundOfTheAskedLengthWithinFullScale) {
    struct Case {
        const char* name;
        double length;
    };
    const std::vector<Case>
        cases{
            {"type_click", 0.05},   {"explosion", 1.6},      {"menu_music", 24.0},
            {"vo_great_shot", 1.2}, {"engine_hum", 2.0},     {"heli_rotor", 2.0},
            {"machine_gun", 0.12},  {"roar", 1.5},           {"wing_beat", 0.5},
            {"coin_burst", 0.8},    {"my_engine_loop", 3.0},  // found by a word in its name
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ClipSynth::knows(c.name));
        const ClipSamples a = ClipSynth::synthesize(c.name, c.length);
        EXPECT_EQ(a.sampleRate, ClipSynth::kSampleRate);
        // The tolerance is 0.01 s because the length has to be a whole number of samples.
        EXPECT_NEAR(static_cast<double>(a.data.size()) / a.sampleRate, c.length, 0.01);
        float peak = 0;
        for (float v : a.data) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.05f);  // something is heard
        // Compared exactly, so any randomness in a recipe has to start from the same state on each
        // call.
        EXPECT_EQ(ClipSynth::synthesize(c.name, c.length).data, a.data);
    }
    // Same length and same prefix, yet different samples: the rest of the name must affect the
    // sound.
    EXPECT_NE(ClipSynth::synthesize("vo_awesome", 1.1).data,
              ClipSynth::synthesize("vo_keep_going", 1.1).data);
}

TEST(ClipSynthTest, UnknownNamesAndWildLengthsStayShortAndBounded) {
    EXPECT_FALSE(ClipSynth::knows("zzq"));
    // The requested 5 s is ignored for an unknown name; the result stays under a quarter of a
    // second.
    const ClipSamples blip = ClipSynth::synthesize("zzq", 5.0);
    EXPECT_LT(blip.data.size(), static_cast<size_t>(ClipSynth::kSampleRate / 4));
    for (double length : {-1.0, 0.0, std::nan("")}) {
        EXPECT_FALSE(ClipSynth::synthesize("explosion", length).data.empty()) << length;
    }
    // The length is capped at 30 s, so a huge request cannot claim memory to match.
    EXPECT_LE(ClipSynth::synthesize("explosion", 1e9).data.size(),
              static_cast<size_t>(30 * ClipSynth::kSampleRate));
}

TEST(ClipBankTest, MakesEachClipOnceUsingItsOwnSamplesWhenItHasThem) {
    ClipBank bank;
    auto synthesised = std::make_shared<const AudioClip>("explosion", 1.6);
    auto recorded = std::make_shared<const AudioClip>("rec", std::vector<float>{0.1f, 0.2f});

    const auto first = bank.samplesFor(playOf("explosion", synthesised));
    // Equal pointers show that the first result was reused, not synthesised again.
    EXPECT_EQ(bank.samplesFor(playOf("explosion", synthesised)), first);
    const auto own = bank.samplesFor(playOf("rec", recorded));
    EXPECT_EQ(own->data, (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(own->sampleRate, AudioClip::kSampleRate);

    // A clip replaced in the library under the same name is made again.
    auto replaced = std::make_shared<const AudioClip>("rec", std::vector<float>{0.3f});
    EXPECT_EQ(bank.samplesFor(playOf("rec", replaced))->data, std::vector<float>{0.3f});
    // The replacement took over the "rec" entry, leaving that and "explosion".
    EXPECT_EQ(bank.size(), 2u);
}

TEST(ClipBankTest, UnknownClipsGetABlipAndOneWarning) {
    ClipBank bank;
    LogCapture capture;
    auto clip = std::make_shared<const AudioClip>("zzq", 2.0);
    const auto blip = bank.samplesFor(playOf("zzq", clip));
    bank.samplesFor(playOf("zzq", clip));
    EXPECT_FALSE(blip->data.empty());
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.contains("'zzq'"));
    // With no clip data a known name is still synthesised, without a warning.
    bank.samplesFor(playOf("explosion", nullptr));
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
}
