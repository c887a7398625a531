#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/ScriptRunner.h"

namespace engine {

class World;

// The in-game console: the script interpreter fed one typed line at a time. Mistakes come
// back as output lines and do not end the console; waits carry on across frames while
// the game calls poll().
class Console {
  public:
    explicit Console(World& world);

    // Runs the line (as far as it can before a wait) and returns what it printed.
    std::vector<std::string> execute(std::string_view line);
    // Once per frame; true while an earlier line still waits.
    bool poll() { return runner_.poll(); }
    // Output of lines that finished waiting since the last call.
    std::vector<std::string> takeOutput();

    Interpreter& interpreter() { return runner_.interpreter(); }

  private:
    std::ostringstream out_;
    ScriptRunner runner_;
};

}  // namespace engine
