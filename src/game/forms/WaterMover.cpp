#include "game/forms/WaterMover.h"

#include "platform/core/World.h"

namespace game {
namespace {
constexpr float kSpeedX = 0.075f;
constexpr float kSpeedY = 0.05f;
}  // namespace

void WaterMover::describe(engine::TypeBuilder<WaterMover>& t) {
    MM_FIELDS(t, Mat, x, y);
}

void WaterMover::awake() {
    Mat = engine::Ref<engine::MeshRenderer>(getComponent<engine::MeshRenderer>());
}

void WaterMover::update() {
    const float dt = world().time().deltaTime();
    x += dt * kSpeedX;
    y += dt * kSpeedY;
    // An object without a mesh renderer has nothing to scroll; the offsets still advance.
    if (engine::MeshRenderer* m = Mat.get()) m->textureOffset = {x, y};
}

}  // namespace game
