/*
 * Walks the world's objects and sorts what their enabled mesh renderers show into per-shape
 * instance lists. A mesh name is tried as a primitive, then as a known effect, then as a model,
 * and ends as a box with one warning. Each renderer has a Track that carries its smoothed speed,
 * show time and motion clocks from one build to the next. A second build in the same frame would
 * advance those clocks twice.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldDrawable.h"

namespace engine {
namespace {

// Ground speed at which `move` motions run at full drive.
constexpr float kFullMoveSpeed = 5.0f;
// Vertical speed above which an object without a "fly" parameter counts as flying.
constexpr float kFlyingSpeed = 0.5f;
// Physics moves objects in 0.02 s steps, so some frames see no movement; speeds are
// smoothed over about this long.
constexpr float kSpeedSmoothing = 0.15f;
// Renderers not seen for this many builds are forgotten.
constexpr int64_t kForgetAfter = 600;

// Puts the slot in the upper 32 bits and the generation below: slot 3, generation 2 gives
// 0x300000002. Another generation of the same slot therefore gets a fresh track instead of
// inheriting old speeds and clocks.
uint64_t keyOf(const Object& o) {
    const HandleId id = o.handleId();
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

// Names the clock a motion runs on; motions with equal keys share one. The "param:" prefix keeps a
// parameter called "move" apart from the Move driver.
std::string driverKey(const ModelMotion& m) {
    switch (m.driver) {
        case ModelMotion::Driver::Always:
            return "always";
        case ModelMotion::Driver::Move:
            return "move";
        case ModelMotion::Driver::Attack:
            return "attack";
        case ModelMotion::Driver::Fly:
            return "fly";
        case ModelMotion::Driver::Param:
            return "param:" + m.parameter;
        case ModelMotion::Driver::Shown:
            return "shown";
    }
    return "always";
}

// Checks name and type before a value is read, so a parameter of another type counts as absent.
bool hasParameter(const Animator& a, const std::string& name, AnimatorParameterType type) {
    if (!a.controller()) return false;
    const AnimatorParameter* p = a.controller()->findParameter(name);
    return p && p->type == type;
}

}  // namespace

void DrawListBuilder::warnOnce(std::set<std::string>& warned, const std::string& name,
                               const std::string& message) {
    // insert().second is true only the first time a name is added, so a problem met every frame is
    // logged once per builder.
    if (warned.insert(name).second) log::warn("Renderer", message);
}

void DrawListBuilder::build(World& world, DrawList& out) {
    out.clear();
    // Counted before any renderer is added, so a track drawn in the previous build has lastBuild
    // equal to builds_ - 1.
    ++builds_;
    world.forEachObject(
        [&](GameObject& object) {
            for (const auto& c : object.components()) {
                if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
                    if (!r->enabled()) continue;
                    // A new track starts with lastBuild -1. The first build is number 1, so the
                    // comparison with 0 fails and the renderer counts as just shown.
                    Track& track = tracks_[keyOf(*r)];
                    add(*r, track, world, out);
                    // Must follow add(), which still needs the number of the build that last drew
                    // this renderer.
                    track.lastBuild = builds_;
                } else if (auto* drawable = dynamic_cast<const WorldDrawable*>(c.get())) {
                    drawable->addToDrawList(out);
                }
            }
            return true;
        },
        false);
    // Sweeping every 64 builds keeps the cost low. A track last seen in build 100 survives the
    // sweep at 640 (540 builds old) and goes at 704 (604).
    if (builds_ % 64 == 0) {
        std::erase_if(tracks_,
                      [&](const auto& kv) { return builds_ - kv.second.lastBuild > kForgetAfter; });
    }
}

void DrawListBuilder::add(MeshRenderer& renderer, Track& track, World& world, DrawList& out) {
    const Transform& t = renderer.transform();
    const Vec3 position = t.position();
    const double now = world.time().timePrecise();
    const float dt = world.time().deltaTime();
    // Shown again since the last drawn frame, even if hidden and shown in between.
    const bool justShown =
        track.lastBuild != builds_ - 1 || track.timesShown != renderer.timesShown();
    track.timesShown = renderer.timesShown();
    if (justShown) {
        // Effect age restarts here. The speeds are zeroed because a move made while hidden would
        // otherwise read as one huge step; the accumulated clocks are kept.
        track.shownAt = now;
        track.groundSpeed = 0;
        // With no time passed there is no speed to measure, and dividing by dt would fail; the old
        // speeds stay.
        track.verticalSpeed = 0;
    } else if (dt > 0) {
        const Vec3 d = position - track.lastPosition;
        const float ground = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        const float vertical = d.y / dt;
        // The exponential makes the smoothing independent of frame rate: a dt of 0.015 closes
        // about 9.5% of the gap, and two such steps close as much as one of 0.03.
        const float k = 1 - std::exp(-dt / kSpeedSmoothing);
        track.groundSpeed += (ground - track.groundSpeed) * k;
        track.verticalSpeed += (vertical - track.verticalSpeed) * k;
    }
    track.lastPosition = position;

    const Mat4 placement = Mat4::trs(position, t.rotation(), t.lossyScale());
    const std::string& mesh = renderer.mesh;

    SurfacePattern pattern = SurfacePattern::None;
    if (!surfacePatternNamed(renderer.texture, &pattern)) {
        warnOnce(warnedTextures_, renderer.texture,
                 "no surface pattern '" + renderer.texture +
                     "' (stripes, checker, water, tracks, grass, road, pavement, wall, "
                     "wood, panels, bark, leaves); drawn plain");
    }

    Primitive shape;
    // Primitive names win, so a model with the same name is not looked up.
    if (primitiveNamed(mesh, &shape)) {
        out.byShape[static_cast<size_t>(shape)].push_back({placement, renderer.color,
                                                           renderer.textureOffset, pattern, false,
                                                           renderer.castShadows});
        return;
    }
    // An unknown "fx_" name falls through to the box at the end.
    if (isEffectMesh(mesh) && isKnownEffect(mesh)) {
        if (justShown) {
            // Reported only in the first frame of a showing, so one burst shakes once. Strength
            // follows the x scale: 0.45 on an object scaled by 2 gives 0.9.
            if (const EffectShake shake = effectShake(mesh); shake.metres > 0)
                out.shakes.push_back({position, shake.metres * t.lossyScale().x, shake.seconds});
        }
        // The subtraction is done in double and narrowed afterwards, so ages stay fine-grained
        // when the world time is large.
        addEffect(mesh, placement, static_cast<float>(now - track.shownAt), out);
        return;
    }
    if (const Model* model = isEffectMesh(mesh) ? nullptr : models_.find(mesh)) {
        addModel(*model, renderer, placement, track, world, out);
        return;
    }
    warnOnce(warnedMeshes_, mesh,
             isEffectMesh(mesh)
                 ? "no effect '" + mesh + "'; drawn as a box"
                 : "no model '" + mesh + "' (data/models/" + mesh + ".json); drawn as a box");
    out.byShape[static_cast<size_t>(Primitive::Box)].push_back(
        {placement, renderer.color, renderer.textureOffset, pattern, false});
}

void DrawListBuilder::addEffect(std::string_view effect, const Mat4& placement, float age,
                                DrawList& out) {
    // Particles come in the object's space, so the placement goes on the left. They glow and cast
    // no shadow.
    for (const EffectParticle& p : effectParticles(effect, age)) {
        out.byShape[static_cast<size_t>(p.shape)].push_back(
            {placement * p.placement, p.color, {}, SurfacePattern::None, true, false});
    }
}

// Works in two passes: first one sample per driver, then the pose and one instance per part.
// Sampling first keeps parts on the same driver in step.
void DrawListBuilder::addModel(const Model& model, MeshRenderer& renderer, const Mat4& placement,
                               Track& track, World& world, DrawList& out) {
    // May be null; the drivers below then fall back to speed or to no motion.
    const Animator* animator = renderer.gameObject().getComponentInParent<Animator>();
    const float dt = world.time().deltaTime();
    const double now = world.time().timePrecise();

    auto driveOf = [&](const ModelMotion& m) -> float {
        switch (m.driver) {
            case ModelMotion::Driver::Always:
                return 1;
            case ModelMotion::Driver::Move:
                // A ground speed of 2.5 gives drive 0.5; anything from 5 up gives 1.
                return std::clamp(track.groundSpeed / kFullMoveSpeed, 0.0f, 1.0f);
            case ModelMotion::Driver::Attack:
                return animator && animator->layerCount() > 1 ? animator->getLayerWeight(1) : 0;
            case ModelMotion::Driver::Fly:
                // When the controller has a "fly" bool it decides alone; vertical speed is used
                // only without one.
                if (animator && hasParameter(*animator, "fly", AnimatorParameterType::Bool))
                    return animator->getBool("fly") ? 1 : 0;
                return std::abs(track.verticalSpeed) > kFlyingSpeed ? 1 : 0;
            case ModelMotion::Driver::Param:
                if (animator && hasParameter(*animator, m.parameter, AnimatorParameterType::Float))
                    return std::clamp(animator->getFloat(m.parameter), 0.0f, 1.0f);
                return 0;
            case ModelMotion::Driver::Shown:
                return 1;
        }
        return 0;
    };

    // Each driver's clock advances once per frame, however many parts it moves.
    std::unordered_map<std::string, MotionSample> samples;
    for (const ModelPart& part : model.parts) {
        if (!part.motion) continue;
        const std::string key = driverKey(*part.motion);
        // Without this skip, two legs on the "move" driver would add dt twice and swing at double
        // speed.
        if (samples.count(key)) continue;
        const float drive = driveOf(*part.motion);
        double& clock = track.clocks[key];
        if (part.motion->driver == ModelMotion::Driver::Always) {
            // World time rather than time since shown, so all models with such a motion run on the
            // same clock.
            clock = now;
        } else if (part.motion->driver == ModelMotion::Driver::Shown) {
            clock = now - track.shownAt;
        } else {
            // Adding up drive times dt lets a change of speed alter the pace without a jump in the
            // pose: drive 0.5 over 0.02 s adds 0.01.
            clock += static_cast<double>(drive) * dt;
        }
        samples[key] = {drive, clock};
    }
    const std::vector<Mat4> pose =
        poseModel(model, [&](const ModelMotion& m) { return samples[driverKey(m)]; });

    SurfacePattern pattern = SurfacePattern::None;
    // The result can be ignored because add() has already warned about an unknown texture name.
    surfacePatternNamed(renderer.texture, &pattern);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        Color c = part.color;
        // Only tinted parts take the renderer's colour, channel by channel: 0.5 times 0.8 gives
        // 0.4.
        if (part.tint) {
            c = {c.r * renderer.color.r, c.g * renderer.color.g, c.b * renderer.color.b,
                 c.a * renderer.color.a};
        }
        // A part's own pattern beats the renderer's texture, and a glowing part has neither
        // pattern nor shadow.
        out.byShape[static_cast<size_t>(part.shape)].push_back(
            {placement * pose[i], c, renderer.textureOffset,
             part.glow ? SurfacePattern::None : part.pattern.value_or(pattern), part.glow,
             renderer.castShadows && !part.glow});
    }
    // These effects age with the model's showing. An unknown name draws nothing here, and no shake
    // is reported for them.
    for (const std::string& effect : model.effects)
        addEffect(effect, placement, static_cast<float>(now - track.shownAt), out);
}

}  // namespace engine
