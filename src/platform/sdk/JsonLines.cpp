/*
 * Adds one JSON record to the end of a text file, opening and closing the file on each call. Both
 * ways it can fail are logged and reported to the caller, without an exception for bad text or a
 * missing directory.
 */
#include "platform/sdk/JsonLines.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

bool appendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& line,
                    std::string_view tag, std::string_view what) {
    // Indent -1 keeps the record on one line, and line breaks inside strings come out escaped. The
    // default error handler would throw on invalid UTF-8.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        log::error(tag, "cannot create " + file.parent_path().string() + ": " + ec.message() +
                            "; " + std::string(what) + " not saved");
        return false;
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text << '\n';
    // Buffered output may fail only when it reaches the disk, so flush before testing the stream.
    out.flush();
    if (!out) {
        log::error(tag, "cannot write " + file.string() + "; " + std::string(what) + " not saved");
        return false;
    }
    return true;
}

}  // namespace engine
