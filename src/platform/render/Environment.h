#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace engine {

// The look of the world around the scene: sky, sun, clouds, light and fog. The renderer uses
// the first shown Environment it finds, so each level root can carry its own and the one
// whose level is shown wins; with none shown it draws a clear day.
class Environment : public Component {
    MM_COMPONENT(Environment, Component)

  public:
    static void describe(TypeBuilder<Environment>& t);

    Color skyZenith{0.20f, 0.42f, 0.82f, 1};
    Color skyHorizon{0.72f, 0.82f, 0.93f, 1};
    Color skyBelow{0.46f, 0.48f, 0.50f, 1};
    // Where the sunlight travels (down and across); the sun is drawn opposite it.
    Vec3 sunDirection{-0.35f, -1.0f, 0.45f};
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float ambient = 0.38f;
    // 0 clear to 1 overcast.
    float cloudCover = 0.45f;
    Color cloudColor{0.97f, 0.97f, 1.0f, 1};
    float fogDensity = 0.0045f;
    // How dark shadows are: 0 none, 1 only ambient light left.
    float shadowStrength = 0.75f;
};

}  // namespace engine
