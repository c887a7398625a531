#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

// The game's sounds by name. Sources name their clip; the name is looked up when they play.
class AudioClips {
  public:
    // Adds a clip, replacing any clip of the same name; returns it.
    AudioClip& add(std::string name, double lengthSeconds);
    // Null is ignored.
    void add(std::shared_ptr<AudioClip> clip);
    // Null when there is no clip of that name.
    std::shared_ptr<AudioClip> find(std::string_view name) const;
    bool remove(std::string_view name);
    size_t size() const { return clips_.size(); }

  private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
