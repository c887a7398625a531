/*
 * Sets the sky's rotation from total world time rather than adding to it each frame: a multiplier
 * of 2 gives 60 degrees at 30 s.
 */
#include "game/forms/WeatherFeels.h"

#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace game {

void WeatherFeels::describe(engine::TypeBuilder<WeatherFeels>& t) {
    MM_FIELDS(t, SkyMoveSpeedMultiplier);
}

void WeatherFeels::update() {
    engine::Material::sky(world()).setFloat("_Rotation",
                                            world().time().time() * SkyMoveSpeedMultiplier);
}

}  // namespace game
