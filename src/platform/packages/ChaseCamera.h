#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

// Follows a car from behind and above, looking at a point over it, and widens the view of
// the camera on the same object with the car's speed: `minFieldOfView` standing still,
// `maxFieldOfView` at the car's top speed (or at `speedForMaxFieldOfView` for a target
// without a car controller). Walls on `wallMask` between the car and the camera pull the
// camera in front of them. The camera moves after every frame; it jumps to its place when
// shown. One camera can serve several cars: while `target` is unset or hidden it takes the
// first shown one of `targets`.
class ChaseCamera : public Component {
    MM_COMPONENT(ChaseCamera, Component)

  public:
    static void describe(TypeBuilder<ChaseCamera>& t);

    Ref<Transform> target;
    std::vector<Ref<Transform>> targets;
    float distance = 6.0f;    // metres behind the target, along its flattened heading
    float height = 2.5f;      // metres above the target's origin
    float lookHeight = 1.0f;  // the point looked at, above the target's origin
    float minFieldOfView = 50.0f;
    float maxFieldOfView = 70.0f;
    float speedForMaxFieldOfView = 30.0f;
    // How fast the camera closes on its place, per second; 0 keeps it exactly there.
    float damping = 8.0f;
    bool clipWalls = true;
    int wallMask = 1;
    float wallOffset = 0.2f;  // metres kept between a wall and the camera

    // Where the camera wants to be for the target as it stands, before any wall.
    Vec3 desiredPosition() const;
    // 0..1: how far the view has widened.
    float speedFraction() const;

    void onEnable() override;
    void lateUpdate() override;

  private:
    void pickTarget();
    Vec3 clip(Vec3 from, Vec3 to) const;

    bool snap_ = true;
};

}  // namespace engine
