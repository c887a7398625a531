/*
 * Finds an unused timestamped file name and encodes RGBA bytes as a PNG through stb_image_write,
 * whose code is compiled privately into this source.
 */
#include "platform/render/Screenshot.h"

#include <chrono>
#include <ctime>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba, std::string* error) {
    // The product is taken in size_t, since large sizes could overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "no picture to write to " + file.string();
        return false;
    }
    // The folder error is not checked here: without a folder the write below fails and reports it.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::filesystem::path screenshotName(const std::filesystem::path& dir) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("mechamorph-") + stamp;
    std::filesystem::path candidate = dir / (base + ".png");
    std::error_code ec;
    // A failed existence check counts as free and ends the loop. Nothing reserves the name, so two
    // calls before a write can return the same one.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = dir / (base + "-" + std::to_string(n) + ".png");
    }
    return candidate;
}

}  // namespace engine
