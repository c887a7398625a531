/*
 * Nothing is kept between frames: every draw call rebuilds its list of pointers from the minimap's
 * markers, filters it by range and by offscreenDirection, and cuts it to the nearest few. Each
 * survivor is then placed on a ray from the middle of the element's rectangle and slid inwards
 * against the rectangles that obstacles gathers. The map supplies the markers and the point
 * distances are measured from, while the camera alone decides what counts as out of view.
 */
#include "platform/packages/EdgePointers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/MinimapItem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// On equal depth the camera found later wins, because the comparison is >=. Null when no camera is
// active.
const Camera* viewCamera(const World& world) {
    const Camera* best = nullptr;
    for (const Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

// The direction is as offscreenDirection returns it, neither normalised nor in pixels; the
// distance is from the map's target, not from the camera.
struct Pointer {
    Vec2 direction;
    float distance;
    Color color;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// What an arrow must keep off: every shown element that draws a text or catches pointers.
std::vector<Rect> obstacles(const World& world, const Rect& screen, const GameObject& self) {
    std::vector<Rect> out;
    const auto w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    for (const UiElement& e : collectUiElements(world, w, h)) {
        // Arrows lie inside this object's own rectangle, so counting it as solid would leave none
        // of them clear.
        if (e.object == &self) continue;
        bool solid = false;
        for (const Graphic* g : e.object->getComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            const auto* text = dynamic_cast<const Text*>(g);
            solid = solid || g->raycastTarget || (text && !text->text.empty());
        }
        // A control blocks arrows even when none of its graphics takes pointers or holds text.
        if (const auto* c = e.object->getComponent<UiControl>(); c && c->isActiveAndEnabled()) {
            solid = true;
        }
        if (solid) out.push_back(e.rect);
    }
    return out;
}

}  // namespace

void EdgePointers::describe(TypeBuilder<EdgePointers>& t) {
    MM_FIELDS(t, minimap, range, maxPointers, size, aimHeight);
}

// The point is taken into camera space and scaled so that dividing by depth puts the view's edges
// at -1 and 1. With a 90 degree field of view and aspect 2, a point at (4, 0, 1) gives x = 4 / 2 /
// 1 = 2, out of view; at depth 4 it gives 0.5, in view.
std::optional<Vec2> EdgePointers::offscreenDirection(const Camera& camera, float aspect,
                                                     Vec3 world) {
    const Transform& view = camera.transform();
    const Vec3 q = Quat::inverse(view.rotation()) * (world - view.position());
    // The clamp keeps the tangent away from zero, which is divided by, and from its jump at a half
    // angle of 90 degrees.
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float f = 1.0f / std::tan(fov * 0.5f * kPi / 180.0f);
    const Vec2 plane{q.x * f / std::max(aspect, 1e-3f), q.y * f};
    if (q.z > camera.nearClipPlane) {
        const Vec2 ndc = plane * (1.0f / q.z);
        if (std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1) return std::nullopt;
        return ndc;
    }
    // Behind the view: towards the side it is on.
    if (plane.sqrMagnitude() < 1e-6f) return Vec2{0, -1};
    // Left undivided, since a negative depth would flip the direction to the opposite side.
    return plane;
}

void EdgePointers::draw(UiPainter& painter, const UiElement& e, Color color) const {
    const World& world = gameObject().world();
    const MinimapController* map = minimap.get();
    if (!map) map = world.findObjectOfType<MinimapController>();
    const Camera* camera = viewCamera(world);
    // A maxPointers of zero or less must leave here: cast to size_t further down, a negative one
    // would become a huge limit.
    if (!map || !map->target() || !camera || maxPointers <= 0) return;
    const Rect& screen = painter.screen();
    const float aspect = screen.height > 0 ? screen.width / screen.height : 1.0f;
    const Vec3 from = map->target()->transform().position();

    std::vector<Pointer> pointers;
    for (const MinimapItem* item : map->items()) {
        if (!item->shown()) continue;
        const Vec3 at = item->transform().position() + Vec3{0, aimHeight, 0};
        const float distance = (at - from).magnitude();
        if (distance > range) continue;
        if (auto d = offscreenDirection(*camera, aspect, at); d && d->sqrMagnitude() > 0) {
            pointers.push_back({*d, distance, item->color});
        }
    }
    std::sort(pointers.begin(), pointers.end(),
              [](const Pointer& a, const Pointer& b) { return a.distance < b.distance; });
    // The list is sorted nearest first, so the cut drops the furthest.
    if (pointers.size() > static_cast<size_t>(maxPointers)) pointers.resize(maxPointers);

    const float s = size * e.scale;
    const Vec2 centre = rectCentre(e.rect);
    // Half an arrow is taken off so that arrows stay within the frame: width 200 and size 30 give
    // 85. The floor of 1 keeps a frame smaller than an arrow from going negative.
    const float halfW = std::max(1.0f, e.rect.width * 0.5f - s * 0.5f);
    const float halfH = std::max(1.0f, e.rect.height * 0.5f - s * 0.5f);
    const std::vector<Rect> keepOff = obstacles(world, screen, gameObject());
    auto clear = [&](Vec2 at) {
        const Rect box{at.x - s * 0.5f, at.y - s * 0.5f, s, s};
        return std::none_of(keepOff.begin(), keepOff.end(),
                            [&](const Rect& r) { return overlaps(box, r); });
    };
    for (const Pointer& p : pointers) {
        // The direction in pixels, out to the frame's edge, then in until nothing is hidden.
        Vec2 d{p.direction.x * screen.width, p.direction.y * screen.height};
        d = d * (1.0f / d.magnitude());
        // The distance to whichever edge the ray meets first; an axis it barely moves along gets
        // 1e9 and drops out. For d = (0.8, 0.6) with halves 85 and 45 it is min(106.25, 75) = 75.
        float t = std::min(std::abs(d.x) > 1e-5f ? halfW / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-5f ? halfH / std::abs(d.y) : 1e9f);
        while (t > s && !clear(centre + d * t)) t -= s * 0.25f;
        // The walk inwards goes in quarter arrow steps and gives up within one arrow size of the
        // centre, where arrows would crowd together.
        if (t <= s) continue;
        const Vec2 at = centre + d * t;
        const Vec2 side{d.y, -d.x};
        Color c = p.color * color;
        // Opacity falls linearly to half at full range: 45 of 90 metres leaves 0.75 of it.
        c.a *= 1.0f - 0.5f * std::clamp(p.distance / range, 0.0f, 1.0f);
        const Vec2 tip = at + d * (s * 0.5f), back = at - d * (s * 0.5f);
        const float o = 3.0f * e.scale;
        // The dark triangle, grown by o, goes down first so that its border shows around the
        // coloured one.
        painter.triangle(tip + d * o, back - d * o + side * (s * 0.45f + o),
                         back - d * o - side * (s * 0.45f + o), Color{0, 0, 0, 0.7f * c.a});
        painter.triangle(tip, back + side * (s * 0.45f), back - side * (s * 0.45f), c);
    }
}

}  // namespace engine
