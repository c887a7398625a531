#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/PathResolver.h"

namespace engine {

class World;

// What a command asks of whoever runs it.
struct CommandResult {
    int waitFrames = 0;
    double waitSeconds = 0;  // real time; the runner turns it into frames headless
    bool quit = false;
    bool expectFailed = false;
};

// The console's commands, by name. One interpreter serves scripts, the in-game console and
// tests: output goes to the stream it was given; mistakes throw ConsoleError.
class Interpreter {
  public:
    using Args = std::vector<std::string>;
    using Handler = std::function<CommandResult(Interpreter&, const Args& args, int line)>;
    struct Command {
        std::string name;
        std::string usage;  // e.g. "get PATH"
        Handler handler;
    };

    Interpreter(World& world, std::ostream& out);

    // Replaces a command of the same name.
    void add(Command command);
    const Command* find(std::string_view name) const;
    const std::vector<Command>& commands() const { return commands_; }

    // One line: words, then the command they name. `line` is for messages.
    CommandResult executeLine(std::string_view text, int line);
    CommandResult execute(const Args& words, int line);

    World& world() { return world_; }
    std::ostream& out() { return out_; }
    const PathResolver& paths() const { return paths_; }

  private:
    void addBuiltins();

    World& world_;
    std::ostream& out_;
    PathResolver paths_;
    std::vector<Command> commands_;
};

}  // namespace engine
