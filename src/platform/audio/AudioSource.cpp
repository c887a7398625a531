/*
 * Works out playback by arithmetic on the world's unscaled clock and tells the audio device what
 * changed. play() records the clip, its length, pitch, loop flag and start time; progress(),
 * finished() and isPlaying() derive the rest from those when asked, so no per-frame step is
 * needed. Requests that start a sound pass through resolve(), and each change goes out through
 * submit() as one AudioEvent. Nothing reports back when a clip runs out: state_ stays Playing, so
 * code that asks whether the main clip is heard must test finished() as well.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    // Volume and pitch are written through their setters, so a value arriving as a property is
    // clamped or rejected there and a sounding voice gets its Update.
    MM_FIELDS(t, clip)
        .property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, float v) { s.setVolume(v); })
        .property<float>(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, float v) { s.setPitch(v); });
    MM_FIELDS(t, loop, playOnAwake, mute, ignoreListenerVolume, category)
        .readOnly<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .readOnly<float>("time", [](const AudioSource& s) { return s.time(); })
        .view("played", ValueKind::List, "", [](AudioSource& s) { return viewOf(s.played_); });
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
    // The sign of the pitch gives only the direction, so speed is its size: a 3 s clip at pitch
    // -1.5 lasts 2 s.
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

std::shared_ptr<const AudioClip> AudioSource::resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    auto found = AudioSystem::of(gameObject().world()).clips().find(name);
    if (!found) {
        // Each missing name is logged once per source, so repeated plays of it don't flood the
        // log.
        if (std::find(warnedClips_.begin(), warnedClips_.end(), name) == warnedClips_.end()) {
            warnedClips_.push_back(name);
            log::warn("AudioSource",
                      "no audio clip named '" + name + "' (object '" + gameObject().name() + "')");
        }
        return nullptr;
    }
    // A zero-length clip counts as nothing to play, which also keeps playLength_ above 0 for the
    // fmod in progress().
    return found->length() > 0 ? found : nullptr;
}

void AudioSource::submit(AudioEvent::Kind kind, const std::string& clipName, float scale,
                         bool loopFlag, std::shared_ptr<const AudioClip> clipData) {
    const float listener = gameObject().world().listenerVolume();
    AudioEvent event;
    event.realTime = now();
    event.object = gameObject().name();
    event.clip = clipName;
    event.kind = kind;
    // Two levels go out. With volume_ 0.5, scale 2, listener 0.5 and a category volume of 1,
    // `volume` is 0.5 with everything multiplied in, while `sourceVolume` is 1 and leaves the
    // listener and category to the device.
    event.volume = effectiveVolume() * scale;
    event.pitch = pitch_;
    event.loop = loopFlag;
    event.source = handleId();
    event.sourceVolume = mute ? 0.0f : volume_ * scale;
    event.listenerVolume = listener;
    event.ignoreListener = ignoreListenerVolume;
    event.category = category;
    event.clipData = std::move(clipData);
    AudioSystem::of(gameObject().world()).device().submit(event);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warn("AudioSource",
                  "cannot play a disabled audio source (object '" + gameObject().name() + "')");
        return;
    }
    auto resolved = resolve(clip);
    if (!resolved) {
        // Playing nothing still replaces what was playing.
        if (state_ != State::Stopped && !finished()) {
            submit(AudioEvent::Kind::Stop, playingClip_, 1.0f, false);
        }
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    playingClip_ = clip;
    // Read before the last line moves `resolved` into the event and leaves it null.
    playLength_ = resolved->length();
    playPitch_ = pitch_;
    playLoop_ = loop;
    startedAt_ = now();
    startProgress_ = 0;
    remember(clip);
    submit(AudioEvent::Kind::Play, playingClip_, 1.0f, playLoop_, std::move(resolved));
}

void AudioSource::remember(const std::string& clipName) {
    // Dropping the front entry first keeps the list at kPlayedKept names, oldest first.
    if (played_.size() == kPlayedKept) played_.erase(played_.begin());
    played_.push_back(clipName);
}

void AudioSource::stop() {
    const bool mainSounding = state_ != State::Stopped && !finished();
    const bool oneShotsSounding = now() + kTimeEpsilon < oneShotsUntil_;
    if (mainSounding || oneShotsSounding) {
        // When only one-shots are heard, playingClip_ may name a clip long over or none at all, so
        // the event carries `clip` instead.
        submit(AudioEvent::Kind::Stop, mainSounding ? playingClip_ : clip, 1.0f, false);
    }
    state_ = State::Stopped;
    oneShotsUntil_ = -std::numeric_limits<double>::infinity();
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    // Must come before the state change: once Paused, progress() returns pausedProgress_ itself,
    // which would be stale.
    pausedProgress_ = progress();
    state_ = State::Paused;
    submit(AudioEvent::Kind::Pause, playingClip_, 1.0f, playLoop_);
}

void AudioSource::unPause() {
    if (state_ != State::Paused) return;
    // Restarting the clock here leaves the paused time out of the position.
    startedAt_ = now();
    startProgress_ = pausedProgress_;
    state_ = State::Playing;
    submit(AudioEvent::Kind::UnPause, playingClip_, 1.0f, playLoop_);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warn("AudioSource",
                  "cannot play a disabled audio source (object '" + gameObject().name() + "')");
        return;
    }
    auto resolved = resolve(clipName);
    if (!resolved) return;
    // Scales above 1 are allowed (a loud shot); negative and NaN scales are silent.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    // Only the latest end is kept, so a short shot fired over a long one can't cut the time short;
    // at pitch 0 the end is infinite until stop() resets it.
    oneShotsUntil_ = std::max(oneShotsUntil_, now() + durationOf(resolved->length(), pitch_));
    remember(clipName);
    submit(AudioEvent::Kind::OneShot, clipName, scale, false, std::move(resolved));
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
    // For a looping 2 s clip at pitch 1.5, 3 s of real time gives 4.5 clip seconds, folded to 0.5.
    const double played = startProgress_ + (now() - startedAt_) * std::abs(playPitch_);
    return playLoop_ ? std::fmod(played, playLength_) : played;
}

bool AudioSource::finished() const {
    // Paused clips and loops never finish; a stopped source also gives false, so callers test for
    // Stopped separately.
    if (state_ != State::Playing || playLoop_) return false;
    // Compares real time since the last (re)start with what was left then. With 3 clip seconds
    // left at pitch 2, the clip ends 1.5 s later; the epsilon absorbs clock rounding.
    return now() - startedAt_ + kTimeEpsilon >=
           durationOf(playLength_ - startProgress_, playPitch_);
}

bool AudioSource::sounding() const {
    return (state_ != State::Stopped && !finished()) || now() + kTimeEpsilon < oneShotsUntil_;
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
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    if (sounding()) submit(AudioEvent::Kind::Update, playingClip_, 1.0f, playLoop_);
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch == pitch_) return;
    pitch_ = pitch;
    if (state_ == State::Paused) {
        // The position is held in pausedProgress_, so only the speed used after unPause() changes.
        playPitch_ = pitch;
    } else if (state_ == State::Playing && !finished()) {
        // The clip goes on from where it is, at the new speed.
        startProgress_ = progress();
        // progress() has to run before the start time and pitch are replaced, since it reads both.
        // A 4 s clip raised to pitch 2 after 2 s at pitch 1 keeps position 2 and ends 1 s later.
        startedAt_ = now();
        playPitch_ = pitch;
    }
    if (sounding()) submit(AudioEvent::Kind::Update, playingClip_, 1.0f, playLoop_);
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    World& world = gameObject().world();
    return volume_ * (ignoreListenerVolume ? 1.0f : world.listenerVolume()) *
           AudioSystem::of(world).volumeOf(category);
}

}  // namespace engine
