/*
 * Collects triangles in painting order and groups neighbours that share a texture into batches.
 * Quads and fans are both split up and passed through addTriangle, which keeps each batch a
 * contiguous range of vertices_.
 */
#include "platform/ui/UiDrawList.h"

namespace engine {

void UiDrawList::clear() {
    vertices_.clear();
    batches_.clear();
}

void UiDrawList::addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                             UiTexture texture) {
    // Only the last batch may grow, because merging with an earlier one would change the painting
    // order: Sprites, Font, Sprites gives three batches.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, vertices_.size(), 0});
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batches_.back().count += 3;
}

void UiDrawList::addQuad(const Rect& rect, const Rect& uv, Color color, UiTexture texture) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const UiVertex bl{{x0, y0}, {u0, v0}, color};
    const UiVertex br{{x1, y0}, {u1, v0}, color};
    const UiVertex tr{{x1, y1}, {u1, v1}, color};
    const UiVertex tl{{x0, y1}, {u0, v1}, color};
    addTriangle(bl, br, tr, texture);
    addTriangle(bl, tr, tl, texture);
}

void UiDrawList::addFan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
                        UiTexture texture) {
    if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0) return;
    const UiVertex centre{points[0], uvs[0], color};
    // n points give n - 2 triangles, so 5 points give 3. The outline is not closed: its last point
    // joins its first only if the caller repeats it.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        addTriangle(centre, {points[i], uvs[i], color}, {points[i + 1], uvs[i + 1], color},
                    texture);
    }
}

}  // namespace engine
