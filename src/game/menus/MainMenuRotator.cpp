/*
 * Turns the object by 81 degrees times the frame time, so frame rate does not change its speed.
 */
#include "game/menus/MainMenuRotator.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

void MainMenuRotator::update() {
    transform().rotate(engine::Vec3{0, 0, world().time().deltaTime() * kDegreesPerSecond});
}

}  // namespace game
