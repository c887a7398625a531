#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct WindowHooks;

// The program: parses the command line, sets up the world and runs it. Returns the exit
// code (see --help).
int run(int argc, char** argv);
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same, with the window's plug-ins (input, UI drawing, audio; see WindowRun.h).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const WindowHooks& hooks);

}  // namespace app
