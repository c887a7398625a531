/*
 * Bakes a fixed set of characters from a font file into one distance-field atlas, answers glyph
 * and kerning queries, and decodes UTF-8. Loading runs in passes: metrics and glyph indices,
 * bitmaps on threads, placement on shelves, then the copy into the atlas. Placement needs the
 * bitmap sizes, so baking must finish first. The Face stays with the font after loading because
 * kerning still reads it.
 */
#include "platform/ui/UiFont.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
// 25.6 levels per pixel, so the field falls from 128 on the outline to 0 at 5 pixels outside, just
// where the padding ends.
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 512;

std::vector<char32_t> bakedCharacters() {
    std::vector<char32_t> out;
    for (char32_t c = 0x20; c < 0x7f; ++c) out.push_back(c);
    // Starts at 0xa0 because 0x7f to 0x9f are control codes.
    for (char32_t c = 0xa0; c <= 0xff; ++c) out.push_back(c);
    // U+FFFD is among these because decodeUtf8 emits it for malformed bytes.
    for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201c', U'\u201d', U'\u2022',
                       U'\u2026', U'\u20ac', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605',
                       U'\u2606', U'\u00d7', U'\ufffd'}) {
        out.push_back(c);
    }
    return out;
}

}  // namespace

// `info` points into `bytes`, so the bytes must stay unchanged for as long as it is used.
struct UiFont::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

std::filesystem::path uiFontPath() {
    const char* env = std::getenv("MM_UI_FONT");
    if (env && *env) return env;
    return kDefaultUiFontPath;
}

// Defined here, where Face is complete, because destroying the owned Face needs its full type.
UiFont::UiFont() = default;
UiFont::UiFont(UiFont&&) noexcept = default;
UiFont& UiFont::operator=(UiFont&&) noexcept = default;
UiFont::~UiFont() = default;

std::optional<UiFont> UiFont::load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail("UI font " + file.string() +
                    " not found: install fonts-dejavu-core or point MM_UI_FONT at a .ttf file");
    }
    UiFont font;
    font.face_ = std::make_unique<Face>();
    Face& face = *font.face_;
    face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
    if (face.bytes.empty() || offset < 0 ||
        !stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
        return fail("UI font " + file.string() + " is not a TrueType font");
    }
    // Maps the em to bakeSize_ pixels. The metrics below are multiplied by it, so they are all in
    // pixels at the bake size.
    face.scale = stbtt_ScaleForMappingEmToPixels(&face.info, font.bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    font.ascent_ = static_cast<float>(ascent) * face.scale;
    font.descent_ = static_cast<float>(descent) * face.scale;
    font.lineGap_ = static_cast<float>(gap) * face.scale;

    struct Bitmap {
        char32_t c;
        unsigned char* pixels;
        int w, h, xoff, yoff;
    };
    std::vector<Bitmap> bitmaps;
    std::vector<int> indices;
    for (char32_t c : bakedCharacters()) {
        const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(c));
        // Index 0 means the font lacks the character; it gets no entry and glyph returns null for
        // it. The space is kept regardless for its advance.
        if (index == 0 && c != U' ') continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
        bitmaps.push_back({c, nullptr, 0, 0, 0, 0});
        // bitmaps and indices grow together, so position i is the same character in both.
        indices.push_back(index);
        font.glyphs_[c].advance = static_cast<float>(advance) * face.scale;
    }
    // Distance fields are the slow part of start-up: bake them on several threads (the
    // font is only read).
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    {
        // Each jthread joins when the pool is destroyed, so the end of this block waits for the
        // bitmaps that the placement reads.
        std::vector<std::jthread> pool;
        for (unsigned w = 0; w < workers; ++w) {
            pool.emplace_back([&, w] {
                // With 4 workers, worker 1 takes items 1, 5, 9 and so on. No two share an item and
                // the vector is not resized meanwhile, so no lock is needed.
                for (size_t i = w; i < bitmaps.size(); i += workers) {
                    Bitmap& b = bitmaps[i];
                    b.pixels =
                        stbtt_GetGlyphSDF(&face.info, face.scale, indices[i], kPadding, kOnEdge,
                                          kDistanceScale, &b.w, &b.h, &b.xoff, &b.yoff);
                }
            });
        }
    }

    // Shelves from the top of the atlas down; flipped into GL's bottom-up rows below.
    int x = 1, y = 1, shelf = 0;
    struct Placed {
        int x, y;
    };
    std::vector<Placed> placed(bitmaps.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        // A glyph without an outline, such as the space, has no bitmap. It keeps its advance and
        // takes no atlas room.
        if (!b.pixels) continue;
        // The extra 1 leaves an empty column after each bitmap so neighbours do not touch. At x =
        // 480 a bitmap 40 wide would need 521 of 512 columns, so it opens a new shelf.
        if (x + b.w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    // Doubles until the last shelf fits: 150 rows needed gives 256.
    int height = 64;
    while (height < y + shelf + 1) height *= 2;
    font.atlasWidth_ = kAtlasWidth;
    font.atlasHeight_ = height;
    font.atlas_.assign(static_cast<size_t>(kAtlasWidth) * height, 0);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        if (!b.pixels) continue;
        for (int row = 0; row < b.h; ++row) {
            // Flips the row: at height 256, row 0 of a bitmap placed at y = 1 goes to row 254.
            const int destRow = height - 1 - (placed[i].y + row);
            std::copy_n(
                b.pixels + static_cast<size_t>(row) * b.w, b.w,
                font.atlas_.begin() + static_cast<size_t>(destRow) * kAtlasWidth + placed[i].x);
        }
        Glyph& g = font.glyphs_[b.c];
        g.left = static_cast<float>(b.xoff);
        // yoff counts downwards from the baseline, so it is negated: -20 becomes a top 20 pixels
        // above it. The box includes the padding.
        g.top = static_cast<float>(-b.yoff);
        g.width = static_cast<float>(b.w);
        g.height = static_cast<float>(b.h);
        const float fw = static_cast<float>(kAtlasWidth), fh = static_cast<float>(height);
        // The bottom edge matches the flipped copy: at height 256, y = 1 and 30 rows, it is row
        // 225, where the bitmap's last row went.
        g.uv = {static_cast<float>(placed[i].x) / fw,
                static_cast<float>(height - placed[i].y - b.h) / fh, static_cast<float>(b.w) / fw,
                static_cast<float>(b.h) / fh};
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    return font;
}

const UiFont::Glyph* UiFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float UiFont::kerning(char32_t left, char32_t right) const {
    // Read from the font rather than the atlas, in font units, and scaled to bake-size pixels like
    // the advances.
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           face_->scale;
}

// The lead byte gives the length and the top bits, and each following byte adds six more. E2 82 AC
// starts as 2, becomes 0x82, then 0x20AC, the euro sign.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xe0) == 0xc0) {
            extra = 1;
            c = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            extra = 2;
            c = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(U'\ufffd');
            ++i;
            continue;
        }
        // False when the text ends before the sequence does.
        bool ok = i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\ufffd');
            // Skips just the lead byte, so a valid character after it survives: C3 41 gives U+FFFD
            // and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
