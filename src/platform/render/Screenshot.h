#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (top row first) as a PNG; false, with the reason in *error, when the
// file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba, std::string* error);

// "mechamorph-YYYYMMDD-HHMMSS.png" in `dir`, with "-2", "-3"... when the name is taken.
std::filesystem::path screenshotName(const std::filesystem::path& dir);

}  // namespace engine
