/*
 * Gathers input at two rates: update latches a jump press each frame, and fixedUpdate passes that
 * latch and the camera-relative direction to the character's move once per physics step. The latch
 * is the only state carried between them, and disabling clears it.
 */
#include "platform/packages/ThirdPersonUserControl.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/ThirdPersonCharacter.h"

namespace engine {

void ThirdPersonUserControl::describe(TypeBuilder<ThirdPersonUserControl>& t) {
    MM_FIELDS(t, cameraTransform);
}

bool ThirdPersonUserControl::jumpPressed() const {
    const Input& input = world().input();
    return input.getButton("Jump") || input.getKey(KeyCode::Space);
}

Vec3 ThirdPersonUserControl::desiredMove() const {
    const Input& input = world().input();
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    Vec3 forward = Vec3::forward();
    Vec3 right = Vec3::right();
    if (GameObject* camera = cameraTransform.get()) {
        // Flattened, so a camera looking down does not slow the walk.
        const Vec3 f = projectOnPlane(camera->transform().forward(), Vec3::up());
        const Vec3 r = projectOnPlane(camera->transform().right(), Vec3::up());
        // A camera looking straight down leaves almost no flat forward to normalize, so the world
        // axis stays in use.
        if (f.sqrMagnitude() > 1e-6f) forward = f.normalized();
        if (r.sqrMagnitude() > 1e-6f) right = r.normalized();
    }
    return forward * v + right * h;
}

void ThirdPersonUserControl::update() {
    if (jumpPressed()) jumpQueued_ = true;
}

void ThirdPersonUserControl::fixedUpdate() {
    const bool jump = jumpQueued_ || jumpPressed();
    // Cleared after one step, so one press is not replayed by later steps.
    jumpQueued_ = false;
    if (auto* character = getComponent<ThirdPersonCharacter>()) {
        character->move(desiredMove(), false, jump);
    }
}

void ThirdPersonUserControl::onDisable() {
    // Without its input the character must stand still, not keep its last velocity.
    jumpQueued_ = false;
    if (auto* character = getComponent<ThirdPersonCharacter>()) {
        // The move keeps the body's vertical speed, so a character in mid-air still falls.
        character->move(Vec3::zero(), false, false);
    }
}

}  // namespace engine
