/*
 * Turns the words of the command line into one Options value, or into one line of text about the
 * first mistake met. parseOptions walks the words from left to right, hands number and size values
 * to the small parsers above it, and only then looks at combinations of flags, since those can be
 * written in either order. The parsers know nothing of flags: they return a value or nothing, and
 * parseOptions words the message. Nothing here prints or exits, so acting on the result, the help
 * text included, is up to the caller.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/sdk/WallClock.h"

namespace app {
namespace {

// from_chars takes no leading space or plus sign, and no minus for an unsigned type. It stops at
// the first character it can't use, so comparing `end` with the end of the text is what turns
// "42x" down. "4294967296" is one past the range and comes back as an error in `ec`, not as a
// wrapped 0.
std::optional<uint32_t> parseSeed(const std::string& text) {
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Exponents are accepted, so "1e3" is 1000 seconds. from_chars also reads "inf" and "nan" as
// doubles, which is why a successful parse still has to pass isfinite: neither would be caught by
// the test for negative numbers.
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// "WxH", each side 64..16384 pixels.
std::optional<WindowSize> parseWindowSize(const std::string& text) {
    // The first 'x' splits the text: in "1280x720" it is at 4, so the width is read from
    // characters 0 to 3 and the height from 5 on. A second 'x', as in "1280x720x2", stops the
    // height early and fails the `hEnd` test. With a side left out ("x720" or "1280x") from_chars
    // gets an empty range and reports an error.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    // WindowSize starts at 1280 by 720, but those defaults never leak into a result: a side that
    // does not parse makes the function return nothing.
    WindowSize size;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [wEnd, wEc] = std::from_chars(begin, begin + x, size.width);
    auto [hEnd, hEc] = std::from_chars(begin + x + 1, end, size.height);
    if (wEc != std::errc() || wEnd != begin + x || hEc != std::errc() || hEnd != end)
        return std::nullopt;
    // The sides are signed, so "-5x720" parses without error and is turned down only by this lower
    // limit. The error message for --window-size repeats both limits as text and has to change
    // with them.
    constexpr int kMin = 64;
    constexpr int kMax = 16384;
    if (size.width < kMin || size.height < kMin || size.width > kMax || size.height > kMax)
        return std::nullopt;
    return size;
}

// A whole number from 1 to 1000000, shared by --bench-frames and --autoplay-levels, so a new limit
// here moves both flags and their two messages.
std::optional<int> parseFrames(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 1000000) {
        return std::nullopt;
    }
    return value;
}

// Any finite number of hours within about a century.
std::optional<double> parseHours(const std::string& text) {
    // "-1.5" is fine here, unlike in parseSeconds. The limit is tested on the absolute value and
    // so holds in both directions. The message in parseOptions writes the range out in digits and
    // must be kept in step with kMaxOffsetHours.
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || std::abs(value) > engine::WallClock::kMaxOffsetHours) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Returns at the first mistake, dropping whatever was parsed before it. `error` may be null when
// the caller does not want the message. A flag given twice keeps its last value, except
// --screenshot-at, which adds to a list.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // Gives back the empty result itself, so a mistake anywhere below can be reported and left
    // with a single `return fail(...)`.
    auto fail = [&](std::string message) -> std::optional<Options> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only words that start with "--" are split, and only at the first '=': "--scene=a=b"
        // gives the flag "--scene" and the value "a=b". "--scene=" gives an empty value, which is
        // not the same as no value and gets its own message further down.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Fetches the value and, when it is the next word, moves `i` onto it so the loop does not
        // read that word as a flag. Call it once per value: a second call would swallow another
        // word. The next word is taken whatever it looks like, so "--scene --mute" names a scene
        // "--mute".
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };

        // Switches are settled before value() can be called, so the word after one is left for the
        // next turn of the loop. A new switch must be added both to this condition and to the
        // chain below, whose last arm serves --help and -h: a flag missing from the chain would
        // turn on help.
        if (flag == "--headless" || flag == "--help" || flag == "-h" || flag == "--fullscreen" ||
            flag == "--mute" || flag == "--autoplay" || flag == "--no-open" ||
            flag == "--version" || flag == "--list-scenes" || flag == "--monkey") {
            if (inlineValue) return fail(flag + " takes no value");
            (flag == "--headless"      ? o.headless
             : flag == "--fullscreen"  ? o.fullscreen
             : flag == "--mute"        ? o.mute
             : flag == "--autoplay"    ? o.autoplay
             : flag == "--no-open"     ? o.noOpen
             : flag == "--version"     ? o.version
             : flag == "--list-scenes" ? o.listScenes
             : flag == "--monkey"      ? o.monkey
                                       : o.help) = true;
            continue;
        }
        if (flag == "--clock-offset-hours") {
            // Its own branch: a negative value looks like a flag but is taken as the value.
            auto v = value();
            if (!v) return fail("--clock-offset-hours needs a number of hours");
            auto hours = parseHours(*v);
            if (!hours)
                return fail(
                    "--clock-offset-hours needs a number of hours from -1000000 to "
                    "1000000, got '" +
                    *v + "'");
            o.clockOffsetHours = *hours;
            continue;
        }
        // The only flag with two values. SECONDS may be inline, but FILE is always the next word,
        // as in "--screenshot-at=2.5 a.png". In either spelling value() leaves `i` on the word
        // holding the seconds, so FILE is at `i + 1`.
        if (flag == "--screenshot-at") {
            auto at = value();
            if (!at) return fail("--screenshot-at needs SECONDS and FILE");
            auto seconds = parseSeconds(*at);
            if (!seconds)
                return fail("--screenshot-at needs a number of seconds of 0 or more, got '" + *at +
                            "'");
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--screenshot-at " + *at + " needs a FILE");
            o.screenshots.push_back({*seconds, args[++i]});
            continue;
        }
        if (flag == "--autoplay-levels") {
            auto v = value();
            // A missing value and a bad one share the message below; the missing one shows as ''.
            auto levels = v ? parseFrames(*v) : std::nullopt;
            if (!levels)
                return fail("--autoplay-levels needs a whole number from 1 to 1000000, got '" +
                            v.value_or("") + "'");
            // Setting autoplay here also makes the --replay check at the end refuse this flag,
            // under the name --autoplay.
            o.autoplay = true;
            o.autoplayLevels = *levels;
            continue;
        }
        if (flag == "--window-size" || flag == "--bench-frames") {
            auto v = value();
            if (!v) return fail(flag + " needs a value");
            if (flag == "--window-size") {
                o.windowSize = parseWindowSize(*v);
                if (!o.windowSize)
                    return fail("--window-size needs WIDTHxHEIGHT, each 64 to 16384, got '" + *v +
                                "'");
            } else {
                o.benchFrames = parseFrames(*v);
                if (!o.benchFrames)
                    return fail("--bench-frames needs a whole number from 1 to 1000000, got '" +
                                *v + "'");
            }
            continue;
        }
        // Points at the member a plain text option fills. It stays null for --seed and --seconds,
        // whose values need converting, and that null is what selects the numeric branches below.
        std::optional<std::string>* text = nullptr;
        if (flag == "--scene")
            text = &o.scene;
        else if (flag == "--data-dir")
            text = &o.dataDir;
        else if (flag == "--script")
            text = &o.script;
        else if (flag == "--report")
            text = &o.report;
        else if (flag == "--record")
            text = &o.record;
        else if (flag == "--replay")
            text = &o.replay;
        else if (flag == "--audio-out")
            text = &o.audioOut;
        else if (flag != "--seed" && flag != "--seconds") {
            // Unknown flags are refused before value() runs, so `args[i]` is still the word as
            // typed, with its "=value" part if it had one.
            return fail("unknown option '" + args[i] + "'");
        }
        auto v = value();
        if (!v) return fail(flag + " needs a value");
        // Applies to text and numbers alike, so "--data-dir=" is an error and not an empty path.
        if (v->empty()) return fail(flag + " needs a non-empty value");
        if (text) {
            *text = *v;
        } else if (flag == "--seed") {
            o.seed = parseSeed(*v);
            if (!o.seed)
                return fail("--seed needs a whole number from 0 to 4294967295, got '" + *v + "'");
        } else {
            o.seconds = parseSeconds(*v);
            if (!o.seconds) return fail("--seconds needs a number of 0 or more, got '" + *v + "'");
        }
    }
    // These checks wait for the end of the loop because either flag of a pair may come first:
    // "--bench-frames 10 --headless" must fail just like the reverse order.
    if (o.headless && !o.screenshots.empty()) return fail("--screenshot-at needs the window");
    if (o.headless && o.benchFrames) return fail("--bench-frames needs the window");
    // The list is tried in order and the first flag found is the one named. Options outside it,
    // such as --data-dir or --report, may go with a replay. The first entry spells out std::pair
    // so that the element type is known and the others can be bare braces.
    if (o.replay) {
        // The recording decides how the run starts and what drives it.
        for (auto [given, name] : {std::pair{o.scene.has_value(), "--scene"},
                                   {o.seed.has_value(), "--seed"},
                                   {o.seconds.has_value(), "--seconds"},
                                   {o.script.has_value(), "--script"},
                                   {o.autoplay, "--autoplay"},
                                   {o.monkey, "--monkey"},
                                   {o.record.has_value(), "--record"},
                                   {o.benchFrames.has_value(), "--bench-frames"}}) {
            if (given) return fail(std::string(name) + " cannot be used with --replay");
        }
    }
    return o;
}

// The text starts right after the opening parenthesis, so no blank line comes first, and a closing
// parenthesis directly followed by a double quote would end it early. Limits and defaults, such as
// the 10 seconds of a headless run, are typed out by hand here and must follow the constants and
// parsers.
std::string helpText() {
    return R"(Usage: mechamorph [--headless] [OPTIONS]

Mechamorph is a 3D action game: a transforming robot fights robot soldiers and enemy
cars in numbered levels, switching between robot, car, flyer and beast forms.

Options:
  --headless           run without a window or sound, in fixed 1/60 s frames, as fast
                       as the machine goes
  --scene NAME|INDEX   start in this scene (default: build index 0)
  --data-dir DIR       keep preferences and progress in DIR (default: the user's data
                       directory, ~/.local/share/mechamorph)
  --seed N             seed of the game's random numbers (default: 1)
  --seconds S          quit after S seconds of real (unscaled) game time
  --script FILE        run the console commands in FILE, then quit
  --report FILE|-      at exit, write a JSON report to FILE, or to standard output
  --autoplay           a bot plays through the same controls as a player: from the
                       splash through the menus, then the level
  --autoplay-levels N  the bot goes on through the win dialog's Next (Restart after
                       a loss) until N levels have ended, then quits (implies
                       --autoplay)
  --audio-out FILE     write the game's sound mix to FILE (16-bit stereo WAV), headless
                       too
  --monkey             random play: input on every control name, presses of the buttons
                       shown, scene hops and random stored values (seeded by --seed)
  --record FILE        write the seed, the stored values and every outside event with
                       its frame to FILE
  --replay FILE        play a recording back and end with its report; says which frame
                       first differs from the recording (exit code 1)
  --clock-offset-hours H
                       run the wall clock (daily rewards) H hours off the machine's
                       local time; H may be negative or fractional; never stored
  --list-scenes        list the scenes by build index and name, then quit
  --version            show the version, then quit
  --help               show this help

The window:
  --window-size WxH    open the window at this size in pixels for this run (default:
                       the size chosen in the settings, else 1280x720)
  --fullscreen         start in desktop fullscreen for this run (F11 toggles it)
  --mute               no sound
  --no-open            record web and store links but do not open them
  --screenshot-at S FILE
                       write a PNG of the window after S seconds of the run (unscaled
                       time); repeatable. With neither --script nor --seconds the run
                       ends after the last one
  --bench-frames N     draw N frames of the level, then N clear-only frames, and print
                       frame times, start-up and load times and peak memory

Headless with neither --script nor --seconds, the run stops after 10 seconds; with
--autoplay, 2 seconds after the level (or the Nth of --autoplay-levels) is won,
lost or timed out.
In the window, --script waits in real time and the run ends with the script.

Files:
  DATA/prefs.sqlite    progress, coins and settings; DATA is --data-dir, else
                       $XDG_DATA_HOME/mechamorph, else ~/.local/share/mechamorph
  DATA/keymap.json     the player's key and gamepad bindings, over the game's own
  SHARE/keymap.json    the game's bindings; SHARE is the game's data directory

Environment:
  MECHAMORPH_DATA      the game's data directory; when unset, the one beside the program
                       (../share/mechamorph), else the build tree's
  XDG_DATA_HOME        where the player's data directory goes (see Files)
  MM_UI_FONT           a TrueType font for the interface instead of DejaVu Sans

Exit codes:
  0                    done
  1                    a script expectation failed
  2                    a bad option, file or script line
  3                    the game itself failed, or its data was not found
)";
}

// The first piece is made a std::string because two string literals cannot be joined with '+'.
std::string versionText() {
    return std::string("mechamorph ") + MM_VERSION + "\n";
}

}  // namespace app
