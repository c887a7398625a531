#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Model.h"

namespace engine {

class World;
class Camera;
class Environment;

// Draws the world with OpenGL 3.3 core: every shown Camera, lowest depth first, over every
// shown MeshRenderer, with one directional light (Lambert plus ambient), distance fog, a
// sky with a sun and clouds, the sun's shadows and procedural surface patterns, as the shown
// Environment sets them. What a view cannot see is left out; shapes are drawn instanced,
// one draw per primitive per pass. Needs a current GL context for its whole life.
class Renderer {
  public:
    // Compiles the shaders and uploads the primitives; loads data/models/*.json from
    // `modelDirectory` (a bad file is logged and its meshes are drawn as boxes). On a GL
    // fault returns null with the reason in *error.
    static std::unique_ptr<Renderer> create(const std::filesystem::path& modelDirectory,
                                            std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame into the current framebuffer of the given size. With no camera shown it
    // clears to a dark colour.
    void render(World& world, int width, int height);
    // Only the clear, as a baseline for timing.
    void clearOnly(int width, int height);

    // Waits until every command issued so far has been carried out (for timing).
    void finish() const;

    // The framebuffer's pixels, RGBA, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;

    const ModelLibrary& models() const { return models_; }
    // Instances the last render() built, and how many of them its passes drew after
    // leaving out what each view could not see.
    size_t lastInstanceCount() const { return lastInstances_; }
    size_t lastDrawnCount() const { return lastDrawn_; }

  private:
    struct Gpu;
    Renderer();
    void drawCamera(const Camera& camera, const Environment& environment, Vec3 shake, int width,
                    int height, float skyRotation);

    ModelLibrary models_;
    DrawListBuilder builder_;
    DrawList list_;
    std::unique_ptr<Gpu> gpu_;
    size_t lastInstances_ = 0;
    size_t lastDrawn_ = 0;
    int64_t frames_ = 0;
    Ref<Camera> heldCamera_;
};

}  // namespace engine
