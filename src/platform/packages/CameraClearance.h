#pragma once

#include "platform/math/Vec3.h"

namespace engine {

class Transform;
class World;

// Where a camera moving from `from` (its target) towards `to` must stop so that a ball of
// `radius` around it touches no collider on `mask`: a ray down the middle and four along
// its edges, the nearest hit pulled back by the radius. The target's own colliders (those
// of `ignore` and its children) do not count. `to` when the way is clear.
Vec3 keepCameraClear(World& world, Vec3 from, Vec3 to, float radius, int mask,
                     const Transform* ignore);

}  // namespace engine
