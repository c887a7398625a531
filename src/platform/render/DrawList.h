#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Mat4.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"
#include "platform/render/SurfacePattern.h"

namespace engine {

class World;
class GameObject;
class MeshRenderer;

struct DrawInstance {
    Mat4 model;
    Color color;
    Vec2 textureOffset;
    SurfacePattern pattern = SurfacePattern::None;
    bool glow = false;
    bool castsShadow = true;
};

// Everything one frame draws, grouped by shape so each group is one instanced draw.
struct DrawList {
    std::array<std::vector<DrawInstance>, kPrimitiveCount> byShape;
    // Bursts that came into view this frame and shake the view near them.
    struct Shake {
        Vec3 at;
        float metres = 0;
        float seconds = 0;
    };
    std::vector<Shake> shakes;

    void clear() {
        for (auto& v : byShape) v.clear();
        shakes.clear();
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& v : byShape) n += v.size();
        return n;
    }
    const std::vector<DrawInstance>& of(Primitive p) const {
        return byShape[static_cast<size_t>(p)];
    }
};

// Turns the world's shown MeshRenderers into draw instances: primitives as they are,
// models posed part by part, effects as particles; other components add theirs through
// WorldDrawable. It remembers, per renderer, what the
// motions and effects need across frames (speed, driver clocks, when it was shown).
class DrawListBuilder {
  public:
    explicit DrawListBuilder(const ModelLibrary& models) : models_(models) {}

    // Call once per drawn frame.
    void build(World& world, DrawList& out);

  private:
    struct Track {
        int64_t lastBuild = -1;
        int timesShown = 0;
        double shownAt = 0;
        Vec3 lastPosition;
        float groundSpeed = 0;
        float verticalSpeed = 0;
        std::unordered_map<std::string, double> clocks;
    };

    void add(MeshRenderer& renderer, Track& track, World& world, DrawList& out);
    void addEffect(std::string_view effect, const Mat4& placement, float age, DrawList& out);
    void addModel(const Model& model, MeshRenderer& renderer, const Mat4& placement, Track& track,
                  World& world, DrawList& out);
    void warnOnce(std::set<std::string>& warned, const std::string& name,
                  const std::string& message);

    const ModelLibrary& models_;
    std::unordered_map<uint64_t, Track> tracks_;
    int64_t builds_ = 0;
    std::set<std::string> warnedMeshes_;
    std::set<std::string> warnedTextures_;
};

}  // namespace engine
