#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Plays nothing and keeps every event, for headless runs and for tests to inspect. A run of
// updates from one source is kept as its latest (an engine sound changes every frame).
class SilentAudioDevice final : public AudioDevice {
  public:
    void submit(const AudioEvent& event) override;
    void setVolumes(const MixVolumes& volumes) override { volumes_ = volumes; }
    // The player's volumes as last told.
    const MixVolumes& volumes() const { return volumes_; }

    const std::vector<AudioEvent>& events() const { return events_; }
    // Starts of the clip, main plays and one-shots alike.
    int playCount(std::string_view clip) const;
    int count(AudioEvent::Kind kind, std::string_view clip) const;
    // Null before the first event.
    const AudioEvent* lastEvent() const { return events_.empty() ? nullptr : &events_.back(); }
    void clear() { events_.clear(); }

  private:
    std::vector<AudioEvent> events_;
    MixVolumes volumes_;
};

}  // namespace engine
