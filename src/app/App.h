#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The program: parses the command line, sets up the world and runs it. Returns the exit
// code (see --help).
int run(int argc, char** argv);
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
