#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace engine {

// Which texture a run of triangles samples: the sprite atlas (colours with alpha) or the
// font atlas (a distance field, drawn as coverage). `FontHalo` draws the field's glyphs
// grown by a few pixels at the bake size: the outline or shadow behind a text.
enum class UiTexture { Sprites, Font, FontHalo };

struct UiVertex {
    Vec2 position;  // framebuffer pixels, origin bottom-left
    Vec2 uv;
    Color color;
};

// Consecutive triangles that share a texture, drawn with one call.
struct UiBatch {
    UiTexture texture = UiTexture::Sprites;
    size_t first = 0;  // vertex index
    size_t count = 0;  // vertices, three per triangle
};

// Triangles in painting order, later on top. Plain data: built without a GL context and
// uploaded as it is.
class UiDrawList {
  public:
    void clear();

    void addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, UiTexture texture);
    // `uv` is the texture area stretched over `rect`.
    void addQuad(const Rect& rect, const Rect& uv, Color color, UiTexture texture);
    // A fan around points[0] over the outline points[1..]; points and uvs correspond.
    void addFan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
                UiTexture texture);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    size_t triangleCount() const { return vertices_.size() / 3; }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

}  // namespace engine
