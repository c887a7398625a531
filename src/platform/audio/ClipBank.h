#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioEvent.h"
#include "platform/audio/Mixer.h"

namespace engine {

// The samples each clip is heard with, made the first time it plays and kept: a clip's own
// samples when it has them, else synthesised from its name and length. Main thread only.
class ClipBank {
  public:
    // For a Play or OneShot event; a clip replaced in the library is made again.
    std::shared_ptr<const ClipSamples> samplesFor(const AudioEvent& event);
    size_t size() const { return held_.size(); }

  private:
    struct Held {
        std::weak_ptr<const AudioClip> from;
        bool fromNothing = false;
        std::shared_ptr<const ClipSamples> samples;
    };
    std::map<std::string, Held, std::less<>> held_;
};

}  // namespace engine
