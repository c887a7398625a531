// Checks the ad overlay's screenshots (1280x720): a full-screen advert with its countdown
// dial and no close button yet, then its red close cross, then a rewarded video whose
// progress bar is part filled. Usage: ad_overlay_check INTERSTITIAL.png CLOSABLE.png VIDEO.png
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
};

bool load(const char* file, Picture& out) {
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file, &out.width, &out.height, &channels, 3), stbi_image_free);
    if (!data || out.width != 1280 || out.height != 720) {
        std::fprintf(stderr, "%s: not a readable 1280x720 PNG\n", file);
        return false;
    }
    out.rgb.assign(data.get(), data.get() + static_cast<size_t>(out.width) * out.height * 3);
    return true;
}

// Pixels in the box (top-left origin) that pass `test`.
int count(const Picture& p, int x0, int y0, int x1, int y1,
          const std::function<bool(const unsigned char*)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += test(p.at(x, y));
    }
    return n;
}

bool red(const unsigned char* c) {
    return c[0] > 180 && c[1] < 100 && c[2] < 100;
}
bool yellow(const unsigned char* c) {
    return c[0] > 200 && c[1] > 170 && c[2] < 140;
}
bool dark(const unsigned char* c) {
    return c[0] < 60 && c[1] < 60 && c[2] < 60;
}

// The advert covers the screen: its background colour holds most of the picture.
bool fullScreen(const char* file, const Picture& p) {
    std::map<unsigned, int> colours;
    for (size_t i = 0; i < p.rgb.size(); i += 3) {
        ++colours[(p.rgb[i] / 8) << 10 | (p.rgb[i + 1] / 8) << 5 | (p.rgb[i + 2] / 8)];
    }
    int most = 0;
    unsigned which = 0;
    for (const auto& [colour, n] : colours) {
        if (n > most) most = n, which = colour;
    }
    const bool bright = ((which >> 10) & 31) + ((which >> 5) & 31) + (which & 31) > 12;
    if (most < p.width * p.height * 45 / 100 || !bright) {
        std::fprintf(stderr, "%s: no full-screen advert (its commonest colour covers %d pixels)\n",
                     file, most);
        return false;
    }
    return true;
}

bool check(bool ok, const char* file, const char* what) {
    if (!ok) std::fprintf(stderr, "%s: %s\n", file, what);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ad_overlay_check INTERSTITIAL.png CLOSABLE.png VIDEO.png\n");
        return 2;
    }
    Picture shots[3];
    for (int i = 0; i < 3; ++i) {
        if (!load(argv[i + 1], shots[i])) return 1;
    }
    // The top-right corner: the countdown dial, later the close cross.
    const int cx0 = 1170, cy0 = 10, cx1 = 1270, cy1 = 110;
    bool ok = true;
    ok &= fullScreen(argv[1], shots[0]);
    ok &= check(count(shots[0], cx0, cy0, cx1, cy1, dark) > 1500, argv[1], "no countdown dial");
    ok &= check(count(shots[0], cx0, cy0, cx1, cy1, red) < 50, argv[1], "closable too early");
    ok &= fullScreen(argv[2], shots[1]);
    ok &= check(count(shots[1], cx0, cy0, cx1, cy1, red) > 300, argv[2], "no close button");
    ok &= fullScreen(argv[3], shots[2]);
    // The progress bar along the bottom, 1000 pixels wide: part filled.
    const int filled = count(shots[2], 140, 672, 1140, 682, yellow) / 10;
    ok &= check(filled > 100 && filled < 900, argv[3], "no part-filled progress bar");
    return ok ? 0 : 1;
}
