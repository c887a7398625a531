/*
 * Checks how a console line is cut into words, using a table of lines with the words they should
 * give, and that a line with an open quote throws ConsoleError.
 */
#include "platform/console/Tokenizer.h"

#include <gtest/gtest.h>

#include "platform/console/ConsoleError.h"

namespace engine {
namespace {

struct Case {
    const char* line;
    std::vector<std::string> words;
};

// A quoted part inside a word joins its neighbours instead of starting a new word. A # opens a
// comment only at the start of an unquoted word, so "C#" and "x#y" stay whole.
TEST(Tokenizer, SplitsQuotesAndComments) {
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"get  Time.timeScale\t", {"get", "Time.timeScale"}},
        {"echo \"two  words\" end", {"echo", "two  words", "end"}},
        {R"(echo "say \"hi\"" "back\\slash")", {"echo", "say \"hi\"", "back\\slash"}},
        {R"(echo "a\nb")", {"echo", "a\\nb"}},  // only \" and \\ are escapes
        {"set X.text \"\"", {"set", "X.text", ""}},
        {"echo pre\"mid dle\"post", {"echo", "premid dlepost"}},
        {"# a whole comment", {}},
        {"wait 1 # then more", {"wait", "1"}},
        {"echo \"# kept\" C# x#y", {"echo", "# kept", "C#", "x#y"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokenize(c.line), c.words) << c.line;
    }
}

TEST(Tokenizer, UnterminatedQuoteIsAnError) {
    // In the second line the last quote is escaped, so it is text and closes nothing.
    for (const char* line : {"echo \"open", R"(echo "ends in escape\")"}) {
        EXPECT_THROW(tokenize(line), ConsoleError) << line;
    }
}

}  // namespace
}  // namespace engine
