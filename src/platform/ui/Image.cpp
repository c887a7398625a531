/*
 * Draws a sprite in its element's rectangle in one of three ways: a partial fan for a filled
 * image, a panel for a sprite with a border, a plain quad for the rest. The fill amount is clamped
 * when set, so drawing can use it as it is.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace engine {
namespace {

constexpr float kPanelCorner = 12.0f;  // reference pixels

}  // namespace

void Image::describe(TypeBuilder<Image>& t) {
    MM_FIELDS(t, sprite).property<float>(
        "fillAmount", [](const Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.setFillAmount(v); });
    MM_FIELDS(t, type, fillMethod, fillOrigin, fillClockwise, preserveAspect);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(UiPainter& painter, const UiElement& e, Color color) const {
    const SpriteAtlas::Sprite& picture = painter.atlas().sprite(sprite);
    Rect r = e.rect;
    // Pictures are square; stretching them would distort the drawing.
    if (picture.picture() || preserveAspect) r = fitAspect(r, 1.0f);
    // Only Filled is tested, and it wins over a border; for the other types the sprite's border
    // alone decides.
    if (type == ImageType::Filled) {
        const std::vector<Vec2> fan = fillFan(fillMethod, fillOrigin, fillClockwise, fillAmount());
        std::vector<Vec2> points, uvs;
        for (Vec2 p : fan) {
            points.push_back(placeInRect(r, p));
            // The same fan point is placed in both rectangles, so a partial fill uncovers the
            // picture instead of squeezing it.
            uvs.push_back(placeInRect(picture.uv, p));
        }
        painter.list().addFan(points, uvs, color, UiTexture::Sprites);
    } else if (picture.border > 0) {
        // The corner grows with the element's scale: at scale 2 it is 24 pixels.
        painter.panel(r, kPanelCorner * e.scale, color, picture);
    } else {
        painter.quad(r, picture.uv, color);
    }
}

}  // namespace engine
