#pragma once

#include <algorithm>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace engine {

class World;

// What a hit feels like on screen: a coloured flash over the view and a shake of the view.
// Both are the renderer's alone: cameras, and so aiming and the game's rules, never move.
class ScreenFeedback {
  public:
    static ScreenFeedback& of(World& world);

    // A flash that fades out over `seconds`.
    void flash(Color color, float seconds, double now);
    // A shake of up to `metres` that dies away over `seconds`; the strongest one wins.
    void shake(float metres, float seconds, double now);
    // A shake from something at `where`, weaker the further it is from `viewer`.
    void shakeFrom(Vec3 where, Vec3 viewer, float metres, float seconds, double now);

    // At time `now`: the flash's colour and opacity (alpha), and the view's offset in its
    // own right/up axes.
    Color flashAt(double now) const;
    Vec3 shakeAt(double now) const;

  private:
    Color flashColor_;
    double flashStart_ = -1, flashEnd_ = -1;
    float shakeMetres_ = 0;
    double shakeStart_ = -1, shakeEnd_ = -1;
};

}  // namespace engine
