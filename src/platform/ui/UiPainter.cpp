/*
 * Composes the UI's common looks from sprite quads, triangles and text, and adds them to the
 * caller's draw list without touching the screen itself. Sprite rectangles go through quad, while
 * text goes to drawText and is skipped when there is no font. Layers are added back to front: halo
 * before text, disc before rim before label.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace engine {

void UiPainter::quad(const Rect& rect, const Rect& uv, Color color) {
    out_.addQuad(rect, uv, color, UiTexture::Sprites);
}

void UiPainter::panel(const Rect& r, float corner, Color color, const SpriteAtlas::Sprite& sprite) {
    // Corners shrink to fit a small rectangle: 16 pixels asked for on one 20 wide become 10, and
    // the middle column has no width.
    const float b = std::min({corner, r.width * 0.5f, r.height * 0.5f});
    if (b <= 0.5f) {
        quad(r, sprite.uv, color);
        return;
    }
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    // The border is a fraction of the sprite, so it is scaled by its atlas size: 0.25 of a sprite
    // 0.2 wide is 0.05.
    const float ub = sprite.uv.width * sprite.border, vb = sprite.uv.height * sprite.border;
    const float us[4] = {sprite.uv.x, sprite.uv.x + ub, sprite.uv.x + sprite.uv.width - ub,
                         sprite.uv.x + sprite.uv.width};
    const float vs[4] = {sprite.uv.y, sprite.uv.y + vb, sprite.uv.y + sprite.uv.height - vb,
                         sprite.uv.y + sprite.uv.height};
    // Cell (i, j) lies between neighbouring cuts and takes the matching atlas piece. Corners stay
    // b pixels square; edges stretch along one axis, the middle along both.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        }
    }
}

void UiPainter::text(std::string_view text, const Rect& rect, float size, TextAnchor alignment,
                     Color color, bool wrap, TextHalo halo) {
    if (!font()) return;
    if (halo.effect != TextEffect::None) {
        Rect at = rect;
        // A shadow is the halo moved right and, as y points up, down: 3 and 4 pixels at size 50.
        // An outline stays in place and shows all round.
        if (halo.effect == TextEffect::Shadow) {
            at.x += size * 0.06f;
            at.y -= size * 0.08f;
        }
        Color c = halo.color;
        // The halo fades with its text: 0.85 behind a text at alpha 0.5 becomes 0.425.
        c.a *= color.a;
        drawText(out_, *font(), text, at, size, alignment, c, wrap, UiTexture::FontHalo);
    }
    drawText(out_, *font(), text, rect, size, alignment, color, wrap);
}

void UiPainter::touchButton(const UiElement& e, bool held, std::string_view label) {
    // A dark disc with a light rim reads over a bright sky and dark ground alike; held, it
    // lights up.
    const Rect r = fitAspect(e.rect, 1.0f);
    quad(r, SpriteAtlas::Kind::Circle,
         held ? Color{0.25f, 0.5f, 0.95f, 0.8f} : Color{0.05f, 0.07f, 0.12f, 0.45f});
    quad(r, SpriteAtlas::Kind::Ring, {1, 1, 1, held ? 0.95f : 0.75f});
    // The empty test also protects the division by the label's length below.
    if (label.empty() || e.object->getComponentInChildren<Text>()) return;
    // Long labels shrink to the width. The length is in bytes: on a 100 pixel disc, 4 bytes give
    // 22 and 10 bytes give 16.
    const float size =
        std::min(r.height * 0.22f, r.width * 1.6f / static_cast<float>(label.size()));
    text(label, r, size, TextAnchor::MiddleCenter, Color::white(), false,
         {TextEffect::Outline, {0, 0, 0, 0.85f}});
}

void UiPainter::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    // All three corners use the same atlas point, so the texture adds no pattern and the fill is
    // even.
    const Rect& uv = atlas().sprite(SpriteAtlas::Kind::Solid).uv;
    const Vec2 at{uv.x, uv.y};
    out_.addTriangle({a, at, color}, {b, at, color}, {c, at, color}, UiTexture::Sprites);
}

void UiPainter::outline(const Rect& r, float w, Color color) {
    const Rect& uv = atlas().sprite(SpriteAtlas::Kind::Solid).uv;
    // The bottom and top bars run `w` past each side and take the corners; the side bars fit
    // between them, so a translucent colour is not laid down twice.
    quad({r.x - w, r.y - w, r.width + 2 * w, w}, uv, color);
    quad({r.x - w, r.y + r.height, r.width + 2 * w, w}, uv, color);
    quad({r.x - w, r.y, w, r.height}, uv, color);
    quad({r.x + r.width, r.y, w, r.height}, uv, color);
}

}  // namespace engine
