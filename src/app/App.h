#pragma once

namespace app {

int run(int argc, char** argv);

}  // namespace app
