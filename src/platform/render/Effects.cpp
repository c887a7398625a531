/*
 * Computes the particles of a named effect from its age alone. Nothing is kept between frames, so
 * the same name and age give the same particles. effectParticles() finds the drawing function
 * through drawerFor(), and that function appends shapes through add(), using hash01() for variety
 * and mix() for colour. Looping effects wrap a phase with fmod, while bursts return early once
 * their length has passed.
 */
#include "platform/render/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A fixed pseudo-random number in 0..1 per particle and channel, so effects look the same
// every run.
float hash01(uint32_t i, uint32_t channel) {
    // Unsigned arithmetic wraps, which the mixing relies on; signed overflow would be undefined.
    uint32_t h = i * 0x9E3779B1u ^ (channel + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, and divides by 2^24, so the result can be 0 but
    // stays below 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Color mix(Color a, Color b, float t) {
    // The clamp lets callers pass more than 1 to finish a fade early: blast() passes t * 2 and is
    // fully orange from half its length. Alpha is always 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void add(std::vector<EffectParticle>& out, Primitive shape, Vec3 pos, Vec3 size, Color c,
         Quat rot = Quat::identity()) {
    // Many particles shrink to nothing, and this drops them before they become flat or inverted
    // instances.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return;
    out.push_back({shape, Mat4::trs(pos, rot, size), c});
}

const Color kYellow{1.0f, 0.9f, 0.3f, 1};
const Color kOrange{1.0f, 0.45f, 0.1f, 1};
const Color kSmoke{0.25f, 0.22f, 0.2f, 1};
const Color kGold{1.0f, 0.8f, 0.15f, 1};
const Color kWhite{0.9f, 0.95f, 1.0f, 1};
const Color kBlue{0.3f, 0.6f, 1.0f, 1};

void blast(std::vector<EffectParticle>& out, float age) {
    constexpr float kLength = 1.2f;
    if (age >= kLength) return;
    const float t = age / kLength;
    // The first factor grows the ball while (1 - t) shrinks it: size 0.5 at the start, about 1.14
    // near t = 0.43, and 0 at the end.
    add(out, Primitive::Sphere, {0, 0.5f, 0}, Vec3::one() * (0.5f + 3.5f * t) * (1 - t),
        mix(kYellow, kOrange, t * 2));
    for (uint32_t i = 0; i < 14; ++i) {
        const float a = 2 * kPi * hash01(i, 0);
        const float up = 0.3f + hash01(i, 1);
        const float speed = 4 + 5 * hash01(i, 2);
        const Vec3 v{std::cos(a) * speed, up * speed, std::sin(a) * speed};
        // Position is solved directly from age, with 4.9 as half of 9.8 for gravity, so no
        // velocity has to be stored between frames.
        const Vec3 p = age * v + Vec3{0, -4.9f * age * age, 0};
        add(out, Primitive::Box, p + Vec3{0, 0.5f, 0}, Vec3::one() * 0.3f * (1 - t),
            mix(kOrange, kSmoke, t * 1.5f), Quat::euler(400 * age * hash01(i, 3), 300 * age, 0));
    }
}

void fire(std::vector<EffectParticle>& out, float age) {
    // A stream along +z, each particle living 0.6 s from its own start.
    for (uint32_t i = 0; i < 24; ++i) {
        // The hashed offset staggers the particles so they don't leave in step. With a hash of 0.5
        // at age 0.4, fmod(0.7, 0.6) leaves 0.1, a life of about 0.17.
        const float life = std::fmod(age + 0.6f * hash01(i, 0), 0.6f) / 0.6f;
        const float spread = 0.4f + 1.6f * life;
        const Vec3 p{(hash01(i, 1) - 0.5f) * spread, (hash01(i, 2) - 0.5f) * spread, 8 * life};
        add(out, Primitive::Sphere, p, Vec3::one() * (0.3f + 0.9f * life),
            mix(kYellow, kOrange, life * 1.4f));
    }
}

void coins(std::vector<EffectParticle>& out, float age) {
    constexpr float kLength = 1.5f;
    if (age >= kLength) return;
    for (uint32_t i = 0; i < 10; ++i) {
        // Each coin owns a tenth of the circle and is shifted by less than that, so the coins stay
        // spread all round.
        const float a = 2 * kPi * (i / 10.0f + hash01(i, 0) * 0.1f);
        const float r = 0.4f + 1.2f * age;
        // Height is a parabola: 0.5 at the start, 1.625 at 0.75 s, and back to 0.5 at 1.5 s, just
        // when the burst ends.
        const Vec3 p{std::cos(a) * r, 0.5f + 3.0f * age - 2.0f * age * age, std::sin(a) * r};
        add(out, Primitive::Cylinder, p, {0.3f, 0.05f, 0.3f}, kGold,
            Quat::euler(90, 0, 0) * Quat::euler(0, 0, 720 * age + 90 * i));
    }
}

void shockwave(std::vector<EffectParticle>& out, float age) {
    constexpr float kLength = 0.8f;
    if (age >= kLength) return;
    const float t = age / kLength;
    const float radius = 0.5f + 7.5f * t;
    for (uint32_t i = 0; i < 28; ++i) {
        const float a = 2 * kPi * i / 28;
        // Each box is 0.225 * radius + 0.2 long, slightly more than its share of the circumference
        // (about 0.224 * radius), so the ring stays closed as it grows from 0.5 to 8. The yaw lays
        // the long side along the ring.
        add(out, Primitive::Box, {std::cos(a) * radius, 0.15f, std::sin(a) * radius},
            {0.9f * radius / 4 + 0.2f, 0.3f * (1 - t), 0.25f}, mix(kWhite, kOrange, t),
            Quat::euler(0, -a * 180 / kPi + 90, 0));
    }
}

void tornado(std::vector<EffectParticle>& out, float age) {
    for (uint32_t i = 0; i < 36; ++i) {
        // h is both height and age: a piece climbs from 0 to 6 in 2.5 s, then starts again at the
        // bottom. Radius, size and colour follow it, which gives the funnel shape.
        const float h = std::fmod(hash01(i, 0) + age * 0.4f, 1.0f);
        // Pieces turn at between 1.5 and 2.5 turns per second, so they don't move as a rigid body.
        const float a = 2 * kPi * (hash01(i, 1) + age * (1.5f + hash01(i, 2)));
        const float r = 0.3f + 2.2f * h;
        add(out, Primitive::Box, {std::cos(a) * r, 6 * h, std::sin(a) * r},
            Vec3::one() * (0.2f + 0.3f * h), mix({0.75f, 0.72f, 0.65f, 1}, kSmoke, h),
            Quat::euler(0, -a * 180 / kPi, 30));
    }
}

void nitro(std::vector<EffectParticle>& out, float age) {
    for (uint32_t i = 0; i < 12; ++i) {
        // Each puff lives a third of a second, moving back along -z while it shrinks to nothing,
        // so its restart is not seen as a jump.
        const float life = std::fmod(age * 3 + hash01(i, 0), 1.0f);
        const Vec3 p{(hash01(i, 1) - 0.5f) * 0.2f, (hash01(i, 2) - 0.5f) * 0.2f, -1.5f * life};
        add(out, Primitive::Sphere, p, Vec3::one() * 0.35f * (1 - life), mix(kBlue, kOrange, life));
    }
}

void wind(std::vector<EffectParticle>& out, float age) {
    for (uint32_t i = 0; i < 16; ++i) {
        const float life = std::fmod(age * 1.5f + hash01(i, 0), 1.0f);
        const Vec3 p{(hash01(i, 1) - 0.5f) * 4, hash01(i, 2) * 2.5f, -3 + 9 * life};
        // The sine makes a streak grow from nothing to 1.2 at mid-life and shrink again, which
        // hides the wrap from z = 6 back to -3.
        add(out, Primitive::Box, p, {0.04f, 0.04f, 1.2f * std::sin(kPi * life)}, kWhite);
    }
}

void trail(std::vector<EffectParticle>& out, float age) {
    for (uint32_t i = 0; i < 10; ++i) {
        // Even offsets instead of hashed ones keep the spheres equally spaced along the line.
        const float life = std::fmod(age * 2 + i / 10.0f, 1.0f);
        add(out, Primitive::Sphere, {0, 0, -2.0f * life}, Vec3::one() * 0.3f * (1 - life),
            mix(kWhite, kSmoke, life));
    }
}

void muzzle(std::vector<EffectParticle>& out, float age) {
    // A flash that flickers while the gun fires.
    const float flicker = 0.6f + 0.4f * std::abs(std::sin(age * 60));
    add(out, Primitive::Cone, {0, 0, 0.3f}, Vec3{0.35f, 0.6f, 0.35f} * flicker, kYellow,
        Quat::euler(90, 0, 0));
    add(out, Primitive::Sphere, {}, Vec3::one() * 0.3f * flicker, kWhite);
}

void aura(std::vector<EffectParticle>& out, float age) {
    for (uint32_t i = 0; i < 12; ++i) {
        // The twelve spheres stay evenly spaced and circle once in two seconds; adding i to the
        // sine below makes them bob out of step, between 0.2 and 1.8.
        const float a = 2 * kPi * (i / 12.0f + age * 0.5f);
        const float y = 1 + 0.8f * std::sin(age * 3 + i);
        add(out, Primitive::Sphere, {std::cos(a) * 1.3f, y, std::sin(a) * 1.3f},
            Vec3::one() * 0.18f, mix(kBlue, kWhite, 0.5f + 0.5f * std::sin(age * 5 + i)));
    }
}

// A form switch: a flash as the old form folds away, sparks thrown out in waves, a ring of
// light climbing the body, and a second flash as the new form appears after 1.5 s.
void morph(std::vector<EffectParticle>& out, float age) {
    constexpr float kSwitch = 1.5f;
    // The flashes start at 0 and 1.3 s and last 0.3 s each, so the second one spans the switch at
    // 1.5 s.
    for (float at : {0.0f, kSwitch - 0.2f}) {
        const float t = (age - at) / 0.3f;
        if (t < 0 || t > 1) continue;
        add(out, Primitive::Sphere, {0, 1.3f, 0}, Vec3::one() * (0.6f + 3.2f * t) * (1 - t),
            mix(kWhite, kYellow, t));
    }
    // Not tied to kSwitch, so the sparks go on for as long as the effect is shown.
    for (uint32_t i = 0; i < 18; ++i) {
        const float life = std::fmod(age * 1.6f + hash01(i, 0), 1.0f);
        const float a = 2 * kPi * hash01(i, 1);
        const float up = 0.5f + 1.5f * hash01(i, 2);
        const float speed = 2.5f + 2.5f * hash01(i, 3);
        const Vec3 p{std::cos(a) * speed * life, 1.2f + up * life * 2 - 3 * life * life,
                     std::sin(a) * speed * life};
        add(out, Primitive::Box, p, Vec3::one() * 0.14f * (1 - life), mix(kYellow, kOrange, life),
            Quat::euler(500 * life, 300 * life, 0));
    }
    if (age < kSwitch) {
        // The ring climbs to 2.6 in about 0.71 s and repeats, making roughly two climbs before the
        // switch ends it.
        const float h = 2.6f * std::fmod(age * 1.4f, 1.0f);
        for (uint32_t i = 0; i < 16; ++i) {
            const float a = 2 * kPi * i / 16 + age * 6;
            add(out, Primitive::Sphere, {std::cos(a) * 1.2f, h, std::sin(a) * 1.2f},
                Vec3::one() * 0.16f, mix(kBlue, kWhite, 0.5f + 0.5f * std::sin(a * 3)));
        }
    }
}

// Sparks thrown back from a hit.
void sparks(std::vector<EffectParticle>& out, float age) {
    constexpr float kLength = 0.35f;
    if (age >= kLength) return;
    const float t = age / kLength;
    add(out, Primitive::Sphere, {}, Vec3::one() * 0.5f * (1 - t), kWhite);
    for (uint32_t i = 0; i < 10; ++i) {
        const float a = 2 * kPi * hash01(i, 0);
        const float b = kPi * (hash01(i, 1) - 0.5f);
        // The added 0.3 tilts the spray upwards, so dir is not of unit length. It is never zero:
        // its length is at least about 0.7, which gives lookRotation() a usable direction.
        const Vec3 dir{std::cos(a) * std::cos(b), std::sin(b) + 0.3f, std::sin(a) * std::cos(b)};
        const float d = (2.0f + 3.0f * hash01(i, 2)) * age;
        add(out, Primitive::Box, dir * d, {0.06f, 0.06f, 0.06f + 0.3f * (1 - t)},
            mix(kYellow, kOrange, t), Quat::lookRotation(dir));
    }
}

// Smoke rising from a wreck; it thins out and stops after about ten seconds, and the
// embers under it die down first.
void smoke(std::vector<EffectParticle>& out, float age) {
    constexpr float kBurn = 10.0f;
    // Scales every puff, so the column is at half size after 5 s. Nothing is drawn from 10 s on.
    const float left = std::clamp(1 - age / kBurn, 0.0f, 1.0f);
    if (left <= 0) return;
    for (uint32_t i = 0; i < 10; ++i) {
        // One rise takes nearly 3 s. Drift grows with life, so the column leans further the higher
        // it gets.
        const float life = std::fmod(age * 0.35f + hash01(i, 0), 1.0f);
        const float drift = 1.5f * life;
        const Vec3 p{(hash01(i, 1) - 0.5f) * 0.8f + drift * 0.6f, 0.6f + 4.5f * life,
                     (hash01(i, 2) - 0.5f) * 0.8f + drift * 0.3f};
        add(out, Primitive::Sphere, p, Vec3::one() * (0.5f + 1.4f * life) * left,
            mix({0.2f, 0.19f, 0.18f, 1}, {0.5f, 0.5f, 0.52f, 1}, life));
    }
    // Reaches 0 at 6 s, after which add() drops the embers while the smoke goes on.
    const float flames = std::clamp(1 - age / (kBurn * 0.6f), 0.0f, 1.0f);
    for (uint32_t i = 0; i < 6; ++i) {
        const float life = std::fmod(age * 1.8f + hash01(i, 3), 1.0f);
        const Vec3 p{(hash01(i, 4) - 0.5f) * 1.0f, 0.3f + 1.2f * life, (hash01(i, 5) - 0.5f)};
        add(out, Primitive::Sphere, p, Vec3::one() * 0.45f * (1 - life) * flames,
            mix(kYellow, kOrange, life));
    }
}

// A strike sweeping round: a bright arc that turns and widens, trailing sparks, in the
// unit of its object's scale (the strike's reach).
void swipe(std::vector<EffectParticle>& out, float age) {
    // One turn takes 0.4 s and then repeats while the object is shown.
    const float sweep = std::fmod(age * 2.5f, 1.0f);
    for (uint32_t i = 0; i < 10; ++i) {
        // Pieces sit 0.035 of a turn apart, 12.6 degrees, so the ten cover an arc of about 113
        // degrees. Their thickness falls from full to a tenth along it.
        const float a = 2 * kPi * (sweep + i * 0.035f);
        const float fade = 1 - i / 10.0f;
        add(out, Primitive::Box, {std::cos(a) * 0.9f, 0.05f * i, std::sin(a) * 0.9f},
            {0.18f * fade, 0.06f * fade, 0.45f}, mix(kWhite, kYellow, 1 - fade),
            Quat::euler(0, -a * 180 / kPi, 0));
    }
    for (uint32_t i = 0; i < 6; ++i) {
        const float life = std::fmod(age * 3 + hash01(i, 0), 1.0f);
        const float a = 2 * kPi * hash01(i, 1);
        add(out, Primitive::Sphere,
            {std::cos(a) * (0.6f + life), 0.3f * life, std::sin(a) * (0.6f + life)},
            Vec3::one() * 0.12f * (1 - life), kYellow);
    }
}

using Drawer = void (*)(std::vector<EffectParticle>&, float);

// The one place that ties names to drawing functions: a new effect needs a row here, or
// isKnownEffect() reports false and effectParticles() returns nothing. Names must match exactly.
Drawer drawerFor(std::string_view mesh) {
    static constexpr std::pair<std::string_view, Drawer> kEffects[] = {
        {"fx_blast", blast},         {"fx_fire", fire},       {"fx_coins", coins},
        {"fx_shockwave", shockwave}, {"fx_tornado", tornado}, {"fx_nitro", nitro},
        {"fx_wind", wind},           {"fx_trail", trail},     {"fx_muzzle", muzzle},
        {"fx_aura", aura},           {"fx_morph", morph},     {"fx_sparks", sparks},
        {"fx_smoke", smoke},         {"fx_swipe", swipe}};
    for (const auto& [name, drawer] : kEffects) {
        if (name == mesh) return drawer;
    }
    return nullptr;
}

}  // namespace

bool isEffectMesh(std::string_view mesh) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return mesh.rfind("fx_", 0) == 0;
}

bool isKnownEffect(std::string_view mesh) {
    return drawerFor(mesh) != nullptr;
}

// Zero metres means no shake, and DrawListBuilder::add() skips such entries.
EffectShake effectShake(std::string_view mesh) {
    if (mesh == "fx_blast") return {0.45f, 0.6f};
    if (mesh == "fx_shockwave") return {0.35f, 0.45f};
    return {};
}

std::vector<EffectParticle> effectParticles(std::string_view mesh, float age) {
    std::vector<EffectParticle> out;
    // A negative age is raised to 0, because fmod keeps the sign and would give negative lives and
    // sizes.
    if (Drawer d = drawerFor(mesh)) d(out, std::max(0.0f, age));
    return out;
}

}  // namespace engine
