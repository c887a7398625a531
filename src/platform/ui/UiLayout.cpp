/*
 * Flattens the scene's canvases into a list of elements in painting order, with framebuffer
 * rectangles. collectUiElements chooses and sorts the canvases, then starts collect on each with
 * the whole framebuffer as its rectangle. collect goes down the hierarchy, handing rectangle,
 * scale and alpha from parent to child; layoutRect places a child by its anchors and
 * scaledAboutPivot then applies its own scale. The elements hold plain pointers, so they must not
 * outlive the objects and canvases.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// With a 1920 x 1080 reference, a 3840 x 1080 framebuffer has ratios 2 and 1, so the scale is
// about 1.41. Sizes of zero or less give 1, which avoids dividing by zero.
float canvasScale(const Canvas& canvas, int fbWidth, int fbHeight) {
    if (canvas.referenceWidth <= 0 || canvas.referenceHeight <= 0 || fbWidth <= 0 ||
        fbHeight <= 0) {
        return 1.0f;
    }
    const float sx = static_cast<float>(fbWidth) / static_cast<float>(canvas.referenceWidth);
    const float sy = static_cast<float>(fbHeight) / static_cast<float>(canvas.referenceHeight);
    return std::sqrt(sx * sy);
}

// sizeDelta is added to the span between the anchors, and only the pixel offsets are scaled. In a
// parent 800 wide, with anchors and pivot at 0.5, sizeDelta 100 and scale 2, the span is 0, the
// width 200 and the left side 400 - 100 = 300.
Rect layoutRect(const Rect& parent, const RectTransform& r, float scale) {
    const float loX = parent.x + r.anchorMin.x * parent.width;
    const float loY = parent.y + r.anchorMin.y * parent.height;
    const float hiX = parent.x + r.anchorMax.x * parent.width;
    const float hiY = parent.y + r.anchorMax.y * parent.height;
    const float w = hiX - loX + r.sizeDelta.x * scale;
    const float h = hiY - loY + r.sizeDelta.y * scale;
    const float pivotX = loX + (hiX - loX) * r.pivot.x + r.anchoredPosition.x * scale;
    const float pivotY = loY + (hiY - loY) * r.pivot.y + r.anchoredPosition.y * scale;
    return {pivotX - w * r.pivot.x, pivotY - h * r.pivot.y, w, h};
}

namespace {

// An element's own local scale (a pulsing card, a small calendar cell) shrinks or grows its
// rectangle about its pivot; what is inside it is laid out at the mean of the two factors.
Rect scaledAboutPivot(const Rect& r, const RectTransform& rect, Vec3 local, float* scale) {
    // A negative factor becomes 0, so the element collapses and is not mirrored.
    const float sx = std::max(0.0f, local.x);
    const float sy = std::max(0.0f, local.y);
    if (sx == 1.0f && sy == 1.0f) return r;
    *scale *= std::sqrt(sx * sy);
    const float pivotX = r.x + r.width * rect.pivot.x;
    const float pivotY = r.y + r.height * rect.pivot.y;
    const float w = r.width * sx;
    const float h = r.height * sy;
    return {pivotX - w * rect.pivot.x, pivotY - h * rect.pivot.y, w, h};
}

// A missing or disabled group counts as 1, leaving the inherited alpha as it is.
float groupAlpha(const GameObject& object) {
    const auto* group = object.getComponent<CanvasGroup>();
    return group && group->isActiveAndEnabled() ? group->alpha() : 1.0f;
}

void collect(GameObject& object, const Canvas& canvas, const Rect& rect, float scale, float alpha,
             std::vector<UiElement>& out) {
    alpha *= groupAlpha(object);
    // Added before its children, so a parent is painted beneath them.
    out.push_back({&object, &canvas, rect, scale, alpha});
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i).gameObject();
        // Skips the whole subtree. activeSelf is enough, since the walk does not go below an
        // inactive object.
        if (!child.activeSelf()) continue;
        const auto* r = child.getComponent<RectTransform>();
        if (!r) {
            collect(child, canvas, rect, scale, alpha, out);
            continue;
        }
        float childScale = scale;
        // The child's rectangle is laid out at the parent's scale; its own local scale reaches its
        // contents only through childScale.
        const Rect childRect = scaledAboutPivot(layoutRect(rect, *r, scale), *r,
                                                child.transform().localScale(), &childScale);
        collect(child, canvas, childRect, childScale, alpha, out);
    }
}

}  // namespace

std::vector<UiElement> collectUiElements(const World& world, int fbWidth, int fbHeight) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        const Transform* parent = c->gameObject().transform().parent();
        if (!c->isActiveAndEnabled()) continue;
        if (c->renderMode == Canvas::RenderMode::WorldSpace) continue;
        // The search starts at the parent, since this canvas would otherwise be a match for
        // itself.
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;
        canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UiElement> out;
    const Rect screen{0, 0, static_cast<float>(fbWidth), static_cast<float>(fbHeight)};
    for (Canvas* c : canvases) {
        collect(c->gameObject(), *c, screen, canvasScale(*c, fbWidth, fbHeight), 1.0f, out);
    }
    return out;
}

Vec2 toReferencePixels(const UiElement& element, Vec2 pixel) {
    // An element with a local scale of 0 on one axis ends up with scale 0, hence the fallback.
    // This only divides: (300, 100) at scale 2 gives (150, 50), still measured from the
    // framebuffer's corner.
    const float s = element.scale > 0 ? element.scale : 1.0f;
    return {pixel.x / s, pixel.y / s};
}

}  // namespace engine
