#pragma once

#include <string>
#include <vector>

namespace engine {

// A named sound. Its length decides how long a source plays it; the samples (mono, at
// kSampleRate) are what a mixing device plays and may be empty where nothing is heard.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    // A negative or non-finite length counts as zero: such a clip never plays.
    AudioClip(std::string name, double lengthSeconds);
    // The length follows from the samples.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    const std::vector<float>& samples() const { return samples_; }
    // Replaces the samples; the length then follows from them unless they are empty.
    void setSamples(std::vector<float> samples);

  private:
    std::string name_;
    double length_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
