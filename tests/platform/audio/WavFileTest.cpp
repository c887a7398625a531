/*
 * Writes a tiny WAV file and reads the raw bytes back to check its 44-byte header and the sample
 * layout, then checks that a failed create reports the path it was given.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/TempDir.h"

using namespace engine;

namespace {

std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    // Lowest byte first. The top byte is made unsigned before the shift, since 0x80 or more
    // shifted by 24 does not fit a signed int. The caller must make sure that at + 3 is inside the
    // data.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(WavFile, WritesSixteenBitStereoWithItsSizesFilledInOnClose) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "out.wav";
    std::string error;
    auto wav = WavFile::create(file, 22050, &error);
    ASSERT_TRUE(wav) << error;
    // Left and right samples alternate: 6 samples make 3 frames and, at 2 bytes each, 12 bytes of
    // data.
    const std::vector<int16_t> frames{1, -1, 32767, -32768, 256, -256};
    wav->write(frames);
    EXPECT_EQ(wav->frames(), 3u);
    ASSERT_TRUE(wav->close(&error)) << error;

    const auto b = bytesOf(file);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(u32(b, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(b[22], 2);  // channels
    EXPECT_EQ(u32(b, 24), 22050u);
    // Bytes per second: 2 channels of 2 bytes make 4 per frame.
    EXPECT_EQ(u32(b, 28), 22050u * 4);
    EXPECT_EQ(b[34], 16);  // bits
    EXPECT_EQ(u32(b, 40), 12u);
    // The third sample starts 2 * 2 bytes into the data.
    EXPECT_EQ(b[44 + 4], 0xFF);  // 32767, little-endian
    EXPECT_EQ(b[44 + 5], 0x7F);
}

TEST(WavFile, AFileThatCannotBeCreatedIsNamedInTheError) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "no such dir" / "out.wav";
    std::string error;
    EXPECT_FALSE(WavFile::create(file, 44100, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
