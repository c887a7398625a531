#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/Interpreter.h"
#include "platform/console/PathResolver.h"

namespace engine {

// Targets and commands the layers above the platform add to every interpreter: the game's
// process-wide services (its event bus) and the commands that drive them. They are
// registered once at start, as the types are, and every interpreter made afterwards has
// them.
class ConsoleExtensions {
  public:
    // Resolves TARGET.NAME; throws ConsoleError for a name the target does not have.
    // `path` is "TARGET.NAME", for messages.
    using Member = std::function<PathSlot(std::string_view name, const std::string& path)>;

    static ConsoleExtensions& instance();

    // Replaces a target or command of the same name.
    void addTarget(std::string name, Member member);
    void addCommand(Interpreter::Command command);

    const Member* target(std::string_view name) const;
    const std::vector<Interpreter::Command>& commands() const { return commands_; }
    std::vector<std::string> targetNames() const;

  private:
    std::vector<std::pair<std::string, Member>> targets_;
    std::vector<Interpreter::Command> commands_;
};

}  // namespace engine
