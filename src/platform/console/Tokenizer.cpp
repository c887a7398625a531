/*
 * A single index moves left to right through the line, shared by all the loops, and quoted
 * stretches are joined to the unquoted text that touches them.
 */
#include "platform/console/Tokenizer.h"

#include "platform/console/ConsoleError.h"

namespace engine {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::vector<std::string> tokenize(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // Only at the start of a word, so text such as "C#" stays one word.
        if (line[i] == '#') break;
        // For example `a"b c"d` gives the single word `ab cd`. A bare `""` gives an empty word,
        // because the word is pushed even if nothing was appended.
        std::string word;
        while (i < line.size() && !isSpace(line[i])) {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Any other backslash stays as typed, so "a\b" keeps its backslash.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                word += c;
            }
            if (!closed) throw ConsoleError("unterminated quote");
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace engine
