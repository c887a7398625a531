#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A 16-bit stereo PCM WAV file written as it goes; close() (or the destructor) fills in
// the sizes, so a file is complete once it is closed.
class WavFile {
  public:
    // Null, with the reason naming the file in *error, when it cannot be created.
    static std::unique_ptr<WavFile> create(const std::filesystem::path& file, int sampleRate,
                                           std::string* error);
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    // Interleaved left, right.
    void write(std::span<const int16_t> stereo);
    // False, with the reason in *error, when anything could not be written.
    bool close(std::string* error);

    int sampleRate() const { return sampleRate_; }
    uint64_t frames() const { return bytes_ / 4; }

  private:
    WavFile(std::filesystem::path file, int sampleRate);
    void writeHeader();

    std::filesystem::path path_;
    std::ofstream out_;
    int sampleRate_;
    uint64_t bytes_ = 0;
    bool closed_ = false;
};

}  // namespace engine
