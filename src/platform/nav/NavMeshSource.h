#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace engine {

struct NavGeometry;

// A box the navigation mesh is built from: ground where its faces are flat enough to walk
// (its top, for level ground), or a pure obstacle when `walkable` is false. It is placed by
// its object's transform (position, rotation and scale, parents included). Enabling or
// disabling it marks the mesh dirty; changing the box or moving it does not.
class NavMeshSource : public Component {
    MM_COMPONENT(NavMeshSource, Component)

  public:
    static void describe(TypeBuilder<NavMeshSource>& t);

    void appendTo(NavGeometry& geometry) const;

    Vec3 size = Vec3::one();
    bool walkable = true;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
