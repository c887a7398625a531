/*
 * Markers register through addItem and removeItem; draw takes the live ones from items, converts
 * each position with mapPoint and scales the result to the disc's radius. The target's arrow is
 * painted after the markers, and without a target only the disc and its rim appear. References to
 * destroyed markers may linger in the list, so readers go through items.
 */
#include "platform/packages/MinimapController.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/MinimapItem.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {
namespace {

constexpr float kMarkerSize = 12.0f;  // reference pixels
constexpr float kRimMarkerSize = 8.0f;
constexpr float kArrowSize = 16.0f;
// A share of the radius: with a range of 60, markers are pinned from 54 metres on.
constexpr float kInner = 0.9f;  // markers keep inside the rim

Rect around(Vec2 centre, float size) {
    return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
}

}  // namespace

void MinimapController::describe(TypeBuilder<MinimapController>& t) {
    t.property<Ref<GameObject>>(
        "target", [](const MinimapController& m) { return Ref<GameObject>(m.target()); },
        [](MinimapController& m, const Ref<GameObject>& v) { m.setTarget(v.get()); });
    MM_FIELDS(t, range, rotateWithTarget, background, rimColor, playerColor);
}

std::vector<MinimapItem*> MinimapController::items() const {
    std::vector<MinimapItem*> out;
    for (const auto& item : items_) {
        if (MinimapItem* i = item.get()) out.push_back(i);
    }
    return out;
}

void MinimapController::addItem(MinimapItem& item) {
    for (const auto& existing : items_) {
        if (existing.get() == &item) return;
    }
    items_.emplace_back(&item);
}

void MinimapController::removeItem(MinimapItem& item) {
    // Dead references are swept out here too; items only skips them.
    std::erase_if(items_,
                  [&](const Ref<MinimapItem>& r) { return r.isNull() || r.get() == &item; });
}

// Height is ignored. For a target facing +X, forward is (1, 0) and right is (0, -1), so with range
// 60 a marker 30 metres along +X lands at (0, 0.5), halfway up. Without a target or a positive
// range everything falls on the centre.
Vec2 MinimapController::mapPoint(Vec3 world) const {
    const GameObject* centre = target();
    if (!centre || range <= 0) return {};
    const Vec3 d = world - centre->transform().position();
    Vec2 forward{0, 1};
    if (rotateWithTarget) {
        const Vec3 f = centre->transform().forward();
        const float flat = std::hypot(f.x, f.z);
        // A target looking straight up or down has no heading on the ground, so +Z stays up.
        if (flat > 1e-4f) forward = {f.x / flat, f.z / flat};
    }
    const Vec2 right{forward.y, -forward.x};
    return {(d.x * right.x + d.z * right.y) / range, (d.x * forward.x + d.z * forward.y) / range};
}

void MinimapController::draw(UiPainter& painter, const UiElement& e, Color color) const {
    const Rect disc = fitAspect(e.rect, 1.0f);
    const Vec2 centre = rectCentre(disc);
    const float radius = disc.width * 0.5f;
    painter.quad(disc, SpriteAtlas::Kind::Circle, background * color);
    painter.quad(disc, SpriteAtlas::Kind::Ring, rimColor * color);
    if (!target()) return;

    for (const MinimapItem* item : items()) {
        if (!item->shown()) continue;
        Vec2 p = mapPoint(item->transform().position());
        const float far = p.magnitude();
        const bool pinned = far > kInner;
        // Scaling keeps the bearing: (1.2, 1.6) has length 2 and becomes (0.54, 0.72), of length
        // 0.9.
        if (pinned) p = p * (kInner / far);
        const float size = (pinned ? kRimMarkerSize : kMarkerSize) * e.scale;
        const Vec2 at = centre + p * radius;
        const auto kind =
            item->icon == "dot" ? SpriteAtlas::Kind::Circle : SpriteAtlas::kindFor(item->icon);
        Color c = item->color * color;
        if (pinned) c.a *= 0.7f;
        painter.quad(around(at, size + 3 * e.scale), SpriteAtlas::Kind::Circle,
                     Color{0, 0, 0, 0.6f} * color);
        painter.quad(around(at, size), kind, c);
    }

    // The target: an arrow the way it faces.
    Vec2 dir{0, 1};
    // While the map turns with the target, mapPoint already applies the heading, and turning the
    // arrow as well would count it twice.
    if (!rotateWithTarget) {
        const Vec3 f = target()->transform().forward();
        const float flat = std::hypot(f.x, f.z);
        if (flat > 1e-4f) dir = {f.x / flat, f.z / flat};
    }
    const Vec2 side{dir.y, -dir.x};
    const float s = kArrowSize * e.scale;
    const Vec2 tip = centre + dir * (s * 0.6f);
    const Vec2 back = centre - dir * (s * 0.4f);
    const float o = 2.5f * e.scale;
    // The larger dark triangle goes first and leaves an outline around the coloured one.
    painter.triangle(tip + dir * o, back - dir * o + side * (s * 0.45f + o),
                     back - dir * o - side * (s * 0.45f + o), Color{0, 0, 0, 0.8f} * color);
    painter.triangle(tip, back + side * (s * 0.45f), back - side * (s * 0.45f),
                     playerColor * color);
}

}  // namespace engine
