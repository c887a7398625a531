#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Appends `line` as one line of JSON to `file`, creating its directory. Text that is not
// valid UTF-8 is replaced rather than failing the write. A failure is logged under `tag`
// (with what was lost) and returns false.
bool appendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& line,
                    std::string_view tag, std::string_view what);

}  // namespace engine
