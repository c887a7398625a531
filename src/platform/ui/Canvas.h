#pragma once

#include "platform/core/Component.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

// The root of a UI tree. A screen-space canvas lays its elements out against a reference
// resolution and draws them in `sortingOrder` (higher on top of lower); a world-space one
// (a health bar over an enemy) is drawn in the scene at its object's place: the filled
// image on the canvas object shows as a glowing bar, shrinking towards its left end.
class Canvas : public Component, public WorldDrawable {
    MM_COMPONENT(Canvas, Component)

  public:
    static void describe(TypeBuilder<Canvas>& t);

    // The nearest canvas on `element` or above it; null for an element outside any canvas.
    static Canvas* of(const GameObject& element);

    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Whether the keyboard and pad move between its buttons. Play controls (a HUD, a
    // form's touch controls) are not: there the arrows and pad steer the game.
    bool navigable = true;
    int referenceWidth = 1280;
    int referenceHeight = 720;

    // The world-space bar, while the canvas is enabled; a screen-space canvas adds nothing.
    void addToDrawList(DrawList& out) const override;
};
MM_ENUM_NAMES(Canvas::RenderMode, "ScreenSpaceOverlay", "WorldSpace")

}  // namespace engine
