/*
 * Draws a set of built-in icons in code and packs them into one RGBA pixel buffer when the atlas
 * is constructed. For each Kind the constructor makes an empty cell, lets drawKind layer shapes
 * onto it, converts it to bytes and records a Sprite with its texture coordinates. Shapes are
 * distance functions, negative inside, which Canvas::paint turns into coverage. Lookups by name go
 * through kindFor, which maps words in the name to a Kind, and then index the sprite list, so that
 * list must stay in Kind order.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

namespace engine {
namespace {

// Cells per row of the atlas; the number of rows follows from Kind::Count.
constexpr int kColumns = 8;

// Colour with straight alpha: r, g and b are not multiplied by a.
struct Rgba {
    float r, g, b, a;
};

// One cell under construction: shapes are signed distances in cell units (-1..1 across),
// painted over each other with a pixel of anti-aliasing.
class Canvas {
  public:
    using Shape = std::function<float(float x, float y)>;
    // Keeps a reference, so the vector must outlive the canvas and hold kCell * kCell entries.
    explicit Canvas(std::vector<Rgba>& px) : px_(px) {}

    void paint(const Shape& shape, Rgba colour) {
        const float pixel = 2.0f / SpriteAtlas::kCell;
        for (int j = 0; j < SpriteAtlas::kCell; ++j) {
            for (int i = 0; i < SpriteAtlas::kCell; ++i) {
                // Samples at pixel centres. Row 0 lies near y = -1, so rows run upwards from the
                // bottom of the picture.
                const float x = (static_cast<float>(i) + 0.5f) * pixel - 1.0f;
                const float y = (static_cast<float>(j) + 0.5f) * pixel - 1.0f;
                // Coverage falls from 1 to 0 over one pixel around the outline: half a pixel
                // inside gives 1, exactly on the edge 0.5, half a pixel outside 0.
                const float cover = std::clamp(0.5f - shape(x, y) / pixel, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Rgba& d = px_[static_cast<size_t>(j) * SpriteAtlas::kCell + i];
                const float a = colour.a * cover;
                // Blends the new colour over what is there and divides by the resulting alpha to
                // keep it straight. On a transparent pixel this yields the pure colour, so soft
                // edges pick up no background. White at half coverage over an opaque 0.15 gives
                // 0.5 + 0.15 * 0.5 = 0.575.
                const float out = a + d.a * (1 - a);
                if (out <= 0) continue;
                d.r = (colour.r * a + d.r * d.a * (1 - a)) / out;
                d.g = (colour.g * a + d.g * d.a * (1 - a)) / out;
                d.b = (colour.b * a + d.b * d.a * (1 - a)) / out;
                d.a = out;
            }
        }
    }

  private:
    std::vector<Rgba>& px_;
};

// Taking the absolute value and subtracting w turns this disc into a ring: radius 0.85 with w =
// 0.1 covers 0.75 to 0.95.
float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// hw and hh are half sizes that include the rounded corners, so `round` should not exceed the
// smaller one. The hypot term measures distance outside the shrunken inner box, the min term depth
// inside it. For half sizes of 0.98 and round 0.5, the point (0.98, 0) gives 0.5 + 0 - 0.5 = 0,
// which is on the edge.
float box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
    const float dx = std::abs(x - cx) - hw + round, dy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) -
           round;
}

// A line of half-thickness r with round ends, which come from clamping t to the segment. The two
// end points must differ, or the division is by zero.
float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}

// Signed distance to a closed polygon (negative inside).
float polygon(float x, float y, const std::vector<std::array<float, 2>>& p) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point in the list.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        d = std::min(d, segment(x, y, p[j][0], p[j][1], p[i][0], p[i][1], 0));
        // Counts the edges crossed by a ray towards +x; an odd count means inside. A horizontal
        // edge fails the first test, so the division after it never has a zero divisor.
        if ((p[i][1] > y) != (p[j][1] > y) &&
            x < (p[j][0] - p[i][0]) * (y - p[i][1]) / (p[j][1] - p[i][1]) + p[i][0]) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius, starting with an
// outer one at the top. The whole star is lowered by 0.05, so an outer radius of 0.95 puts the tip
// at y = 0.9.
std::vector<std::array<float, 2>> starPoints(float outer, float inner) {
    std::vector<std::array<float, 2>> p;
    for (int k = 0; k < 10; ++k) {
        const float a =
            std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 5;
        const float r = k % 2 == 0 ? outer : inner;
        p.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
    }
    return p;
}

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kGold{1.0f, 0.78f, 0.15f, 1};
constexpr Rgba kGoldDark{0.8f, 0.55f, 0.05f, 1};
constexpr Rgba kGrey{0.6f, 0.62f, 0.66f, 1};
constexpr Rgba kDark{0.15f, 0.16f, 0.2f, 1};

// Paints the layers of one icon, later ones covering earlier ones, so the order of the calls is
// part of the picture. Combining distances inside a shape uses min for a union and max for an
// intersection. Lambdas may capture local point lists by reference because paint finishes with the
// shape before it returns.
void drawKind(SpriteAtlas::Kind kind, Canvas& c) {
    using K = SpriteAtlas::Kind;
    switch (kind) {
        case K::Solid:
            // A constant distance well inside gives full coverage in the whole cell, with no soft
            // edge.
            c.paint([](float, float) { return -1.0f; }, kWhite);
            break;
        case K::Panel:
            c.paint([](float x, float y) { return box(x, y, 0, 0, 0.98f, 0.98f, 0.5f); }, kWhite);
            break;
        case K::Circle:
            c.paint([](float x, float y) { return circle(x, y, 0, 0, 0.95f); }, kWhite);
            break;
        case K::Ring:
            c.paint([](float x, float y) { return std::abs(circle(x, y, 0, 0, 0.85f)) - 0.1f; },
                    kWhite);
            break;
        case K::Coin:
            c.paint([](float x, float y) { return circle(x, y, 0, 0, 0.9f); }, kGoldDark);
            // The smaller disc leaves a darker rim between radius 0.72 and 0.9.
            c.paint([](float x, float y) { return circle(x, y, 0, 0, 0.72f); }, kGold);
            c.paint([](float x, float y) { return std::abs(circle(x, y, 0, 0, 0.5f)) - 0.05f; },
                    kGoldDark);
            break;
        case K::Star: {
            const auto p = starPoints(0.95f, 0.4f);
            c.paint([&](float x, float y) { return polygon(x, y, p); }, kGold);
            break;
        }
        case K::StarEmpty: {
            const auto p = starPoints(0.9f, 0.38f);
            // The absolute distance keeps just a band of 0.06 on each side of the outline, leaving
            // the middle transparent.
            c.paint([&](float x, float y) { return std::abs(polygon(x, y, p)) - 0.06f; }, kGrey);
            break;
        }
        case K::Lock:
            // The shackle is a full ring painted first; the body, whose top edge is at y = 0.15,
            // then hides its lower part.
            c.paint([](float x, float y) { return std::abs(circle(x, y, 0, 0.25f, 0.38f)) - 0.1f; },
                    kGrey);
            c.paint([](float x, float y) { return box(x, y, 0, -0.35f, 0.65f, 0.5f, 0.1f); },
                    kGold);
            c.paint([](float x, float y) { return circle(x, y, 0, -0.3f, 0.12f); }, kDark);
            break;
        case K::Car:
            c.paint([](float x, float y) { return box(x, y, 0, -0.1f, 0.9f, 0.25f, 0.12f); },
                    {0.85f, 0.2f, 0.15f, 1});
            c.paint([](float x, float y) { return box(x, y, -0.05f, 0.25f, 0.45f, 0.2f, 0.12f); },
                    {0.55f, 0.8f, 0.95f, 1});
            c.paint([](float x, float y) { return circle(x, y, -0.5f, -0.38f, 0.2f); }, kDark);
            c.paint([](float x, float y) { return circle(x, y, 0.5f, -0.38f, 0.2f); }, kDark);
            break;
        case K::Flyer: {
            const std::vector<std::array<float, 2>> wings = {
                {-0.95f, 0.3f}, {-0.1f, -0.1f}, {0, -0.7f}, {0.1f, -0.1f},
                {0.95f, 0.3f},  {0.1f, 0.15f},  {0, 0.6f},  {-0.1f, 0.15f}};
            c.paint([&](float x, float y) { return polygon(x, y, wings); }, {0.2f, 0.7f, 0.35f, 1});
            c.paint([](float x, float y) { return circle(x, y, 0, 0.45f, 0.14f); },
                    {0.95f, 0.5f, 0.1f, 1});
            break;
        }
        case K::Beast:
            c.paint([](float x, float y) { return circle(x, y, 0, -0.3f, 0.42f); },
                    {0.55f, 0.35f, 0.2f, 1});
            for (float cx : {-0.6f, -0.2f, 0.2f, 0.6f}) {
                // The two inner toes sit higher than the outer ones: 0.5 against 0.25.
                const float cy = std::abs(cx) > 0.4f ? 0.25f : 0.5f;
                c.paint([=](float x, float y) { return circle(x, y, cx, cy, 0.17f); },
                        {0.55f, 0.35f, 0.2f, 1});
            }
            break;
        case K::Robot:
            c.paint([](float x, float y) { return segment(x, y, 0, 0.6f, 0, 0.85f, 0.05f); },
                    kGrey);
            c.paint([](float x, float y) { return box(x, y, 0, 0, 0.7f, 0.6f, 0.15f); },
                    {0.35f, 0.5f, 0.75f, 1});
            c.paint([](float x, float y) { return circle(x, y, -0.3f, 0.15f, 0.14f); },
                    {0.4f, 0.95f, 1, 1});
            c.paint([](float x, float y) { return circle(x, y, 0.3f, 0.15f, 0.14f); },
                    {0.4f, 0.95f, 1, 1});
            c.paint([](float x, float y) { return box(x, y, 0, -0.3f, 0.35f, 0.07f); }, kDark);
            break;
        case K::Trophy:
            // The handles are full rings and come first, so the cup covers their inner halves.
            c.paint(
                [](float x, float y) { return std::abs(circle(x, y, -0.5f, 0.4f, 0.25f)) - 0.07f; },
                kGoldDark);
            c.paint(
                [](float x, float y) { return std::abs(circle(x, y, 0.5f, 0.4f, 0.25f)) - 0.07f; },
                kGoldDark);
            // The max cuts the disc off above y = 0.75, which gives the cup a flat rim; uncut it
            // would reach 1.1.
            c.paint(
                [](float x, float y) { return std::max(circle(x, y, 0, 0.55f, 0.55f), y - 0.75f); },
                kGold);
            c.paint([](float x, float y) { return box(x, y, 0, -0.25f, 0.1f, 0.3f); }, kGold);
            c.paint([](float x, float y) { return box(x, y, 0, -0.7f, 0.45f, 0.12f, 0.05f); },
                    kGoldDark);
            break;
        case K::Heart:
            c.paint(
                [](float x, float y) {
                    const std::vector<std::array<float, 2>> tip = {
                        {-0.85f, 0.25f}, {0, -0.85f}, {0.85f, 0.25f}};
                    // Two round lobes and a triangle pointing down, joined into one shape so that
                    // a single paint call colours them.
                    return std::min({circle(x, y, -0.42f, 0.3f, 0.45f),
                                     circle(x, y, 0.42f, 0.3f, 0.45f), polygon(x, y, tip)});
                },
                {0.9f, 0.15f, 0.2f, 1});
            break;
        case K::Missile:
            // The body runs along the diagonal, with the red nose at the upper right and the
            // orange exhaust at the lower left.
            c.paint([](float x, float y) { return segment(x, y, -0.6f, -0.6f, 0.5f, 0.5f, 0.16f); },
                    kGrey);
            c.paint([](float x, float y) { return circle(x, y, 0.6f, 0.6f, 0.16f); },
                    {0.9f, 0.2f, 0.15f, 1});
            c.paint([](float x, float y) { return circle(x, y, -0.72f, -0.72f, 0.15f); },
                    {1, 0.6f, 0.1f, 1});
            break;
        case K::Pause:
            c.paint([](float x, float y) { return box(x, y, -0.35f, 0, 0.17f, 0.7f, 0.05f); },
                    kWhite);
            c.paint([](float x, float y) { return box(x, y, 0.35f, 0, 0.17f, 0.7f, 0.05f); },
                    kWhite);
            break;
        case K::Play: {
            const std::vector<std::array<float, 2>> p = {
                {-0.5f, -0.75f}, {0.75f, 0}, {-0.5f, 0.75f}};
            c.paint([&](float x, float y) { return polygon(x, y, p); }, kWhite);
            break;
        }
        case K::Arrow: {
            const std::vector<std::array<float, 2>> p = {
                {-0.8f, -0.2f}, {0.1f, -0.2f}, {0.1f, -0.6f}, {0.85f, 0},
                {0.1f, 0.6f},   {0.1f, 0.2f},  {-0.8f, 0.2f}};
            c.paint([&](float x, float y) { return polygon(x, y, p); }, kWhite);
            break;
        }
        case K::Check:
            c.paint(
                [](float x, float y) {
                    // Both strokes share the point (-0.2, -0.5). Joining them in one distance
                    // avoids blending the soft edges twice where they meet.
                    return std::min(segment(x, y, -0.7f, 0, -0.2f, -0.5f, 0.12f),
                                    segment(x, y, -0.2f, -0.5f, 0.7f, 0.55f, 0.12f));
                },
                {0.2f, 0.85f, 0.3f, 1});
            break;
        case K::Cross:
            c.paint(
                [](float x, float y) {
                    return std::min(segment(x, y, -0.6f, -0.6f, 0.6f, 0.6f, 0.13f),
                                    segment(x, y, -0.6f, 0.6f, 0.6f, -0.6f, 0.13f));
                },
                {0.9f, 0.2f, 0.2f, 1});
            break;
        case K::Gift:
            c.paint([](float x, float y) { return box(x, y, 0, -0.25f, 0.75f, 0.55f, 0.05f); },
                    {0.85f, 0.25f, 0.5f, 1});
            c.paint([](float x, float y) { return box(x, y, 0, 0.4f, 0.85f, 0.15f, 0.05f); },
                    {0.95f, 0.35f, 0.6f, 1});
            c.paint([](float x, float y) { return box(x, y, 0, -0.1f, 0.12f, 0.7f); }, kGold);
            break;
        case K::Crosshair:
            c.paint(
                [](float x, float y) {
                    // The bars reach 0.9, past the ring's outer edge at 0.67, so their ends stick
                    // out on all four sides.
                    return std::min({std::abs(circle(x, y, 0, 0, 0.6f)) - 0.07f,
                                     box(x, y, 0, 0, 0.9f, 0.05f), box(x, y, 0, 0, 0.05f, 0.9f)});
                },
                kWhite);
            break;
        // Count is the number of kinds, not a picture, so it paints nothing.
        case K::Count:
            break;
    }
}

// Matches substrings and respects case, so the caller lowers the name first and the words must be
// given in lower case.
bool mentions(const std::string& name, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (name.find(w) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
    const int count = static_cast<int>(Kind::Count);
    // Rounds up, so a partly filled last row still gets its space: 9 kinds would need (9 + 7) / 8
    // = 2 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    width_ = kColumns * kCell;
    height_ = rows * kCell;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    for (int k = 0; k < count; ++k) {
        // Starts as white with zero alpha, and pixels that no shape touches keep that.
        std::vector<Rgba> cell(static_cast<size_t>(kCell) * kCell, Rgba{1, 1, 1, 0});
        Canvas canvas(cell);
        drawKind(static_cast<Kind>(k), canvas);
        // Kinds fill the atlas row by row: k = 10 goes to column 2 of row 1.
        const int cx = (k % kColumns) * kCell, cy = (k / kColumns) * kCell;
        for (int j = 0; j < kCell; ++j) {
            for (int i = 0; i < kCell; ++i) {
                const Rgba& p = cell[static_cast<size_t>(j) * kCell + i];
                // Four bytes per pixel in R, G, B, A order, with rows of the whole atlas rather
                // than of the cell.
                uint8_t* d = &pixels_[(static_cast<size_t>(cy + j) * width_ + cx + i) * 4];
                // Clamped before scaling so the result fits a byte, and rounded rather than cut:
                // 0.5 becomes 128.
                d[0] = static_cast<uint8_t>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
                d[1] = static_cast<uint8_t>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
                d[2] = static_cast<uint8_t>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
                d[3] = static_cast<uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
            }
        }
        // Half a texel in from the cell's edges, so linear filtering never reads a neighbour.
        const float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
        Sprite s;
        s.kind = static_cast<Kind>(k);
        // Runs from the centre of the first texel to the centre of the last, hence a size of kCell
        // - 1.
        s.uv = {(static_cast<float>(cx) + 0.5f) / fw, (static_cast<float>(cy) + 0.5f) / fh,
                (kCell - 1.0f) / fw, (kCell - 1.0f) / fh};
        if (s.kind == Kind::Solid) {
            // A single point in the middle of the cell with no extent, so all of a solid quad
            // samples the same white spot.
            s.uv = {(cx + kCell * 0.5f) / fw, (cy + kCell * 0.5f) / fh, 0, 0};
        }
        // Panel is the one kind given a border here; the others keep the Sprite default.
        if (s.kind == Kind::Panel) s.border = 0.3f;
        // Appended in the order of k, which is what lets sprite(Kind) use the kind as an index.
        sprites_.push_back(s);
    }
}

// Guesses a picture from words anywhere in the name. The tests run from top to bottom and the
// first match wins, so their order is a priority: "GoldLock" contains both "gold" and "lock" and
// becomes a Coin. Before adding a word, check whether it also occurs inside longer names that a
// later test is meant to catch.
SpriteAtlas::Kind SpriteAtlas::kindFor(std::string_view spriteName) {
    // An empty name means a plain fill, not an unknown picture.
    if (spriteName.empty()) return Kind::Solid;
    std::string n(spriteName);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (mentions(n, {"star"})) {
        // A second look at the name separates the two stars: "Star_Off" gives StarEmpty,
        // "Star_Big" gives Star.
        return mentions(n, {"empty", "off", "grey", "gray", "blank"}) ? Kind::StarEmpty
                                                                      : Kind::Star;
    }
    if (mentions(n, {"coin", "gold", "cash", "money"})) return Kind::Coin;
    if (mentions(n, {"lock"})) return Kind::Lock;
    if (mentions(n, {"victory", "trophy", "winner"})) return Kind::Trophy;
    if (mentions(n, {"gift", "reward", "prize", "daily"})) return Kind::Gift;
    if (mentions(n, {"robot"})) return Kind::Robot;
    if (mentions(n, {"dragon", "fly", "heli", "jet", "wing"})) return Kind::Flyer;
    if (mentions(n, {"dino", "elephant", "bull", "beast", "animal", "tiger", "paw"})) {
        return Kind::Beast;
    }
    if (mentions(n, {"car", "vehicle", "tank", "truck"})) return Kind::Car;
    if (mentions(n, {"heart", "health", "life"})) return Kind::Heart;
    if (mentions(n, {"missile", "rocket"})) return Kind::Missile;
    if (mentions(n, {"pause"})) return Kind::Pause;
    if (mentions(n, {"play", "start", "resume"})) return Kind::Play;
    if (mentions(n, {"arrow", "next"})) return Kind::Arrow;
    if (mentions(n, {"check", "tick", "claimed", "done"})) return Kind::Check;
    if (mentions(n, {"cross", "close", "cancel"})) return Kind::Cross;
    if (mentions(n, {"crosshair", "gun", "fire", "shoot", "attack"})) return Kind::Crosshair;
    if (mentions(n, {"ring"})) return Kind::Ring;
    if (mentions(n, {"circle", "knob", "stick"})) return Kind::Circle;
    // A name that matches nothing still gets a drawable sprite, the rounded panel.
    return Kind::Panel;
}

// The index is not checked, so the kind must be a real one; Kind::Count has no entry.
const SpriteAtlas::Sprite& SpriteAtlas::sprite(Kind kind) const {
    return sprites_[static_cast<size_t>(kind)];
}

// Does not fail on an unknown name, because kindFor falls back to Panel.
const SpriteAtlas::Sprite& SpriteAtlas::sprite(std::string_view spriteName) const {
    return sprite(kindFor(spriteName));
}

}  // namespace engine
