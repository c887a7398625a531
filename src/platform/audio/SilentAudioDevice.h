#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Plays nothing and keeps the events, for headless runs and for tests to inspect. A run of
// updates from one source is kept as its latest (an engine sound changes every frame). Of a
// long run only the latest events are kept, so a headless or muted game of any length stays
// in bounded memory; the counts cover the whole run.
class SilentAudioDevice final : public AudioDevice {
  public:
    void submit(const AudioEvent& event) override;
    void setVolumes(const MixVolumes& volumes) override { volumes_ = volumes; }
    // The player's volumes as last told.
    const MixVolumes& volumes() const { return volumes_; }

    // At least the latest kKept events (all of them until there are more).
    const std::vector<AudioEvent>& events() const { return events_; }
    static constexpr size_t kKept = 4096;
    // Starts of the clip, main plays and one-shots alike.
    int playCount(std::string_view clip) const;
    int count(AudioEvent::Kind kind, std::string_view clip) const;
    // Null before the first event.
    const AudioEvent* lastEvent() const { return events_.empty() ? nullptr : &events_.back(); }
    void clear() {
        events_.clear();
        counts_.clear();
    }

  private:
    std::vector<AudioEvent> events_;
    std::map<std::pair<AudioEvent::Kind, std::string>, int> counts_;
    MixVolumes volumes_;
};

}  // namespace engine
