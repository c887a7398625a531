#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioEvent.h"

namespace engine {

// A mono sound at its own rate, shared by every voice that plays it.
struct ClipSamples {
    std::vector<float> data;
    int sampleRate = 22050;
};

// Turns the sources' events into stereo sound. Each source has at most one main voice
// (its Play restarts it) and any number of one-shots, which end by themselves; a stopped
// voice fades out over the next buffer. A voice is
// heard at its source volume × the listener volume (unless it ignores the listener) ×
// the master volume × its category's volume, so a later listener or volume change reaches
// voices already sounding. Not
// thread-safe: the owner hands events over to the thread that mixes.
class Mixer {
  public:
    // Beyond this many voices the oldest one-shot makes room.
    static constexpr size_t kMaxVoices = 48;

    explicit Mixer(int sampleRate = 44100);

    int sampleRate() const { return sampleRate_; }
    // `samples` is the clip's sound for Play and OneShot; null or empty plays nothing (a
    // Play still ends the source's main voice).
    void apply(const AudioEvent& event, std::shared_ptr<const ClipSamples> samples = nullptr);

    float listenerVolume() const { return listener_; }
    // Kept within 0..1.
    void setListenerVolume(float volume);
    float masterVolume() const { return volumes_.master; }
    // Kept within 0..1.
    void setMasterVolume(float volume);
    const MixVolumes& volumes() const { return volumes_; }
    // Each kept within 0..1.
    void setVolumes(const MixVolumes& volumes);

    // With the limiter on, a sum louder than kLimit is turned down at once and comes back
    // over about a fifth of a second, so a crowded moment never clips; quieter sound passes
    // untouched. Off, the sum is only kept within full scale.
    static constexpr float kLimit = 0.89f;
    void setLimiter(bool on) { limiter_ = on; }
    bool limiter() const { return limiter_; }

    // Fill interleaved stereo frames (left, right), replacing what they held; the sum is
    // kept within full scale.
    void mix(std::span<float> stereo);
    void mix(std::span<int16_t> stereo);

    // Voices sounding or paused; stopped ones still fading out do not count.
    size_t voiceCount() const;
    // The source's main voice is sounding (started, not paused, not ended).
    bool isPlaying(HandleId source) const;

  private:
    struct Voice {
        HandleId source;
        bool oneShot = false;
        std::shared_ptr<const ClipSamples> samples;
        double position = 0;  // in clip samples
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ending = false;  // stopped or replaced: fading out
        float sourceVolume = 1.0f;
        bool ignoreListener = false;
        AudioCategory category = AudioCategory::Effects;
        float gain = 0;  // heard last buffer; ramps to the target to avoid clicks
    };

    void start(const AudioEvent& event, std::shared_ptr<const ClipSamples> samples);
    void endVoices(HandleId source, bool mainOnly);
    Voice* mainVoice(HandleId source);
    float targetGain(const Voice& voice) const;
    // Adds the voice into the mono buffer; false once it has ended.
    bool render(Voice& voice, std::span<float> mono);

    int sampleRate_;
    float listener_ = 1.0f;
    MixVolumes volumes_;
    bool limiter_ = false;
    float limiterGain_ = 1.0f;
    std::vector<Voice> voices_;
    std::vector<float> mono_;
    std::vector<float> scratch_;
};

}  // namespace engine
