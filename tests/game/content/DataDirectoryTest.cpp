#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/DataTables.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using content::DataTables;

// A tree with an installed program and three candidate data directories, each holding the
// level table only when asked to.
struct Places {
    testsupport::TempDir dir;
    fs::path program = dir.path() / "usr" / "bin" / "mechamorph";
    fs::path installed = dir.path() / "usr" / "share" / "mechamorph";
    fs::path buildTree = dir.path() / "src" / "data";
    fs::path environment = dir.path() / "elsewhere";

    Places(bool inInstalled, bool inBuildTree, bool inEnvironment) {
        for (const auto& [path, has] :
             {std::pair{installed, inInstalled}, std::pair{buildTree, inBuildTree},
              std::pair{environment, inEnvironment}}) {
            fs::create_directories(path);
            if (has) dir.write(fs::relative(path / "levels.json", dir.path()).string(), "[]");
        }
    }
};

TEST(DataDirectoryTest, TheEnvironmentWinsElseTheFirstPlaceHoldingTheTables) {
    struct Case {
        bool installed, buildTree, environment;
        bool setEnvironment;
        int expected;  // 0 installed, 1 build tree, 2 environment
    };
    const Case cases[] = {
        {true, true, true, true, 2},
        {true, true, false, false, 0},
        {false, true, false, false, 1},
        {true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        Places p(c.installed, c.buildTree, c.environment);
        std::string error;
        auto found = DataTables::findDirectory(
            {p.program, p.buildTree, c.setEnvironment ? p.environment : fs::path()}, &error);
        ASSERT_TRUE(found) << error;
        const fs::path expected[] = {p.installed, p.buildTree, p.environment};
        EXPECT_EQ(*found, expected[c.expected]) << c.expected;
    }
}

TEST(DataDirectoryTest, NoDataIsAnErrorNamingEveryPlaceLooked) {
    // The directories exist but hold no tables: they are not taken for the game's data.
    Places p(false, false, false);
    std::string error;
    EXPECT_FALSE(DataTables::findDirectory({p.program, p.buildTree, {}}, &error));
    for (const fs::path& place : {p.installed, p.buildTree}) {
        EXPECT_NE(error.find(place.string()), std::string::npos) << error;
    }
    EXPECT_NE(error.find("MECHAMORPH_DATA is not set"), std::string::npos) << error;

    // A MECHAMORPH_DATA that holds no data is named, not passed over for another place.
    Places q(true, true, false);
    error.clear();
    EXPECT_FALSE(DataTables::findDirectory({q.program, q.buildTree, q.environment}, &error));
    EXPECT_NE(error.find("MECHAMORPH_DATA is " + q.environment.string()), std::string::npos)
        << error;
}

}  // namespace
