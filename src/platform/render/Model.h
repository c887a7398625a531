#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mat4.h"
#include "platform/render/Primitives.h"
#include "platform/render/SurfacePattern.h"

namespace engine {

// How a model part moves; see docs/models.md.
struct ModelMotion {
    enum class Kind { Swing, Spin, Bob, Pulse, Unfold, Fall };
    enum class Driver { Always, Move, Attack, Fly, Param, Shown };
    Kind kind = Kind::Swing;
    Vec3 axis{1, 0, 0};
    float amount = 0;
    float rate = 1;
    float phase = 0;
    Driver driver = Driver::Always;
    std::string parameter;  // for Driver::Param
};

struct ModelPart {
    std::string name;
    int parent = -1;  // an earlier part, or -1 for the object itself
    Primitive shape = Primitive::Box;
    Vec3 pos;
    Vec3 rot;  // Euler degrees
    Vec3 size = Vec3::one();
    Vec3 pivot;
    Color color = Color::white();
    bool tint = false;
    bool glow = false;
    // The part's own surface pattern; without one it takes its renderer's.
    std::optional<SurfacePattern> pattern;
    std::optional<ModelMotion> motion;
};

// A small tree of primitive parts, parents before children.
struct Model {
    std::vector<ModelPart> parts;
    // Effects (fx_*) drawn at the object with the parts, restarting when it is shown.
    std::vector<std::string> effects;

    // Parses a model file's text; `source` names it in messages. On a fault returns nothing
    // and says, in *error, what is wrong and where ("robot.json: part 3 (armL): ...").
    static std::optional<Model> parse(std::string_view text, const std::string& source,
                                      std::string* error);
};

// How strongly, and how far along, a driver has moved a part: `drive` 0..1 scales the
// motion's size, `clock` is the driver's running time in seconds (it advances at `drive`
// times real speed, so a part at rest stands still).
struct MotionSample {
    float drive = 1;
    double clock = 0;
};
using MotionSampler = std::function<MotionSample(const ModelMotion&)>;

// Each part's placement in the object's space, its size included (children do not inherit
// the size).
std::vector<Mat4> poseModel(const Model& model, const MotionSampler& sample);

// Every model of a directory's *.json files, by file name without extension.
class ModelLibrary {
  public:
    // Files that fail to parse are left out; each fault is one line in *errors.
    void loadDirectory(const std::filesystem::path& dir, std::vector<std::string>* errors);
    bool loadFile(const std::filesystem::path& file, std::string* error);
    void add(std::string name, Model model) { models_[std::move(name)] = std::move(model); }

    const Model* find(std::string_view name) const;
    size_t size() const { return models_.size(); }

  private:
    std::map<std::string, Model, std::less<>> models_;
};

}  // namespace engine
