#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// How long a headless run lasts with neither --script nor --seconds, so an unattended run
// always ends.
inline constexpr double kDefaultHeadlessSeconds = 10.0;
// An autoplayed run ends this long after the last level's outcome, and at the latest after
// the cap for each of its levels, so a bot that cannot finish still stops.
inline constexpr double kAutoplayAfterOutcomeSeconds = 2.0;
inline constexpr double kAutoplayCapSeconds = 1800.0;

// A picture of the window at a time of the run (unscaled seconds).
struct ScreenshotAt {
    double seconds = 0;
    std::string file;
};

struct WindowSize {
    int width = 1280;
    int height = 720;
};

// The command line.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool listScenes = false;
    bool autoplay = false;
    int autoplayLevels = 1;            // levels the bot plays before the run ends
    std::optional<std::string> scene;  // a name or a build index
    std::optional<std::string> dataDir;
    std::optional<uint32_t> seed;
    std::optional<double> seconds;
    std::optional<std::string> script;
    std::optional<std::string> report;    // a file, or "-" for standard output
    std::optional<std::string> audioOut;  // a WAV file of the sound mix
    // The long runs: random play, and runs kept as files to play back.
    bool monkey = false;
    std::optional<std::string> record;
    std::optional<std::string> replay;
    // The window.
    std::optional<WindowSize> windowSize;
    bool fullscreen = false;
    bool mute = false;
    std::vector<ScreenshotAt> screenshots;  // in the order given
    std::optional<int> benchFrames;
    // Application services.
    double clockOffsetHours = 0;  // the wall clock's distance from the machine's
    bool noOpen = false;          // links are recorded but never handed to the desktop
};

// Flags take their value as the next word or after '='. On a mistake returns nothing and
// puts one line saying what is wrong in *error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);

// The one text of --help; the manual page is made from it at build time.
std::string helpText();
// "mechamorph VERSION".
std::string versionText();

}  // namespace app
