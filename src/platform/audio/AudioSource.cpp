#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, float v) { s.setVolume(v); })
        .property<float>(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, float v) { s.setPitch(v); })
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
        .readOnly<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .readOnly<float>("time", [](const AudioSource& s) { return s.time(); });
    t.op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause)
        .op("PlayOneShot",
            static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::playOneShot));
}

namespace {

// Real seconds a clip of `length` lasts at `pitch`; infinite at pitch 0 (it never ends).
double durationOf(double length, float pitch) {
    const double speed = std::abs(pitch);
    return speed > 0 ? length / speed : std::numeric_limits<double>::infinity();
}

}  // namespace

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
}

double AudioSource::now() const {
    return gameObject().world().time().unscaledTimePrecise();
}

const AudioClip* AudioSource::resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    auto found = AudioSystem::of(gameObject().world()).clips().find(name);
    if (!found) {
        if (std::find(warnedClips_.begin(), warnedClips_.end(), name) == warnedClips_.end()) {
            warnedClips_.push_back(name);
            log::warn("AudioSource",
                      "no audio clip named '" + name + "' (object '" + gameObject().name() + "')");
        }
        return nullptr;
    }
    // The library keeps the clip alive; sources only need its length at play time.
    return found->length() > 0 ? found.get() : nullptr;
}

void AudioSource::submit(AudioEvent::Kind kind, const std::string& clipName, float volume,
                         bool loopFlag) {
    AudioEvent event;
    event.realTime = now();
    event.object = gameObject().name();
    event.clip = clipName;
    event.kind = kind;
    event.volume = volume;
    event.pitch = pitch_;
    event.loop = loopFlag;
    event.source = handleId();
    AudioSystem::of(gameObject().world()).device().submit(event);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warn("AudioSource",
                  "cannot play a disabled audio source (object '" + gameObject().name() + "')");
        return;
    }
    const AudioClip* resolved = resolve(clip);
    if (!resolved) {
        // Playing nothing still replaces what was playing.
        if (state_ != State::Stopped && !finished()) {
            submit(AudioEvent::Kind::Stop, playingClip_, effectiveVolume(), false);
        }
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    playingClip_ = clip;
    playLength_ = resolved->length();
    playPitch_ = pitch_;
    playLoop_ = loop;
    startedAt_ = now();
    submit(AudioEvent::Kind::Play, playingClip_, effectiveVolume(), playLoop_);
}

void AudioSource::stop() {
    const bool mainSounding = state_ != State::Stopped && !finished();
    const bool oneShotsSounding = now() + kTimeEpsilon < oneShotsUntil_;
    if (mainSounding || oneShotsSounding) {
        submit(AudioEvent::Kind::Stop, mainSounding ? playingClip_ : clip, effectiveVolume(),
               false);
    }
    state_ = State::Stopped;
    oneShotsUntil_ = -std::numeric_limits<double>::infinity();
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    pausedProgress_ = progress();
    state_ = State::Paused;
    submit(AudioEvent::Kind::Pause, playingClip_, effectiveVolume(), playLoop_);
}

void AudioSource::unPause() {
    if (state_ != State::Paused) return;
    const double speed = std::abs(playPitch_);
    startedAt_ = now() - (speed > 0 ? pausedProgress_ / speed : 0);
    state_ = State::Playing;
    submit(AudioEvent::Kind::UnPause, playingClip_, effectiveVolume(), playLoop_);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warn("AudioSource",
                  "cannot play a disabled audio source (object '" + gameObject().name() + "')");
        return;
    }
    const AudioClip* resolved = resolve(clipName);
    if (!resolved) return;
    // Scales above 1 are allowed (a loud shot); negative and NaN scales are silent.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    oneShotsUntil_ = std::max(oneShotsUntil_, now() + durationOf(resolved->length(), pitch_));
    submit(AudioEvent::Kind::OneShot, clipName, effectiveVolume() * scale, false);
}

double AudioSource::progress() const {
    switch (state_) {
        case State::Stopped:
            return 0;
        case State::Paused:
            return pausedProgress_;
        case State::Playing:
            break;
    }
    const double played = (now() - startedAt_) * std::abs(playPitch_);
    return playLoop_ ? std::fmod(played, playLength_) : played;
}

bool AudioSource::finished() const {
    if (state_ != State::Playing || playLoop_) return false;
    return now() - startedAt_ + kTimeEpsilon >= durationOf(playLength_, playPitch_);
}

bool AudioSource::isPlaying() const {
    return state_ == State::Playing && !finished();
}

float AudioSource::time() const {
    if (state_ == State::Stopped || finished()) return 0.0f;
    const double p = progress();
    // Backwards playback starts from the clip's end.
    return static_cast<float>(playPitch_ < 0 ? playLength_ - p : p);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (std::isfinite(pitch)) pitch_ = pitch;
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    return volume_ * (ignoreListenerVolume ? 1.0f : gameObject().world().listenerVolume());
}

}  // namespace engine
