#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Mat4.h"
#include "platform/render/Primitives.h"

namespace engine {

// One particle of an effect, placed in its object's space. Effects are unlit.
struct EffectParticle {
    Primitive shape = Primitive::Sphere;
    Mat4 placement;
    Color color;
};

// Whether a mesh name is drawn as an effect (names starting "fx_").
bool isEffectMesh(std::string_view mesh);
// Whether the renderer knows how to draw this effect.
bool isKnownEffect(std::string_view mesh);

// The particles of effect `mesh` `age` seconds after its object was shown. Bursts (blast,
// coins, shock-wave, sparks) play once and then draw nothing; streams (fire, tornado, nitro,
// wind, trail, muzzle, aura, morph) loop for as long as the object is shown; smoke thins
// out and ends by itself.
std::vector<EffectParticle> effectParticles(std::string_view mesh, float age);

// How hard a burst shakes the view when it goes off nearby (blasts and shock-waves); none
// for the rest.
struct EffectShake {
    float metres = 0;
    float seconds = 0;
};
EffectShake effectShake(std::string_view mesh);

}  // namespace engine
