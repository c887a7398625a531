#pragma once

#include <string>

#include "platform/core/Object.h"

namespace engine {

// One thing a source asked the device to do.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, UnPause };

    double realTime = 0;  // unscaled seconds since start
    std::string object;   // the source's object name
    std::string clip;
    Kind kind = Kind::Play;
    // Effective: source volume × one-shot scale × listener volume (unless the source
    // ignores it), 0 when muted.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // The source's handle, so a device can tell apart sources on objects of the same name.
    HandleId source;
};

}  // namespace engine
