#pragma once

#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

namespace engine {

class UiDrawList;
class UiEventSystem;
class UiFont;
struct UiElement;

// Everything the UI needs to draw one frame.
struct UiDrawSources {
    const SpriteAtlas& atlas;
    const UiFont* font = nullptr;           // null: text is not drawn
    const UiEventSystem* events = nullptr;  // pressed and selected looks
};

// The halo a text draws behind itself; its alpha is scaled by the text colour's.
struct TextHalo {
    TextEffect effect = TextEffect::None;
    Color color{0.0f, 0.0f, 0.0f, 0.85f};
};

// What graphics and controls draw themselves with: the frame's sources and the list being
// built, and the shapes the UI's looks are made of. Rectangles are framebuffer pixels,
// origin bottom-left.
class UiPainter {
  public:
    UiPainter(const UiDrawSources& sources, UiDrawList& out, Rect screen = {})
        : sources_(sources), out_(out), screen_(screen) {}

    const SpriteAtlas& atlas() const { return sources_.atlas; }
    const UiFont* font() const { return sources_.font; }
    const UiEventSystem* events() const { return sources_.events; }
    UiDrawList& list() { return out_; }
    // The whole framebuffer.
    const Rect& screen() const { return screen_; }

    // `uv` of the sprite atlas stretched over `rect`.
    void quad(const Rect& rect, const Rect& uv, Color color);
    void quad(const Rect& rect, SpriteAtlas::Kind kind, Color color) {
        quad(rect, atlas().sprite(kind).uv, color);
    }
    // A sprite with borders in nine slices, so its corners keep `corner` pixels whatever
    // the rectangle's size.
    void panel(const Rect& rect, float corner, Color color, const SpriteAtlas::Sprite& sprite);
    // Nothing without a font.
    void text(std::string_view text, const Rect& rect, float size, TextAnchor alignment,
              Color color, bool wrap = true, TextHalo halo = {});
    // The default look of a touch button: a dark disc with a light rim, lit while held,
    // with `label` on it unless the element has a text of its own.
    void touchButton(const UiElement& element, bool held, std::string_view label);
    // A frame of `width` pixels just outside `rect`.
    void outline(const Rect& rect, float width, Color color);
    // A filled triangle.
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);

  private:
    const UiDrawSources& sources_;
    UiDrawList& out_;
    Rect screen_;
};

}  // namespace engine
