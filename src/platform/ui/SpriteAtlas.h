#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"

namespace engine {

// The pictures UI images name, drawn procedurally at start into one RGBA atlas (there are
// no image files). A name is matched by what it mentions ("coin", "star", "lock", a form
// such as "car2" or "dino", "victory", ...); a name that matches nothing draws as a plain
// rounded panel, and an empty name as a flat rectangle.
class SpriteAtlas {
  public:
    enum class Kind {
        Solid,
        Panel,
        Circle,
        Ring,
        Coin,
        Star,
        StarEmpty,
        Lock,
        Car,
        Flyer,
        Beast,
        Robot,
        Trophy,
        Heart,
        Missile,
        Pause,
        Play,
        Arrow,
        Check,
        Cross,
        Gift,
        Crosshair,
        Count
    };

    struct Sprite {
        Kind kind = Kind::Solid;
        Rect uv;              // the cell in the atlas, 0..1, origin bottom-left
        float border = 0.0f;  // fraction of the cell kept unstretched at each edge (panels)
        bool picture() const { return kind != Kind::Solid && kind != Kind::Panel; }
    };

    static constexpr int kCell = 64;

    SpriteAtlas();

    static Kind kindFor(std::string_view spriteName);
    const Sprite& sprite(std::string_view spriteName) const;
    const Sprite& sprite(Kind kind) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA rows from the bottom up, as GL takes them.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Sprite> sprites_;
};

}  // namespace engine
