#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioCategory.h"
#include "platform/core/Object.h"

namespace engine {

class AudioClip;

// One thing a source asked the device to do.
struct AudioEvent {
    // Update: a sounding source's volume or pitch changed; the main clip takes both, its
    // one-shots the pitch.
    enum class Kind { Play, OneShot, Stop, Pause, UnPause, Update };

    double realTime = 0;  // unscaled seconds since start
    std::string object;   // the source's object name
    std::string clip;
    Kind kind = Kind::Play;
    // Effective: source volume × one-shot scale × listener volume (unless the source
    // ignores it) × the player's volume for its category, 0 when muted.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // The source's handle, so a device can tell apart sources on objects of the same name.
    HandleId source;
    // The parts of `volume`, so a mixing device can follow later listener changes:
    // source volume × one-shot scale (0 muted), and the listener volume at the time.
    float sourceVolume = 1.0f;
    float listenerVolume = 1.0f;
    bool ignoreListener = false;
    // Which of the player's volumes the sound follows (a mixing device applies them itself).
    AudioCategory category = AudioCategory::Effects;
    // The clip played (Play and OneShot), so a device needs no library of its own.
    std::shared_ptr<const AudioClip> clipData;
};

}  // namespace engine
