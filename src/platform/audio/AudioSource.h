#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEvent.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// Plays a named clip from the world's audio system. Playback runs in real time (the time
// scale does not slow sound). Loop is taken when a play starts; volume and pitch follow
// their setters while the clip sounds (an engine's pitch follows its throttle). A source
// stops when it is disabled or its object is hidden, and with `playOnAwake` starts again
// when it is enabled.
class AudioSource : public Component {
    MM_COMPONENT(AudioSource, Component)

  public:
    static void describe(TypeBuilder<AudioSource>& t);

    // Restarts the clip from its beginning. A disabled source, an empty, unknown or
    // zero-length clip does not play (and stops what was playing).
    void play();
    // Ends the main clip and any one-shots.
    void stop();
    void pause();
    void unPause();
    // Plays `clip` over whatever is playing, without touching the main clip.
    void playOneShot(const std::string& clip) { playOneShot(clip, 1.0f); }
    void playOneShot(const std::string& clip, float volumeScale);

    // Playing the main clip (not paused, not finished); one-shots do not count.
    bool isPlaying() const;
    // Playback position of the main clip in clip seconds; 0 when stopped.
    float time() const;

    float volume() const { return volume_; }
    // Kept within 0..1; NaN reads as silent.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Non-finite values are ignored.
    void setPitch(float pitch);
    // What the source is heard at now: volume × listener volume (unless ignored) × the
    // player's volume for its category, or 0 muted.
    float effectiveVolume() const;

    // The clips it started most recently, oldest first: plays and one-shots alike, the
    // last kPlayedKept of them (what a test or the console asks "did it sound?").
    static constexpr size_t kPlayedKept = 8;
    const std::vector<std::string>& played() const { return played_; }

    std::string clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerVolume = false;
    // Which of the player's volumes it follows: music for background music and jingles.
    AudioCategory category = AudioCategory::Effects;

    void onEnable() override;
    void onDisable() override;

  private:
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<const AudioClip> resolve(const std::string& name);
    double now() const;
    // The main clip or a one-shot is still heard.
    bool sounding() const;
    // Clip seconds played since the start, looping folded; the pause point while paused.
    double progress() const;
    bool finished() const;
    // `scale` multiplies the source's volume (one-shots).
    void submit(AudioEvent::Kind kind, const std::string& clipName, float scale, bool loop,
                std::shared_ptr<const AudioClip> clipData = nullptr);

    float volume_ = 1.0f;
    float pitch_ = 1.0f;

    State state_ = State::Stopped;
    std::string playingClip_;
    double playLength_ = 0;
    float playPitch_ = 1.0f;
    bool playLoop_ = false;
    double startedAt_ = 0;      // real time playback last (re)started at `startProgress_`
    double startProgress_ = 0;  // clip seconds played by `startedAt_`
    double pausedProgress_ = 0;
    double oneShotsUntil_ = -std::numeric_limits<double>::infinity();
    std::vector<std::string> warnedClips_;
    std::vector<std::string> played_;

    void remember(const std::string& clipName);
};

}  // namespace engine
