/*
 * Writes small pictures into a temporary directory and checks the PNG signature, the error texts
 * and that suggested names are unused.
 */
#include "platform/render/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

using namespace engine;

namespace {

struct ScreenshotDir : ::testing::Test {
    testsupport::TempDir temp;
    // Refers into temp, which must therefore stay declared first.
    const std::filesystem::path& dir = temp.path();
};

TEST_F(ScreenshotDir, WritesAPngIntoNewDirectories) {
    const std::vector<uint8_t> pixels(4 * 3 * 2, 200);
    std::string error;
    const auto file = dir / "nested" / "shot.png";
    ASSERT_TRUE(writePng(file, 3, 2, pixels, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG signature starts with one non-text byte, so the letters begin at index 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ScreenshotDir, RefusesWhatCannotBeWritten) {
    std::string error;
    // A 3 by 2 picture needs 24 bytes at four per pixel; 5 are refused.
    EXPECT_FALSE(writePng(dir / "short.png", 3, 2, std::vector<uint8_t>(5), &error));
    EXPECT_NE(error.find("no picture to write"), std::string::npos);
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(writePng(dir / "file" / "shot.png", 1, 1, std::vector<uint8_t>(4), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(ScreenshotDir, NamesNeverOverwrite) {
    const auto first = screenshotName(dir);
    EXPECT_EQ(first.parent_path(), dir);
    EXPECT_EQ(first.extension(), ".png");
    // The temporary stream closes at the end of this statement, so the name is taken before the
    // next call.
    std::ofstream(first) << "taken";
    const auto second = screenshotName(dir);
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(second)) << second;
}

}  // namespace
