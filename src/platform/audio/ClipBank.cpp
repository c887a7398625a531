/*
 * Turns a Play or OneShot event into samples, cached by clip name, so a sound is copied or
 * synthesised once and later plays share the same buffer.
 */
#include "platform/audio/ClipBank.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace engine {

std::shared_ptr<const ClipSamples> ClipBank::samplesFor(const AudioEvent& event) {
    const AudioClip* clip = event.clipData.get();
    auto it = held_.find(event.clip);
    if (it != held_.end()) {
        const Held& held = it->second;
        // The weak pointer notices a replaced clip without keeping the old one alive: an expired
        // one locks to null and can't match. An entry made without clip data matches only events
        // that also have none.
        const bool same = clip ? held.from.lock().get() == clip : held.fromNothing;
        if (same) return held.samples;
    }
    ClipSamples made;
    if (clip && !clip->samples().empty()) {
        made = ClipSamples{clip->samples(), AudioClip::kSampleRate};
    } else {
        // Known once per name: the bank keeps what it made.
        if (it == held_.end() && !ClipSynth::knows(event.clip)) {
            log::warn("ClipBank", "no sound recipe for clip '" + event.clip + "': a blip plays");
        }
        made = ClipSynth::synthesize(event.clip, clip ? clip->length() : 0);
    }
    Held held{event.clipData, clip == nullptr,
              std::make_shared<const ClipSamples>(std::move(made))};
    auto samples = held.samples;
    held_.insert_or_assign(event.clip, std::move(held));
    return samples;
}

}  // namespace engine
