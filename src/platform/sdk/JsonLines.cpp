#include "platform/sdk/JsonLines.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

void appendJsonLine(const std::filesystem::path& path, const nlohmann::ordered_json& line,
                    std::string_view tag) {
    if (path.empty()) return;
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        log::error(tag, "cannot create " + path.parent_path().string() + ": " + ec.message() +
                            "; event not saved");
        return;
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text << '\n';
    out.flush();
    if (!out) log::error(tag, "cannot write " + path.string() + "; event not saved");
}

}  // namespace engine
