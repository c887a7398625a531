#pragma once

namespace engine {

class SpriteAtlas;
class UiDrawList;
class UiEventSystem;
class UiFont;
class World;

// Everything the UI needs to draw one frame.
struct UiDrawSources {
    const SpriteAtlas& atlas;
    const UiFont* font = nullptr;           // null: text is not drawn
    const UiEventSystem* events = nullptr;  // pressed and selected looks
};

// Adds every shown canvas of `world` to `out`, laid out for a framebuffer of the given
// size: images (sprite, colour, fill), raw images, text, buttons and sliders in their
// normal, pressed, selected and disabled looks, and on-screen sticks and buttons that
// carry no picture of their own.
void buildUiDrawList(const World& world, int fbWidth, int fbHeight, const UiDrawSources& sources,
                     UiDrawList& out);

}  // namespace engine
