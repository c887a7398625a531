/*
 * Finds the data directory by trying XDG_DATA_HOME, then HOME, then the password database, without
 * creating anything.
 */
#include "platform/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

constexpr const char* kGameDirName = "mechamorph";

std::filesystem::path absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all give an empty path, which sends the caller to its next
    // source.
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::filesystem::path homeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with found null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    // pw_dir points into buffer, so it is copied into the path before buffer is freed.
    return found->pw_dir;
}

}  // namespace

std::filesystem::path defaultDataDirectory() {
    if (auto xdg = absoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / kGameDirName;
    auto home = absoluteEnv("HOME");
    if (home.empty()) home = homeFromPasswd();
    if (home.empty()) return {};
    return home / ".local" / "share" / kGameDirName;
}

}  // namespace engine
