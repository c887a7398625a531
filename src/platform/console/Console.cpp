/*
 * Feeds each line to a script runner whose two streams are the same string stream, so whatever it
 * writes to either comes back in order as lines.
 */
#include "platform/console/Console.h"

namespace engine {
namespace {

ScriptRunner::Options consoleOptions() {
    ScriptRunner::Options options;
    options.source = "console";
    options.interactive = true;
    options.frameSeconds.reset();  // the window's frames are real time
    return options;
}

}  // namespace

Console::Console(World& world) : runner_(world, out_, out_, consoleOptions()) {}

std::vector<std::string> Console::execute(std::string_view line) {
    runner_.append(std::string(line));
    runner_.poll();
    return takeOutput();
}

std::vector<std::string> Console::takeOutput() {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // str() drops the text already handed out; clear() resets the state flags.
    out_.str({});
    out_.clear();
    return lines;
}

}  // namespace engine
