/*
 * Writes 16-bit stereo PCM to a WAV file as it arrives. The header goes out first with a data size
 * of zero to hold its place, samples follow, and close returns to the start to write it again with
 * the real size. Stream errors are left to build up and are checked in create and close.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/Log.h"

namespace engine {
namespace {

void put16(std::ofstream& out, uint16_t v) {
    // Low byte first, so 0x1234 is stored as 0x34, 0x12.
    const std::array<char, 2> b{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b.data(), 2);
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A RIFF file counts its size in 32 bits.
constexpr uint64_t kMaxData = std::numeric_limits<uint32_t>::max() - 36;

}  // namespace

WavFile::WavFile(std::filesystem::path file, int sampleRate)
    : path_(std::move(file)), sampleRate_(sampleRate) {}

std::unique_ptr<WavFile> WavFile::create(const std::filesystem::path& file, int sampleRate,
                                         std::string* error) {
    std::unique_ptr<WavFile> w(new WavFile(file, sampleRate));
    w->out_.open(file, std::ios::binary | std::ios::trunc);
    if (w->out_) w->writeHeader();
    if (!w->out_) {
        if (error) *error = "cannot write the sound file " + file.string();
        w->closed_ = true;  // nothing to finish
        return nullptr;
    }
    return w;
}

WavFile::~WavFile() {
    std::string error;
    // A destructor cannot return the failure, so it is logged.
    if (!closed_ && !close(&error)) log::error("WavFile", error);
}

void WavFile::writeHeader() {
    const uint32_t data = static_cast<uint32_t>(std::min(bytes_, kMaxData));
    out_.write("RIFF", 4);
    // The 36 covers the header bytes after this field: 4 for the WAVE tag, 24 for the format chunk
    // and 8 for the data chunk's own header.
    put32(out_, 36 + data);
    out_.write("WAVEfmt ", 8);
    put32(out_, 16);
    put16(out_, 1);  // PCM
    put16(out_, 2);  // stereo
    put32(out_, static_cast<uint32_t>(sampleRate_));
    // Bytes per second at 4 bytes a frame: 176400 for 44100 Hz.
    put32(out_, static_cast<uint32_t>(sampleRate_) * 4);
    put16(out_, 4);
    put16(out_, 16);
    out_.write("data", 4);
    put32(out_, data);
}

void WavFile::write(std::span<const int16_t> stereo) {
    // A block that would pass the size limit is dropped whole, so the stored size still fits its
    // field.
    if (closed_ || bytes_ + stereo.size() * 2 > kMaxData) return;
    // Little-endian samples, whatever the machine.
    for (int16_t s : stereo) put16(out_, static_cast<uint16_t>(s));
    bytes_ += stereo.size() * 2;
}

bool WavFile::close(std::string* error) {
    if (closed_) return true;
    // Set before the work, so the destructor does not try again after a failure.
    closed_ = true;
    // The header has a fixed length, so rewriting it leaves the samples untouched.
    out_.seekp(0);
    writeHeader();
    out_.close();
    // The error state is sticky, so a sample write that failed earlier shows up here too.
    if (!out_) {
        if (error) *error = "could not finish the sound file " + path_.string();
        return false;
    }
    return true;
}

}  // namespace engine
