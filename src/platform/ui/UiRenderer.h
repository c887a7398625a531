#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFont.h"

namespace engine {

class UiEventSystem;
class UiGl;
class World;

struct UiRendererOptions {
    std::filesystem::path fontPath = uiFontPath();
};

// Draws the UI of a world over the 3D picture, once a frame after the 3D pass, with the
// window's OpenGL 3.3 core context current. The sprites and the font are prepared when
// it is made (no context needed); GL resources on the first draw, freed with the
// renderer, which must therefore go before the context does. Without the font file the
// UI is drawn without text and the reason is logged once.
class UiRenderer {
  public:
    explicit UiRenderer(UiRendererOptions options = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Pressed and selected looks follow this event system (may be null).
    void setEventSystem(const UiEventSystem* events) { events_ = events; }

    void draw(World& world, int fbWidth, int fbHeight);
    // Draws a list built by the caller (overlays) with the same atlases.
    void submit(const UiDrawList& list, int fbWidth, int fbHeight);

    const SpriteAtlas& atlas() const { return atlas_; }
    const UiFont* font() const { return font_ ? &*font_ : nullptr; }
    // Why there is no font, or empty.
    const std::string& fontError() const { return fontError_; }
    // What the last draw() drew.
    const UiDrawList& lastDrawList() const { return list_; }

  private:
    SpriteAtlas atlas_;
    std::optional<UiFont> font_;
    std::string fontError_;
    const UiEventSystem* events_ = nullptr;
    UiDrawList list_;
    std::unique_ptr<UiGl> gl_;
};

}  // namespace engine
