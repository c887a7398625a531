#include "platform/scenefile/SceneFile.h"

#include "platform/scenefile/SceneReader.h"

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
        buildSceneFromFile(scene, file, part);
    };
}

}  // namespace engine
