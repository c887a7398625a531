#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class World;

// How a canvas's reference resolution maps onto the framebuffer: one reference pixel is
// `scale` framebuffer pixels, the geometric mean of the width and height ratios, so a
// wider or taller window than 16:9 keeps elements the same size on both axes and shows
// more room at the sides or at the top and bottom.
float canvasScale(const Canvas& canvas, int fbWidth, int fbHeight);

// The rectangle of an element in framebuffer pixels (origin bottom-left), given its
// parent's rectangle there and the canvas scale.
Rect layoutRect(const Rect& parent, const RectTransform& rect, float scale);

// One shown element of a canvas, with its rectangle in framebuffer pixels.
struct UiElement {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;
    float scale = 1.0f;
    float alpha = 1.0f;  // the product of the canvas groups on it and above it
};

// Every shown element of every shown canvas in painting order: canvases by sorting order
// (ties in hierarchy order), and within a canvas the canvas object, then its subtree depth
// first. An object without a RectTransform takes its parent's rectangle. A canvas inside
// another canvas is drawn as part of the outer one. An element shows even at alpha 0.
std::vector<UiElement> collectUiElements(const World& world, int fbWidth, int fbHeight);

// A point in framebuffer pixels turned into `element`'s canvas reference pixels (the
// space on-screen sticks measure pointers in).
Vec2 toReferencePixels(const UiElement& element, Vec2 pixel);

inline bool rectContains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

inline Vec2 rectCentre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace engine
