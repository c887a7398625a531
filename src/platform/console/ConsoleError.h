#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A mistake in a console line or script (unknown command, target, field, bad argument).
// The runner adds the line number; the message says what is wrong.
class ConsoleError : public std::runtime_error {
  public:
    explicit ConsoleError(const std::string& what) : std::runtime_error(what) {}
};

// A name in messages: 'like this'.
inline std::string quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace engine
