#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits a console line into words: whitespace separates them, double quotes group words
// (with \" and \\ inside), and `#` at the start of a word outside quotes begins a comment.
// An unterminated quote throws ConsoleError.
std::vector<std::string> tokenize(std::string_view line);

}  // namespace engine
