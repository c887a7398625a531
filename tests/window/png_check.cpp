// Checks window screenshots: each one shows something (not one flat colour), shows the
// HUD's level label (white text at the top centre), and consecutive ones differ.
// Usage: png_check [--no-hud] FIRST.png SECOND.png [...]   (--no-hud: menus, no level HUD)
//        png_check --not-dark PICTURE.png [...]   none is mostly black (a switch, a load)
//        png_check --unlike FIRST.png SECOND.png  the two show clearly different places
//        png_check --opaque X Y W H FIRST.png SECOND.png  the same dialog over two different
//            scenes: inside the rectangle (pixels, from the top left) nothing of them shows
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

// At least this share of pixels must stand out from the first one for a picture to count
// as drawn, and at least this share must change between pictures.
constexpr double kMinDrawnShare = 0.05;
constexpr double kMinChangedShare = 0.0005;
constexpr int kChannelSlack = 8;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

bool load(const char* file, Picture& out) {
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file, &out.width, &out.height, &channels, 3), stbi_image_free);
    if (!data) {
        std::fprintf(stderr, "%s: not a readable PNG (%s)\n", file, stbi_failure_reason());
        return false;
    }
    out.rgb.assign(data.get(), data.get() + static_cast<size_t>(out.width) * out.height * 3);
    return true;
}

bool close(const unsigned char* a, const unsigned char* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > kChannelSlack) return false;
    }
    return true;
}

bool drawn(const char* file, const Picture& p) {
    const size_t pixels = p.rgb.size() / 3;
    size_t standOut = 0;
    std::set<unsigned> colours;
    for (size_t i = 0; i < pixels; ++i) {
        if (!close(&p.rgb[i * 3], &p.rgb[0])) ++standOut;
        if (colours.size() < 64)
            colours.insert(p.rgb[i * 3] << 16 | p.rgb[i * 3 + 1] << 8 | p.rgb[i * 3 + 2]);
    }
    if (standOut < kMinDrawnShare * pixels || colours.size() < 16) {
        std::fprintf(stderr,
                     "%s: looks blank (%zu of %zu pixels differ from the corner, %zu colours)\n",
                     file, standOut, pixels, colours.size());
        return false;
    }
    return true;
}

// The HUD's "LEVEL: n" label: white glyph pixels in the top centre of a 1280x720 shot,
// whatever the sky behind it.
bool hudTextShown(const char* file, const Picture& p) {
    constexpr int kMinTextPixels = 150;
    const int x0 = p.width * 540 / 1280, x1 = p.width * 740 / 1280;
    const int y0 = p.height * 15 / 720, y1 = p.height * 65 / 720;
    int white = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
            white += px[0] > 235 && px[1] > 235 && px[2] > 235;
        }
    }
    if (white < kMinTextPixels) {
        std::fprintf(stderr, "%s: no HUD text at the top centre (%d white pixels)\n", file, white);
        return false;
    }
    return true;
}

// Mostly black: more than this share of pixels darker than kDarkLuma.
constexpr double kMaxDarkShare = 0.5;
constexpr int kDarkLuma = 28;

bool notDark(const char* file, const Picture& p) {
    const size_t pixels = p.rgb.size() / 3;
    size_t dark = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* px = &p.rgb[i * 3];
        dark += (px[0] * 299 + px[1] * 587 + px[2] * 114) / 1000 < kDarkLuma;
    }
    if (dark > kMaxDarkShare * pixels) {
        std::fprintf(stderr, "%s: mostly black (%zu of %zu pixels)\n", file, dark, pixels);
        return false;
    }
    return true;
}

// Clearly different pictures: most pixels changed, and the average colour moved.
constexpr double kMinUnlikeShare = 0.4;
constexpr double kMinMeanShift = 12;

bool unlike(const char* fa, const Picture& a, const char* fb, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "%s and %s differ in size\n", fa, fb);
        return false;
    }
    const size_t pixels = a.rgb.size() / 3;
    size_t changed = 0;
    double mean[2][3] = {};
    for (size_t p = 0; p < pixels; ++p) {
        if (!close(&a.rgb[p * 3], &b.rgb[p * 3])) ++changed;
        for (int c = 0; c < 3; ++c) {
            mean[0][c] += a.rgb[p * 3 + c];
            mean[1][c] += b.rgb[p * 3 + c];
        }
    }
    double shift = 0;
    for (int c = 0; c < 3; ++c) shift += std::abs(mean[0][c] - mean[1][c]) / pixels;
    if (changed < kMinUnlikeShare * pixels || shift < kMinMeanShift) {
        std::fprintf(stderr,
                     "%s and %s look alike (%zu of %zu pixels changed, colour moved by %.1f)\n", fa,
                     fb, changed, pixels, shift);
        return false;
    }
    return true;
}

// A dialog's panel at [x, x + w) × [y, y + h) over two different scenes: the panel's pixels
// are the same in both, while around it the scenes (dimmed) differ.
constexpr double kMaxPanelChangedShare = 0.002;
constexpr double kMinAroundChangedShare = 0.2;

bool opaque(int x, int y, int w, int h, const char* fa, const Picture& a, const char* fb,
            const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "%s and %s differ in size\n", fa, fb);
        return false;
    }
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > a.width || y + h > a.height) {
        std::fprintf(stderr, "the panel [%d, %d %dx%d] is not within %dx%d\n", x, y, w, h, a.width,
                     a.height);
        return false;
    }
    size_t inside = 0, insideChanged = 0, around = 0, aroundChanged = 0;
    for (int py = 0; py < a.height; ++py) {
        for (int px = 0; px < a.width; ++px) {
            const size_t i = (static_cast<size_t>(py) * a.width + px) * 3;
            const bool changed = !close(&a.rgb[i], &b.rgb[i]);
            if (px >= x && px < x + w && py >= y && py < y + h) {
                ++inside;
                insideChanged += changed;
            } else {
                ++around;
                aroundChanged += changed;
            }
        }
    }
    if (aroundChanged < kMinAroundChangedShare * around) {
        std::fprintf(stderr, "%s and %s: the scenes around the panel look alike (%zu of %zu)\n", fa,
                     fb, aroundChanged, around);
        return false;
    }
    if (insideChanged > kMaxPanelChangedShare * inside) {
        std::fprintf(stderr,
                     "%s and %s: the scene shows through the panel (%zu of %zu pixels differ)\n",
                     fa, fb, insideChanged, inside);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--opaque") {
        if (argc != 8) {
            std::fprintf(stderr, "usage: png_check --opaque X Y W H FIRST.png SECOND.png\n");
            return 2;
        }
        Picture a, b;
        if (!load(argv[6], a) || !load(argv[7], b)) return 1;
        return opaque(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]), argv[6], a, argv[7], b)
                   ? 0
                   : 1;
    }
    if (mode == "--not-dark" || mode == "--unlike") {
        std::vector<Picture> pictures(argc - 2);
        for (int i = 2; i < argc; ++i) {
            if (!load(argv[i], pictures[i - 2])) return 1;
        }
        if (mode == "--unlike") {
            if (argc != 4) {
                std::fprintf(stderr, "usage: png_check --unlike FIRST.png SECOND.png\n");
                return 2;
            }
            return unlike(argv[2], pictures[0], argv[3], pictures[1]) ? 0 : 1;
        }
        bool ok = argc > 2;
        for (int i = 2; i < argc; ++i) ok = notDark(argv[i], pictures[i - 2]) && ok;
        return ok ? 0 : 1;
    }
    const bool hud = mode != "--no-hud";
    if (!hud) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_check FIRST.png SECOND.png [...]\n");
        return 2;
    }
    std::vector<Picture> pictures(argc - 1);
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        if (!load(argv[i], pictures[i - 1])) return 1;
        ok = drawn(argv[i], pictures[i - 1]) && ok;
        ok = (!hud || hudTextShown(argv[i], pictures[i - 1])) && ok;
    }
    for (size_t i = 1; i < pictures.size(); ++i) {
        const Picture& a = pictures[i - 1];
        const Picture& b = pictures[i];
        if (a.width != b.width || a.height != b.height) {
            std::fprintf(stderr, "%s and %s differ in size\n", argv[i], argv[i + 1]);
            ok = false;
            continue;
        }
        const size_t pixels = a.rgb.size() / 3;
        size_t changed = 0;
        for (size_t p = 0; p < pixels; ++p) {
            if (!close(&a.rgb[p * 3], &b.rgb[p * 3])) ++changed;
        }
        if (changed < kMinChangedShare * pixels) {
            std::fprintf(stderr, "%s and %s are the same picture (%zu pixels changed)\n", argv[i],
                         argv[i + 1], changed);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
