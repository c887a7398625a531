#include "platform/scenefile/SceneFile.h"

#include "platform/scenefile/SceneReader.h"

#include <stdexcept>

namespace engine {

std::string SceneFileProblem::text() const {
    std::string out;
    for (const std::string* part : {&file, &path, &entry, &message}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}

std::vector<SceneFileProblem> buildSceneFromFile(Scene& scene, const std::filesystem::path& file,
                                                 const SceneBuilder& part) {
    SceneReader reader(scene, file);
    reader.readObjects();
    try {
        if (part) part(scene);
    } catch (...) {
        // The scene manager reports the failure; the file's links are still made.
        reader.resolve();
        throw;
    }
    reader.resolve();
    return reader.problems();
}

SceneBuilder sceneFromFile(std::filesystem::path file, SceneBuilder part) {
    return [file = std::move(file), part = std::move(part)](Scene& scene) {
        for (const SceneFileProblem& p : buildSceneFromFile(scene, file, part)) {
            // Nothing of the file could be used: the scene cannot be built.
            if (p.path.empty() && p.entry.empty()) throw std::runtime_error(p.text());
        }
    };
}

}  // namespace engine
