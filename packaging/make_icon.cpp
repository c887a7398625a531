// Draws the game's icon, a robot head on a dark tile, as square PNGs at build time:
//   make_icon OUTDIR SIZE...  writes OUTDIR/SIZExSIZE/apps/NAME.png for each size.
// Shapes are signed distances sampled 4x4 per pixel, so every size is drawn sharp rather
// than scaled from another.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kIconName = "org.mechamorph.Mechamorph";

struct Rgba {
    float r, g, b, a;
};

Rgba rgb(int hex, float a = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            a};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Distance to a rounded box centred at (cx, cy); negative inside.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - hw + radius;
    const float qy = std::abs(y - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Paints `over` where `distance` < 0, over `under`.
Rgba paint(Rgba under, float distance, Rgba over) {
    if (distance >= 0) return under;
    const float a = over.a;
    return {under.r * (1 - a) + over.r * a, under.g * (1 - a) + over.g * a,
            under.b * (1 - a) + over.b * a, std::max(under.a, a)};
}

// The icon at one point of the unit square (y down).
Rgba sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    // The tile: a dark blue gradient with a lighter rim.
    const float tile = roundedBox(x, y, 0.5f, 0.5f, 0.48f, 0.48f, 0.18f);
    c = paint(c, tile, rgb(0x5b6ea8));
    c = paint(c, tile + 0.025f, mix(rgb(0x22346a), rgb(0x0b1026), y));
    // Antenna with a red light.
    c = paint(c, roundedBox(x, y, 0.5f, 0.25f, 0.025f, 0.08f, 0.01f), rgb(0x9aa4b5));
    c = paint(c, circle(x, y, 0.5f, 0.16f, 0.055f), rgb(0xff4a3d));
    // Ears, then the head, shaded lighter towards the top.
    c = paint(c, roundedBox(x, y, 0.5f, 0.57f, 0.36f, 0.08f, 0.03f), rgb(0x9aa4b5));
    const float head = roundedBox(x, y, 0.5f, 0.57f, 0.29f, 0.24f, 0.08f);
    c = paint(c, head, rgb(0x8a3f08));
    c = paint(c, head + 0.02f, mix(rgb(0xffb04a), rgb(0xe06d12), (y - 0.33f) / 0.48f));
    // Visor and eyes.
    c = paint(c, roundedBox(x, y, 0.5f, 0.52f, 0.22f, 0.085f, 0.07f), rgb(0x101420));
    for (float ex : {0.395f, 0.605f}) {
        c = paint(c, circle(x, y, ex, 0.52f, 0.06f), rgb(0x4ff0ff, 0.35f));
        c = paint(c, circle(x, y, ex, 0.52f, 0.04f), rgb(0xb8fbff));
    }
    // Mouth grille.
    for (float mx : {0.42f, 0.5f, 0.58f}) {
        c = paint(c, roundedBox(x, y, mx, 0.70f, 0.022f, 0.045f, 0.01f), rgb(0x5a2a06));
    }
    return c;
}

std::vector<unsigned char> draw(int size) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) / size;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) / size;
                    const Rgba s = sample(x, y);
                    // Colours add up weighted by their cover, so edges do not darken.
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            }
            const float n = kSamples * kSamples;
            const float alpha = sum.a / n;
            const float inv = sum.a > 0 ? 1.0f / sum.a : 0.0f;
            unsigned char* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            const float channels[4] = {sum.r * inv, sum.g * inv, sum.b * inv, alpha};
            for (int i = 0; i < 4; ++i) {
                out[i] = static_cast<unsigned char>(
                    std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255));
            }
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make_icon: size %s is not from 8 to 1024\n", argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / dim / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / (std::string(kIconName) + ".png")).string();
        const std::vector<unsigned char> pixels = draw(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
