/*
 * Turns UTF-8 text into lines and then into glyph quads. Measuring and drawing both decode, wrap
 * and sum advances through the same functions, so a measured size matches the layout drawn later.
 * Font metrics are in pixels at the bake size and are scaled by size / bakeSize. The y axis points
 * up: lines start at the block's top and the baseline falls line by line.
 */
#include "platform/ui/UiText.h"

#include <algorithm>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFont.h"

namespace engine {
namespace {

// Still null when the font lacks '?' too, so callers test the result.
const UiFont::Glyph* glyphOrFallback(const UiFont& font, char32_t c) {
    if (const UiFont::Glyph* g = font.glyph(c)) return g;
    return font.glyph(U'?');
}

// Relies on the anchors being numbered row by row, three to a row: value 5 gives column 2 (right)
// and row 1 (middle).
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}

int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

}  // namespace

float lineWidth(const UiFont& font, std::u32string_view line, float size) {
    const float k = size / font.bakeSize();
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (const UiFont::Glyph* g = glyphOrFallback(font, line[i])) width += g->advance;
        // Kerning is looked up for the characters of the text, even where '?' is drawn in their
        // place; drawText does the same, so alignment agrees with the drawn width.
        if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1]);
    }
    return width * k;
}

// Each paragraph between line breaks yields at least one line, so "a\n" gives "a" and an empty
// line. A paragraph that fits is kept untouched; a longer one is rebuilt word by word.
std::vector<std::u32string> wrapText(const UiFont& font, std::u32string_view text, float size,
                                     float maxWidth) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(
            start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start);
        if (maxWidth <= 0 || lineWidth(font, paragraph, size) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            std::u32string current;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t j = paragraph.find(U' ', i);
                if (j == std::u32string_view::npos) j = paragraph.size();
                std::u32string_view word = paragraph.substr(i, j - i);
                std::u32string candidate =
                    current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
                // The test for an empty line lets a word wider than the box through instead of
                // pushing a blank line before it.
                if (!current.empty() && lineWidth(font, candidate, size) > maxWidth) {
                    lines.push_back(std::move(current));
                    current = std::u32string(word);
                } else {
                    current = std::move(candidate);
                }
                // Steps over the space. After the last word this is size + 1, which ends the loop.
                i = j + 1;
            }
            lines.push_back(std::move(current));
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Vec2 measureText(const UiFont& font, std::string_view text, float size, float maxWidth) {
    if (size <= 0 || text.empty()) return {};
    const std::vector<std::u32string> lines = wrapText(font, decodeUtf8(text), size, maxWidth);
    float widest = 0;
    for (const std::u32string& line : lines) widest = std::max(widest, lineWidth(font, line, size));
    return {widest, font.lineHeight() * size / font.bakeSize() * static_cast<float>(lines.size())};
}

Rect drawText(UiDrawList& out, const UiFont& font, std::string_view text, const Rect& rect,
              float size, TextAnchor alignment, Color color, bool wrap, UiTexture texture) {
    if (size <= 0 || text.empty()) return {};
    const std::u32string decoded = decodeUtf8(text);
    const std::vector<std::u32string> lines =
        wrapText(font, decoded, size, wrap ? rect.width : 0.0f);
    const float k = size / font.bakeSize();
    const float lineHeight = font.lineHeight() * k;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // For a box at y 0 of height 100 and a block of 40, the top is 100 for upper, 70 for middle
    // and 40 for lower.
    float top = rect.y + rect.height;  // upper
    if (row(alignment) == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row(alignment) == 2) top = rect.y + blockHeight;

    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    float baseline = top - font.ascent() * k;
    for (const std::u32string& line : lines) {
        const float w = lineWidth(font, line, size);
        float pen = rect.x;
        if (column(alignment) == 1) pen = rect.x + (rect.width - w) * 0.5f;
        if (column(alignment) == 2) pen = rect.x + rect.width - w;
        for (size_t i = 0; i < line.size(); ++i) {
            const UiFont::Glyph* g = glyphOrFallback(font, line[i]);
            if (!g) continue;
            if (g->width > 0 && g->height > 0) {
                // A glyph's top is measured up from the baseline, so its lower edge is top minus
                // height; a descender goes below the baseline.
                const Rect box{pen + g->left * k, baseline + (g->top - g->height) * k, g->width * k,
                               g->height * k};
                out.addQuad(box, g->uv, color, texture);
                // The first box sets the bounds, as starting from zero would stretch them to the
                // origin.
                if (!any) {
                    minX = box.x, minY = box.y, maxX = box.x + box.width, maxY = box.y + box.height;
                    any = true;
                }
                minX = std::min(minX, box.x);
                minY = std::min(minY, box.y);
                maxX = std::max(maxX, box.x + box.width);
                maxY = std::max(maxY, box.y + box.height);
            }
            // Blank glyphs such as a space add no quad but still move the pen.
            pen += g->advance * k;
            if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1]) * k;
        }
        baseline -= lineHeight;
    }
    return any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
}

}  // namespace engine
