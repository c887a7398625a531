#pragma once

#include <string_view>

#include "platform/math/Color.h"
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

// What graphics and controls draw themselves with: the frame's sources and the list being
// built, and the shapes the UI's looks are made of. Rectangles are framebuffer pixels,
// origin bottom-left.
class UiPainter {
  public:
    UiPainter(const UiDrawSources& sources, UiDrawList& out) : sources_(sources), out_(out) {}

    const SpriteAtlas& atlas() const { return sources_.atlas; }
    const UiFont* font() const { return sources_.font; }
    const UiEventSystem* events() const { return sources_.events; }
    UiDrawList& list() { return out_; }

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
              Color color, bool wrap = true);
    // The default look of a touch button: a disc, brighter while held, with `label` on it
    // unless the element has a text of its own.
    void touchButton(const UiElement& element, bool held, std::string_view label);
    // A frame of `width` pixels just outside `rect`.
    void outline(const Rect& rect, float width, Color color);

  private:
    const UiDrawSources& sources_;
    UiDrawList& out_;
};

}  // namespace engine
