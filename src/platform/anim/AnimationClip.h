#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace engine {

// A call made when playback crosses `time` (clip seconds): the operation `function` on every
// component of the animated object that has it, with `argument` (none, int, float or
// string) when the operation takes a parameter.
struct AnimationEvent {
    float time = 0;
    std::string function;
    Value argument;
};

// A clip as the animation controller sees it: no poses, only a length and timed events.
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0 counts as finished at once
    bool loop = false;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
