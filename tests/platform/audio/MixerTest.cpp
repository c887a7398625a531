/*
 * Feeds events and small made-up clips straight into the mixer and checks the frames it produces.
 * Clips are either constant, so the output level shows the volumes, or a ramp, so it shows the
 * playback position. Volume changes and ended voices are smoothed over one mixed buffer, so many
 * tests mix a buffer and discard it before checking settled levels. The size passed to mixFrames
 * is therefore part of what is tested: it sets how long a ramp or fade lasts.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {

using Kind = AudioEvent::Kind;
// Clips and output share this rate unless a case changes it, so at pitch 1 one output frame uses
// one clip sample.
constexpr int kRate = 1000;

std::shared_ptr<const ClipSamples> constant(size_t n, float level = 0.5f) {
    return std::make_shared<const ClipSamples>(ClipSamples{std::vector<float>(n, level), kRate});
}

// Sample i holds i / 100, so the output shows where playback is.
std::shared_ptr<const ClipSamples> ramp(size_t n) {
    ClipSamples s{std::vector<float>(n), kRate};
    for (size_t i = 0; i < n; ++i) s.data[i] = static_cast<float>(i) / 100.0f;
    return std::make_shared<const ClipSamples>(std::move(s));
}

// Events with the same source number get equal handles and so steer the same voices. The volume
// goes into both volume fields, as for a source with nothing else turning it down.
AudioEvent event(Kind kind, uint32_t source, float volume = 1, float pitch = 1, bool loop = false) {
    AudioEvent e;
    e.kind = kind;
    e.source = HandleId{source, 1};
    e.sourceVolume = volume;
    e.volume = volume;
    e.pitch = pitch;
    e.loop = loop;
    return e;
}

// The left channel of `frames` frames; the right one must match it.
std::vector<float> mixFrames(Mixer& mixer, size_t frames) {
    // Output is interleaved, so frame f has its left sample at 2f and its right one at 2f + 1.
    std::vector<float> stereo(frames * 2);
    mixer.mix(std::span<float>(stereo));
    std::vector<float> left(frames);
    for (size_t f = 0; f < frames; ++f) {
        EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]);
        left[f] = stereo[2 * f];
    }
    return left;
}

}  // namespace

TEST(MixerTest, VoicesAreHeardAtSourceListenerAndMasterVolume) {
    struct Case {
        float source, listener, master;
        bool ignoreListener;
        float expected;  // of a 0.5 clip
    };
    // Ignoring the listener does not bypass the master volume: the row with master 0 is silent
    // although its flag is set.
    const std::vector<Case> cases{
        {1, 1, 1, false, 0.5f}, {0.5f, 1, 1, false, 0.25f}, {1, 0.5f, 1, false, 0.25f},
        {1, 0, 1, true, 0.5f},  {1, 0, 1, false, 0},        {1, 1, 0.5f, false, 0.25f},
        {1, 1, 0, true, 0},     {2, 1, 1, false, 1.0f},  // loud one-shots may exceed 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.listener << " " << c.master << " "
                                        << c.ignoreListener);
        Mixer mixer(kRate);
        mixer.setMasterVolume(c.master);
        AudioEvent e = event(Kind::Play, 1, c.source);
        e.listenerVolume = c.listener;
        e.ignoreListener = c.ignoreListener;
        mixer.apply(e, constant(100));
        // The first frame is already at the expected level, so a new voice starts without a ramp.
        for (float v : mixFrames(mixer, 10)) EXPECT_FLOAT_EQ(v, c.expected);
    }
}

TEST(MixerTest, CategoryVolumesReachSoundingVoicesOfTheirCategory) {
    Mixer mixer(kRate);
    AudioEvent music = event(Kind::Play, 1, 1, 1, true);
    music.category = AudioCategory::Music;
    AudioEvent shot = event(Kind::Play, 2, 1, 1, true);
    mixer.apply(music, constant(100, 0.25f));
    mixer.apply(shot, constant(100, 0.125f));
    // Both voices at full volume: 0.25 + 0.125.
    for (float v : mixFrames(mixer, 10)) EXPECT_FLOAT_EQ(v, 0.375f);
    // Silencing the music leaves the effects; the change ramps over one buffer.
    mixer.setVolumes({1, 0, 1});
    mixFrames(mixer, 10);
    for (float v : mixFrames(mixer, 10)) EXPECT_FLOAT_EQ(v, 0.125f);
    mixer.setVolumes({0.5f, 1, 0.5f});
    mixFrames(mixer, 10);
    // Master 0.5 applies to both: music gives 0.25 × 0.5 × 1 = 0.125 and effects 0.125 × 0.5 × 0.5
    // = 0.03125.
    for (float v : mixFrames(mixer, 10)) EXPECT_FLOAT_EQ(v, 0.125f + 0.03125f);
}

TEST(MixerTest, ListenerChangesReachSoundingVoicesThatFollowIt) {
    Mixer mixer(kRate);
    mixer.apply(event(Kind::Play, 1, 1, 1, true), constant(100, 0.25f));
    AudioEvent unmuted = event(Kind::Play, 2, 1, 1, true);
    unmuted.ignoreListener = true;
    mixer.apply(unmuted, constant(100, 0.25f));
    EXPECT_FLOAT_EQ(mixFrames(mixer, 10).back(), 0.5f);

    mixer.setListenerVolume(0);
    mixFrames(mixer, 10);  // ramps down without a click
    // Only the voice that ignores the listener is left.
    EXPECT_FLOAT_EQ(mixFrames(mixer, 10).back(), 0.25f);
    mixer.setListenerVolume(1);
    mixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 10).back(), 0.5f);
}

TEST(MixerTest, PitchResamplesAndSetsHowLongAVoiceLasts) {
    struct Case {
        float pitch;
        int clipRate;
        std::vector<float> firstFrames;
        size_t framesUntilEnd;
    };
    // Each output frame moves pitch × clip rate / output rate samples. At 0.5 the second frame
    // falls between samples 0 and 1, and the expected 0.005 is their midpoint.
    const std::vector<Case> cases{
        {1, kRate, {0, 0.01f, 0.02f}, 100},
        {2, kRate, {0, 0.02f, 0.04f}, 50},
        {0.5f, kRate, {0, 0.005f, 0.01f}, 200},
        {-1, kRate, {0.99f, 0.98f, 0.97f}, 100},  // backwards from the end
        {1, 2 * kRate, {0, 0.02f, 0.04f}, 50},    // a clip at twice the output rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.clipRate);
        Mixer mixer(kRate);
        // A copy, because the shared clip is const and its rate has to change.
        ClipSamples samples = *ramp(100);
        samples.sampleRate = c.clipRate;
        mixer.apply(event(Kind::Play, 1, 1, c.pitch),
                    std::make_shared<const ClipSamples>(std::move(samples)));
        const std::vector<float> out = mixFrames(mixer, c.framesUntilEnd - 1);
        for (size_t i = 0; i < c.firstFrames.size(); ++i) {
            EXPECT_NEAR(out[i], c.firstFrames[i], 1e-5f) << i;
        }
        EXPECT_TRUE(mixer.isPlaying(HandleId{1, 1}));
        // Two frames take the total one past the expected end, so the voice must have been removed
        // by then.
        mixFrames(mixer, 2);
        EXPECT_FALSE(mixer.isPlaying(HandleId{1, 1}));
        EXPECT_EQ(mixer.voiceCount(), 0u);
    }
}

TEST(MixerTest, OneShotsEndByThemselvesWhileLoopsGoOn) {
    Mixer mixer(kRate);
    mixer.apply(event(Kind::Play, 1, 1, 1, true), constant(30, 0.25f));
    mixer.apply(event(Kind::OneShot, 1), constant(50, 0.25f));
    mixer.apply(event(Kind::OneShot, 1, 1, 1, true), constant(20, 0.25f));  // never loops
    const std::vector<float> out = mixFrames(mixer, 100);
    // At frame 10 all three voices sound, 3 × 0.25. The 20-frame one-shot is gone by frame 30 and
    // the 50-frame one by frame 99, where only the loop remains.
    EXPECT_FLOAT_EQ(out[10], 0.75f);
    EXPECT_FLOAT_EQ(out[30], 0.5f);
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_TRUE(mixer.isPlaying(HandleId{1, 1}));
}

TEST(MixerTest, EventsSteerTheirOwnSourcesVoices) {
    Mixer mixer(kRate);
    const HandleId a{1, 1}, b{2, 1};
    mixer.apply(event(Kind::Play, 1), ramp(100));
    mixer.apply(event(Kind::Play, 2, 1, 1, true), constant(100, 0.25f));
    mixFrames(mixer, 50);

    // Play restarts the source's main voice instead of adding one.
    mixer.apply(event(Kind::Play, 1), ramp(100));
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // The restarted ramp begins at sample 0, which is 0, so only the other source's 0.25 is heard.
    // The replaced voice adds nothing, as its fade is complete within this one-frame buffer.
    EXPECT_NEAR(mixFrames(mixer, 1)[0], 0.25f, 1e-6f);

    // Pause holds the position; UnPause goes on from it.
    mixer.apply(event(Kind::Pause, 1));
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_FLOAT_EQ(mixFrames(mixer, 20).back(), 0.25f);
    mixer.apply(event(Kind::UnPause, 1));
    // One ramp sample was used before the pause, so playback goes on at sample 1: 0.25 + 0.01.
    EXPECT_NEAR(mixFrames(mixer, 1)[0], 0.26f, 1e-6f);

    // Stop ends the main voice and the one-shots of that source only.
    mixer.apply(event(Kind::OneShot, 2), constant(100, 0.25f));
    mixer.apply(event(Kind::Stop, 2));
    EXPECT_FALSE(mixer.isPlaying(b));
    EXPECT_TRUE(mixer.isPlaying(a));
    EXPECT_EQ(mixer.voiceCount(), 1u);
    // Events of a source with nothing playing change nothing.
    mixer.apply(event(Kind::Stop, 7));
    mixer.apply(event(Kind::UnPause, 7));
    EXPECT_EQ(mixer.voiceCount(), 1u);
    // Nothing to play still ends the main voice.
    mixer.apply(event(Kind::Play, 1), nullptr);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, UpdatesChangeASoundingVoicesVolumeAndPitch) {
    Mixer mixer(kRate);
    mixer.apply(event(Kind::Play, 1, 1, 1, true), ramp(100));
    // Silent samples let this one-shot count as a voice without changing the levels measured
    // below.
    mixer.apply(event(Kind::OneShot, 1, 0.5f), constant(1000, 0.0f));
    mixFrames(mixer, 10);
    mixer.apply(event(Kind::Update, 1, 0.5f, 2));
    mixFrames(mixer, 1);  // the volume ramps over one buffer
    const std::vector<float> out = mixFrames(mixer, 2);
    // Ten frames reach sample 10, which the discarded frame plays. At pitch 2 the next ones are
    // samples 12 and 14, at half volume.
    EXPECT_NEAR(out[0], 0.5f * 0.12f, 1e-5f);
    EXPECT_NEAR(out[1], 0.5f * 0.14f, 1e-5f);
    EXPECT_EQ(mixer.voiceCount(), 2u);
}

TEST(MixerTest, TheSumIsKeptWithinFullScale) {
    Mixer mixer(kRate);
    for (uint32_t s = 1; s <= 3; ++s) mixer.apply(event(Kind::Play, s), constant(100, 0.5f));
    mixer.apply(event(Kind::Play, 9), constant(100, -0.5f));
    std::vector<int16_t> pcm(8);
    mixer.mix(std::span<int16_t>(pcm));
    // The sum is 3 × 0.5 - 0.5 = 1, which becomes the largest 16-bit value.
    for (int16_t v : pcm) EXPECT_EQ(v, 32767);
    for (uint32_t s = 1; s <= 3; ++s) mixer.apply(event(Kind::Stop, s));
    // Volume 4 makes this voice -2. In the first of the four frames the fading voices still add
    // (1.5 - 0.5) × 0.75, leaving -1.25, so all four frames are held at -1.
    mixer.apply(event(Kind::Play, 9, 4), constant(100, -0.5f));
    for (float v : mixFrames(mixer, 4)) EXPECT_EQ(v, -1.0f);

    // Non-finite numbers from a source never reach the output.
    mixer.apply(event(Kind::Play, 9, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()),
                constant(100));
    mixFrames(mixer, 4);  // the replaced voice fades out
    for (float v : mixFrames(mixer, 4)) EXPECT_EQ(v, 0.0f);
}

TEST(MixerTest, ManyOneShotsMakeRoomByDroppingTheOldest) {
    Mixer mixer(kRate);
    mixer.apply(event(Kind::Play, 1, 1, 1, true), constant(10));
    // No frames are mixed in between, so no one-shot can end by itself and the limit has to be
    // enforced as events arrive.
    for (size_t i = 0; i < Mixer::kMaxVoices + 5; ++i) {
        mixer.apply(event(Kind::OneShot, 2), constant(10));
    }
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    // The looping voice is the oldest of all but survives, because room is made by dropping
    // one-shots.
    EXPECT_TRUE(mixer.isPlaying(HandleId{1, 1}));
}

TEST(MixerTest, StoppedVoicesFadeOutOverOneBufferInsteadOfClicking) {
    Mixer mixer(kRate);
    mixer.apply(event(Kind::Play, 1, 1, 1, true), constant(100, 0.5f));
    mixFrames(mixer, 10);
    mixer.apply(event(Kind::Stop, 1));
    EXPECT_FALSE(mixer.isPlaying(HandleId{1, 1}));
    // A fading voice is no longer counted, though it is still heard in the next buffer.
    EXPECT_EQ(mixer.voiceCount(), 0u);
    const std::vector<float> fade = mixFrames(mixer, 10);
    // The fade falls by a tenth per frame of this ten-frame buffer: 0.5 × 0.9 first, reaching 0 in
    // the last.
    EXPECT_NEAR(fade[0], 0.45f, 1e-5f);
    for (size_t i = 1; i < fade.size(); ++i) EXPECT_LT(fade[i], fade[i - 1]);
    EXPECT_NEAR(fade.back(), 0.0f, 1e-6f);
    for (float v : mixFrames(mixer, 10)) EXPECT_EQ(v, 0.0f);
    // A fading voice takes no more events.
    mixer.apply(event(Kind::Play, 2, 1, 1, true), constant(100, 0.5f));
    mixer.apply(event(Kind::Stop, 2));
    // Neither this nor the Update may revive the stopped voice or cut its fade short of silence.
    mixer.apply(event(Kind::UnPause, 2));
    mixer.apply(event(Kind::Update, 2, 1, 0));
    mixFrames(mixer, 10);
    for (float v : mixFrames(mixer, 10)) EXPECT_EQ(v, 0.0f);
}

// With the limiter, a crowd of loud voices is held below full scale and a quiet one that
// follows passes untouched once the limiter has recovered.
TEST(MixerTest, TheLimiterHoldsALoudSumBelowFullScaleAndLetsQuietSoundThrough) {
    Mixer mixer(kRate);
    mixer.setLimiter(true);
    for (uint32_t s = 1; s <= 4; ++s)
        mixer.apply(event(Kind::Play, s, 1, 1, true), constant(kRate, 0.5f));
    // Unlimited, the four voices would add up to 2. The bound applies from the first frame, so the
    // limiter may not let the onset through.
    for (float v : mixFrames(mixer, 200)) EXPECT_LE(std::abs(v), Mixer::kLimit + 1e-6f);
    for (uint32_t s = 1; s <= 4; ++s) mixer.apply(event(Kind::Stop, s));
    mixer.apply(event(Kind::Play, 9, 1, 1, true), constant(kRate, 0.25f));
    // This buffer also carries the fades of the four stopped voices, so the check after it hears
    // the quiet voice alone.
    mixFrames(mixer, 2 * kRate);  // two seconds to recover
    for (float v : mixFrames(mixer, 10)) EXPECT_NEAR(v, 0.25f, 1e-3f);
}
