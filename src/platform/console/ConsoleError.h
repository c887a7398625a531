#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A mistake in a console line or script (unknown command, target, field, bad argument).
// The runner adds the line number; the message says what is wrong.
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
