#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class UiFont;

// Text broken into lines for a box: explicit line breaks, and words moved to a new line
// when a line would outgrow `maxWidth` (no limit when it is 0 or less). A word longer
// than the box keeps a line of its own.
std::vector<std::u32string> wrapText(const UiFont& font, std::u32string_view text, float size,
                                     float maxWidth);

// Width in pixels of one line at `size` pixels per em.
float lineWidth(const UiFont& font, std::u32string_view line, float size);

// The size `text` takes when laid out as drawText does: the widest line and the height of
// all its lines, wrapped at `maxWidth` (no limit when it is 0 or less).
Vec2 measureText(const UiFont& font, std::string_view text, float size, float maxWidth);

// Lays `text` out in `rect` at `size` pixels per em, aligned as `alignment` says, and adds
// a quad per visible glyph to `out`. Text may run past the box's top or bottom. Characters
// the font lacks show as '?'. Returns the glyphs' bounding box (empty for blank text).
// `texture` is Font, or FontHalo for the halo behind a text.
Rect drawText(UiDrawList& out, const UiFont& font, std::string_view text, const Rect& rect,
              float size, TextAnchor alignment, Color color, bool wrap = true,
              UiTexture texture = UiTexture::Font);

}  // namespace engine
