/*
 * Keeps a list of voices that events change and buffers read. An event starts, ends, pauses or
 * retunes voices through apply; mix then lets the voices add themselves to a mono sum, drops those
 * that have finished, limits the sum if the limiter is on and copies it to both channels. A
 * sounding voice works out its target gain again for each buffer and ramps towards it, so a volume
 * changed between buffers arrives without a jump.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN is caught first because clamp's comparisons would let it through.
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// A sound's volume may exceed 1 (a loud one-shot) but never goes wild.
float sanitizeVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 4.0f) : 0.0f;
}

// Negative pitch is kept, since it plays the clip backwards.
float sanitizePitch(float p) {
    return std::isfinite(p) ? std::clamp(p, -16.0f, 16.0f) : 1.0f;
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

void Mixer::setListenerVolume(float volume) {
    listener_ = clamp01(volume);
}

void Mixer::setMasterVolume(float volume) {
    volumes_.master = clamp01(volume);
}

void Mixer::setVolumes(const MixVolumes& volumes) {
    volumes_ = volumes.clamped();
}

void Mixer::apply(const AudioEvent& event, std::shared_ptr<const ClipSamples> samples) {
    setListenerVolume(event.listenerVolume);
    using Kind = AudioEvent::Kind;
    switch (event.kind) {
        case Kind::Play:
            // The old main voice is marked as ending before the new one joins, so it fades out
            // underneath; the source's one-shots carry on.
            endVoices(event.source, true);
            start(event, std::move(samples));
            break;
        case Kind::OneShot:
            start(event, std::move(samples));
            break;
        case Kind::Stop:
            endVoices(event.source, false);
            break;
        case Kind::Pause:
        case Kind::UnPause:
            if (Voice* voice = mainVoice(event.source)) voice->paused = event.kind == Kind::Pause;
            break;
        case Kind::Update:
            for (Voice& voice : voices_) {
                if (!(voice.source == event.source) || voice.ending) continue;
                // Pitch reaches the source's one-shots too; volume and the listener flag reach
                // only its main voice.
                voice.pitch = sanitizePitch(event.pitch);
                if (voice.oneShot) continue;
                voice.sourceVolume = sanitizeVolume(event.sourceVolume);
                voice.ignoreListener = event.ignoreListener;
            }
            break;
    }
}

void Mixer::start(const AudioEvent& event, std::shared_ptr<const ClipSamples> samples) {
    if (!samples || samples->data.empty() || samples->sampleRate <= 0) return;
    Voice voice;
    voice.source = event.source;
    voice.oneShot = event.kind == AudioEvent::Kind::OneShot;
    voice.pitch = sanitizePitch(event.pitch);
    voice.loop = event.loop && !voice.oneShot;
    voice.sourceVolume = sanitizeVolume(event.sourceVolume);
    voice.ignoreListener = event.ignoreListener;
    voice.category = event.category;
    // Backwards playback starts from the clip's end.
    voice.position = voice.pitch < 0 ? static_cast<double>(samples->data.size() - 1) : 0.0;
    // Moved only after the start position has read the clip's size.
    voice.samples = std::move(samples);
    // Begins at the target gain, so no ramp softens the clip's attack.
    voice.gain = targetGain(voice);
    // Voices stand in starting order, so each search finds the oldest match: a fading voice goes
    // first, then a one-shot, and failing both the oldest voice of all.
    if (voices_.size() >= kMaxVoices) {
        auto drop =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ending; });
        if (drop == voices_.end()) {
            drop = std::find_if(voices_.begin(), voices_.end(),
                                [](const Voice& v) { return v.oneShot; });
        }
        voices_.erase(drop == voices_.end() ? voices_.begin() : drop);
    }
    voices_.push_back(std::move(voice));
}

void Mixer::endVoices(HandleId source, bool mainOnly) {
    for (Voice& voice : voices_) {
        if (!(voice.source == source) || (mainOnly && voice.oneShot)) continue;
        // Faded out over the next buffer rather than cut, which would click.
        voice.ending = true;
        // render passes over paused voices and keeps them, so one left paused would never finish
        // ending.
        voice.paused = false;
    }
}

Mixer::Voice* Mixer::mainVoice(HandleId source) {
    for (Voice& voice : voices_) {
        if (voice.source == source && !voice.oneShot && !voice.ending) return &voice;
    }
    return nullptr;
}

bool Mixer::isPlaying(HandleId source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.source == source && !v.oneShot && !v.paused && !v.ending;
    });
}

size_t Mixer::voiceCount() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ending; }));
}

float Mixer::targetGain(const Voice& voice) const {
    return voice.sourceVolume * (voice.ignoreListener ? 1.0f : listener_) *
           volumes_.of(voice.category);
}

bool Mixer::render(Voice& voice, std::span<float> mono) {
    if (voice.paused) return true;
    const std::vector<float>& data = voice.samples->data;
    const double size = static_cast<double>(data.size());
    // Clip samples per output frame: a 22050 Hz clip in a 44100 Hz mix steps by 0.5 at pitch 1 and
    // by -1 at pitch -2.
    const double step = static_cast<double>(voice.pitch) * voice.samples->sampleRate / sampleRate_;
    const float target = voice.ending ? 0.0f : targetGain(voice);
    // Needs a non-empty buffer, which mix checks before calling.
    const float rampStep = (target - voice.gain) / static_cast<float>(mono.size());
    if (step == 0) {
        voice.gain = target;
        return !voice.ending;  // held: silent until its pitch moves again
    }
    for (float& out : mono) {
        // Repeated because one step can be longer than a short clip: with size 3, position 7.5
        // takes two passes to reach 1.5.
        if (voice.loop) {
            while (voice.position >= size) voice.position -= size;
            while (voice.position < 0) voice.position += size;
        } else if (voice.position < 0 || voice.position >= size) {
            // The clip ran out partway: frames already added stay, and the rest get nothing from
            // this voice.
            return false;
        }
        const size_t i = static_cast<size_t>(voice.position);
        const double frac = voice.position - static_cast<double>(i);
        const float a = data[i];
        const size_t next = i + 1;
        // After the last sample a loop blends into its first one, while other clips blend towards
        // silence.
        const float b = next < data.size() ? data[next] : (voice.loop ? data[0] : 0.0f);
        voice.gain += rampStep;
        out += (a + static_cast<float>(frac) * (b - a)) * voice.gain;
        voice.position += step;
    }
    // Set exactly, as the summed ramp steps can drift by rounding.
    voice.gain = target;
    if (voice.ending) return false;
    return voice.loop || (voice.position >= 0 && voice.position < size);
}

void Mixer::mix(std::span<float> stereo) {
    const size_t frames = stereo.size() / 2;
    mono_.assign(frames, 0.0f);
    if (frames > 0) {
        // One pass both renders and prunes: a voice adds itself to mono_, and a false from render
        // removes it.
        std::erase_if(voices_, [&](Voice& v) { return !render(v, mono_); });
    }
    if (limiter_) {
        // Recovers by this factor per frame: about 0.2 s from deep cuts back to full.
        const float release = std::exp(-1.0f / (0.2f * static_cast<float>(sampleRate_)));
        for (size_t f = 0; f < frames; ++f) {
            // The missing part of the gain shrinks each frame: a gain of 0.5 is back to about 0.82
            // after 0.2 s.
            limiterGain_ = 1.0f - (1.0f - limiterGain_) * release;
            const float level = std::abs(mono_[f]);
            // The cut applies to the very frame that needs it: a level of 2.0 sets the gain to
            // 0.445, which gives 0.89.
            if (level * limiterGain_ > kLimit) limiterGain_ = kLimit / level;
            mono_[f] *= limiterGain_;
        }
    }
    for (size_t f = 0; f < frames; ++f) {
        const float s = std::clamp(mono_[f], -1.0f, 1.0f);
        stereo[2 * f] = s;
        stereo[2 * f + 1] = s;
    }
    // An odd last slot belongs to no frame but must not keep its old contents.
    if (stereo.size() % 2) stereo.back() = 0.0f;
}

void Mixer::mix(std::span<int16_t> stereo) {
    scratch_.resize(stereo.size());
    mix(std::span<float>(scratch_));
    for (size_t i = 0; i < stereo.size(); ++i) {
        // Full scale maps to plus or minus 32767, so the product fits 16 bits; 0.5 becomes 16384.
        stereo[i] = static_cast<int16_t>(std::lround(scratch_[i] * 32767.0f));
    }
}

}  // namespace engine
