/*
 * Turns a fill amount into the polygon covering the shown part of the unit square, and fits a box
 * of a given aspect into a rectangle. fillFan builds the straight fills itself and hands the
 * radial ones to sector, which walks the square's outline between two rays that exitPoint cuts at
 * the border. Angles run counter-clockwise from +x, in degrees in the tables and in radians past
 * them. No state is kept between calls.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEps = 1e-5f;

// The remainder takes the sign of `value`, so `count` is added before a second one: wrap(-1, 4)
// goes -1, 3, 3. `count` must be positive.
int wrap(int value, int count) {
    return ((value % count) + count) % count;
}

float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Where a ray from `hub` (inside or on the unit square) leaves the square.
Vec2 exitPoint(Vec2 hub, float angle) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    float t = 2.0f;  // longer than any chord of the unit square
    const float hubs[2] = {hub.x, hub.y};
    const float dirs[2] = {d.x, d.y};
    for (int i = 0; i < 2; ++i) {
        // Each axis limits t at the side it heads for, and the smallest limit wins. kEps skips an
        // axis that barely moves: the cosine of 90 degrees rounds to a tiny negative number, which
        // from hub (0, 0) would give t = 0 and collapse the ray.
        if (dirs[i] > kEps) t = std::min(t, (1.0f - hubs[i]) / dirs[i]);
        if (dirs[i] < -kEps) t = std::min(t, -hubs[i] / dirs[i]);
    }
    Vec2 p{hub.x + d.x * t, hub.y + d.y * t};
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// The sector from `start` over `sweep` radians (negative: clockwise), cut to the square.
std::vector<Vec2> sector(Vec2 hub, float start, float sweep) {
    std::vector<Vec2> fan{hub, exitPoint(hub, start)};
    struct Corner {
        float offset;
        Vec2 at;
    };
    std::vector<Corner> corners;
    const float span = std::abs(sweep);
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        if ((c - hub).sqrMagnitude() < kEps) continue;
        const float angle = std::atan2(c.y - hub.y, c.x - hub.x);
        // Offsets are measured along the sweep, whichever way it turns, so sorting them gives the
        // order in which the rays meet the corners.
        float offset = std::fmod(sweep < 0 ? start - angle : angle - start, 2 * kPi);
        if (offset < 0) offset += 2 * kPi;
        // A corner on the start ray is already the first outline point.
        if (offset > 2 * kPi - 1e-4f || offset < 1e-4f) continue;
        // A corner on the end ray is left to the last exitPoint. A full counter-clockwise Radial90
        // from origin 0 keeps only (1, 1), giving (0, 0), (1, 0), (1, 1), (0, 1).
        if (offset < span - 1e-4f) corners.push_back({offset, c});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.offset < b.offset; });
    for (const Corner& c : corners) fan.push_back(c.at);
    fan.push_back(exitPoint(hub, start + sweep));
    return fan;
}

}  // namespace

std::vector<Vec2> fillFan(FillMethod method, int origin, bool clockwise, float amount) {
    if (std::isnan(amount) || amount <= 0.0f) return {};
    amount = std::min(amount, 1.0f);
    const float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Horizontal: {
            const float x0 = wrap(origin, 2) == 0 ? 0.0f : 1.0f - amount;
            const float x1 = x0 + amount;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            const float y0 = wrap(origin, 2) == 0 ? 0.0f : 1.0f - amount;
            const float y1 = y0 + amount;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial90: {
            static constexpr Vec2 kHubs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInward[4] = {45, -45, -135, 135};
            const int o = wrap(origin, 4);
            // kInward points from the hub into the square; going back half the full sweep finds
            // the starting side. Origin 0 clockwise starts at 45 + 45 = 90 degrees, the left side,
            // and turns down to the bottom.
            return sector(kHubs[o], radians(kInward[o] - 45 * turn), radians(90 * amount) * turn);
        }
        case FillMethod::Radial180: {
            static constexpr Vec2 kHubs[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {90, 0, -90, 180};
            const int o = wrap(origin, 4);
            return sector(kHubs[o], radians(kInward[o] - 90 * turn), radians(180 * amount) * turn);
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            return sector({0.5f, 0.5f}, radians(kStart[wrap(origin, 4)]),
                          radians(360 * amount) * turn);
        }
    }
    return {};
}

Rect fitAspect(const Rect& rect, float aspect) {
    // Written as a negation so that a NaN aspect is turned away too.
    if (!(aspect > 0) || rect.width <= 0 || rect.height <= 0) return rect;
    float w = rect.width, h = rect.width / aspect;
    // Full width is tried first, then full height if that is too tall: aspect 1 in 200 x 100 gives
    // 100 x 100, moved in by 50.
    if (h > rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

}  // namespace engine
