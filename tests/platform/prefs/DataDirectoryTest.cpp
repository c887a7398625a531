/*
 * Checks how the default data directory is chosen from XDG_DATA_HOME and HOME. The tests change
 * the real process environment through a guard that puts each variable back when it goes out of
 * scope. An absolute XDG path wins. Otherwise the directory lies under the home directory, and it
 * must never come out relative.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/DataDirectory.h"

namespace engine {
namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
        // A variable that was not set stays nullopt, which is different from empty.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvGuard() { set(saved_); }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // An empty optional removes the variable, while an empty string sets it to nothing.
    void set(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard. The string literals used here
    // do.
    const char* name_;
    std::optional<std::string> saved_;
};

struct EnvCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeOnlyWhenAbsolute) {
    const EnvCase cases[] = {
        {"xdg absolute", "/data/xdg", "/home/pilot", "/data/xdg/mechamorph"},
        {"xdg relative", "data/xdg", "/home/pilot", "/home/pilot/.local/share/mechamorph"},
        {"xdg empty", "", "/home/pilot", "/home/pilot/.local/share/mechamorph"},
        {"xdg unset", std::nullopt, "/home/pilot", "/home/pilot/.local/share/mechamorph"},
    };
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        xdg.set(c.xdgDataHome);
        home.set(c.home);
        EXPECT_EQ(defaultDataDirectory().string(), c.expected);
    }
}

TEST(DataDirectoryTest, NeverResolvesRelativeToTheWorkingDirectory) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    xdg.set(std::nullopt);
    // With XDG unset, a relative, an empty and a missing HOME are all unusable as a base.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>("relative/home"), std::optional<std::string>(""),
          std::optional<std::string>()}) {
        SCOPED_TRACE(value.value_or("<unset>"));
        home.set(value);
        const auto dir = defaultDataDirectory();
        // Falls back to the account's home directory, or gives up.
        if (!dir.empty()) {
            EXPECT_TRUE(dir.is_absolute()) << dir;
            EXPECT_TRUE(dir.string().ends_with("/.local/share/mechamorph")) << dir;
        }
    }
}

}  // namespace
}  // namespace engine
