/*
 * Hands the environment's sky, sun, cloud, fog and shadow fields to its type builder.
 */
#include "platform/render/Environment.h"

namespace engine {

void Environment::describe(TypeBuilder<Environment>& t) {
    MM_FIELDS(t, skyZenith, skyHorizon, skyBelow, sunDirection, sunColor, ambient, cloudCover,
              cloudColor, fogDensity, shadowStrength);
}

}  // namespace engine
