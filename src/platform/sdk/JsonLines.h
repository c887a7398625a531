#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Appends `line` as one line of JSON to `path`, creating the directory when needed. Text
// that is not valid UTF-8 is replaced rather than failing the write. A failure is logged
// under `tag` and the line is dropped; an empty path writes nothing.
void appendJsonLine(const std::filesystem::path& path, const nlohmann::ordered_json& line,
                    std::string_view tag);

}  // namespace engine
