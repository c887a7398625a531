/*
 * Builds sound clips and keeps their length in step with their samples.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace engine {

namespace {

// Mono, so 22050 samples last half a second.
double lengthOf(const std::vector<float>& samples) {
    return static_cast<double>(samples.size()) / AudioClip::kSampleRate;
}

}  // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0) {}

// length_ is declared before samples_, so it is computed before the move empties the parameter.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), length_(lengthOf(samples)), samples_(std::move(samples)) {}

void AudioClip::setSamples(std::vector<float> samples) {
    if (!samples.empty()) length_ = lengthOf(samples);
    samples_ = std::move(samples);
}

}  // namespace engine
