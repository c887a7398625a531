#pragma once

#include <filesystem>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// Per-user directory for the game's persistent data:
// $XDG_DATA_HOME/mechamorph when XDG_DATA_HOME is set and absolute, otherwise
// $HOME/.local/share/mechamorph. A relative or empty HOME is ignored in favour
// of the password database, so data never lands relative to the working
// directory. Returns an empty path if no home directory can be found; the
// caller should then fall back to a MemoryPrefStore.
std::filesystem::path defaultDataDirectory();

}  // namespace engine
