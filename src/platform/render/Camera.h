#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// A view into the world from its object's transform. Every shown camera renders, lowest
// depth first; a camera that clears to the sky draws the sky material behind the scene.
class Camera : public Component {
    MM_COMPONENT(Camera, Component)

  public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly };

    static void describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
