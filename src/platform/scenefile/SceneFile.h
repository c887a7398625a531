#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

namespace engine {

class Scene;

// A mistake in a scene file: which file, which object (its path in the scene) and which
// entry of it ("Text.fontSize", "Button.onClick", "children[2]").
struct SceneFileProblem {
    std::string file;
    std::string path;
    std::string entry;
    std::string message;

    // "file: path: entry: message", leaving out the parts that are empty.
    std::string text() const;
};

// Builds the objects of a scene file (see docs/scenes.md) into `scene`, then runs `part`,
// the scene's C++ part, if there is one; then resolves the file's references and button
// bindings, so they may name what the C++ part made, and the C++ part finds the file's
// objects by name. Every type, field and operation is checked against the registry. Each
// mistake is logged (tag "SceneFile") and returned; the entry it is in is left out and the
// rest of the scene loads. Prefabs ("use") come from the `prefabs` folder beside the file.
std::vector<SceneFileProblem> buildSceneFromFile(Scene& scene, const std::filesystem::path& file,
                                                 const SceneBuilder& part = {});

// A builder for SceneManager::add that reads the file every time the scene loads, so an
// edited file shows at the next load without a rebuild. A file that cannot be used at all
// (unreadable, not JSON, no list of objects) makes the scene fail to build, as a broken
// data table does; mistakes in its entries are left out as above.
SceneBuilder sceneFromFile(std::filesystem::path file, SceneBuilder part = {});

}  // namespace engine
