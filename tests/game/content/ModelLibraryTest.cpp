#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/DataTables.h"
#include "platform/render/Model.h"

using namespace engine;

namespace {

// Every model file in data/models parses, and the ones the levels name are there.
TEST(ModelLibrary, TheShippedModelsLoad) {
    ModelLibrary library;
    std::vector<std::string> errors;
    library.loadDirectory(content::DataTables::defaultDirectory() / "models", &errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    for (const char* name : {"robot", "car", "barrel"}) EXPECT_TRUE(library.find(name)) << name;
}

}  // namespace
