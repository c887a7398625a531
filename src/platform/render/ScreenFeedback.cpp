#include "platform/render/ScreenFeedback.h"

#include <cmath>
#include <memory>

#include "platform/core/World.h"

namespace engine {

ScreenFeedback& ScreenFeedback::of(World& world) {
    if (ScreenFeedback* f = world.service<ScreenFeedback>()) return *f;
    return world.setService(std::make_unique<ScreenFeedback>());
}

void ScreenFeedback::flash(Color color, float seconds, double now) {
    if (!(seconds > 0)) return;
    flashColor_ = color;
    flashStart_ = now;
    flashEnd_ = now + seconds;
}

void ScreenFeedback::shake(float metres, float seconds, double now) {
    if (!(seconds > 0) || !(metres > 0)) return;
    // A weaker shake does not cut a stronger one short.
    float left = 0;
    if (now >= shakeStart_ && now < shakeEnd_) {
        const float t = static_cast<float>((now - shakeStart_) / (shakeEnd_ - shakeStart_));
        left = shakeMetres_ * (1 - t) * (1 - t);
    }
    if (metres < left) return;
    shakeMetres_ = metres;
    shakeStart_ = now;
    shakeEnd_ = now + seconds;
}

void ScreenFeedback::shakeFrom(Vec3 where, Vec3 viewer, float metres, float seconds, double now) {
    // Full strength within 8 m, gone by 60 m.
    const float d = distance(where, viewer);
    const float k = std::clamp(1.0f - (d - 8.0f) / 52.0f, 0.0f, 1.0f);
    shake(metres * k, seconds, now);
}

Color ScreenFeedback::flashAt(double now) const {
    if (now < flashStart_ || now >= flashEnd_) return {0, 0, 0, 0};
    const float t = static_cast<float>((now - flashStart_) / (flashEnd_ - flashStart_));
    Color c = flashColor_;
    c.a = flashColor_.a * (1 - t) * (1 - t);
    return c;
}

Vec3 ScreenFeedback::shakeAt(double now) const {
    if (now < shakeStart_ || now >= shakeEnd_) return {};
    const float t = static_cast<float>((now - shakeStart_) / (shakeEnd_ - shakeStart_));
    const float a = shakeMetres_ * (1 - t) * (1 - t);
    const float s = static_cast<float>(now - shakeStart_);
    // A wobble in size and a turning direction at unrelated rates, so the shake never
    // settles into a pattern; never further than `a`.
    const float size = a * std::sin(s * 53.0f + 0.7f);
    const float turn = s * 71.0f + 3.0f * std::sin(s * 23.0f);
    return {size * std::cos(turn), size * std::sin(turn), 0};
}

}  // namespace engine
