#pragma once

#include <string_view>

#include "platform/audio/Mixer.h"

namespace engine {

// Makes the game's sounds from their names: nothing is loaded from disk. A name picks a
// recipe (engine hums, guns, blasts, clicks, beasts, voice lines, music); the same name and
// length always give the same samples. Names no recipe knows get a short neutral blip.
class ClipSynth {
  public:
    static constexpr int kSampleRate = 22050;

    // `length` in seconds (non-finite or not above 0: the recipe's own length).
    static ClipSamples synthesize(std::string_view name, double length);
    // A recipe serves this name (else synthesize gives the blip).
    static bool knows(std::string_view name);
};

}  // namespace engine
