#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace engine {

// The part of a filled image that shows, in the unit square of its rectangle (0..1 both
// ways, origin bottom-left), as a fan: points[0] is the hub, points[1..] the outline in
// order. Empty when nothing shows.
//
// `origin` picks where the fill starts, wrapped into range:
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90:   the hub corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180:  the hub edge: 0 bottom, 1 left, 2 top, 3 right.
//   Radial360:  the start direction from the centre: 0 bottom, 1 right, 2 top, 3 left.
// Radial fills sweep clockwise (as seen on screen) when `clockwise` is set.
std::vector<Vec2> fillFan(FillMethod method, int origin, bool clockwise, float amount);

// A point of the unit square placed in `rect`.
inline Vec2 placeInRect(const Rect& rect, Vec2 unit) {
    return {rect.x + unit.x * rect.width, rect.y + unit.y * rect.height};
}

// The largest rectangle of aspect `aspect` (width / height) centred in `rect`.
Rect fitAspect(const Rect& rect, float aspect);

}  // namespace engine
