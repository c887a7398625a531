/*
 * Passes the arguments after the program's name to app::run, together with the game's window
 * hooks.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/WindowPlugins.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::run(args, std::cout, std::cerr, app::gameWindowHooks());
}
