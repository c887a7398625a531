#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Rect.h"

namespace engine {

// The default UI typeface (Debian's fonts-dejavu-core).
inline constexpr const char* kDefaultUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font file to use: $MM_UI_FONT when set and not empty, else the default.
std::filesystem::path uiFontPath();

// A TrueType font baked once into a distance-field atlas (one byte a texel, 128 on the
// outline), so text stays sharp at every size it is drawn at. Metrics are in pixels of the
// bake size; scale them by size / bakeSize().
class UiFont {
  public:
    struct Glyph {
        Rect uv;                  // in the atlas, 0..1, origin bottom-left
        float left = 0, top = 0;  // box corner from the pen, y up
        float width = 0, height = 0;
        float advance = 0;
    };

    // Reads and bakes the font; on failure returns nothing and says why in *error.
    static std::optional<UiFont> load(const std::filesystem::path& file, std::string* error);

    UiFont(UiFont&&) noexcept;
    UiFont& operator=(UiFont&&) noexcept;
    ~UiFont();

    float bakeSize() const { return bakeSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // Null for a character the font does not have.
    const Glyph* glyph(char32_t c) const;
    float kerning(char32_t left, char32_t right) const;

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    // Rows from the bottom up, as GL takes them.
    const std::vector<uint8_t>& atlas() const { return atlas_; }

  private:
    struct Face;
    UiFont();

    std::unique_ptr<Face> face_;
    float bakeSize_ = 40.0f;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
};

// UTF-8 into code points; a malformed sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
