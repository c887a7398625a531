/*
 * Checks the two halves of the sprite atlas: how a picture's name selects a kind, and whether the
 * pixels of a kind's cell have the expected outline. Shapes are sampled through their alpha at a
 * few points.
 */
#include <gtest/gtest.h>

#include "platform/ui/SpriteAtlas.h"

using namespace engine;

TEST(SpriteAtlasTest, NamesPickTheirPictures) {
    using K = SpriteAtlas::Kind;
    struct Case {
        const char* name;
        K kind;
    };
    // Part of a name is enough, in either case of letters. Where several words fit, the more
    // telling one wins: rateUsGoldStar gives the star and not the coin, and star_empty is not
    // taken for a full star.
    const Case cases[] = {
        {"", K::Solid},
        {"victory", K::Trophy},
        {"car1", K::Car},
        {"car3", K::Car},
        {"dragon", K::Flyer},
        {"minidragon2", K::Flyer},
        {"dino", K::Beast},
        {"Elephant", K::Beast},
        {"bull", K::Beast},
        {"coin", K::Coin},
        {"totalGolds", K::Coin},
        {"rateUsGoldStar", K::Star},
        {"star_empty", K::StarEmpty},
        {"lock", K::Lock},
        {"LevelLocked", K::Lock},
        {"robot", K::Robot},
        {"heart", K::Heart},
        {"pause", K::Pause},
        {"background", K::Panel},
        {"advanced", K::Panel},
        {"no such picture", K::Panel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteAtlas::kindFor(c.name), c.kind) << c.name;
    }
}

TEST(SpriteAtlasTest, CellsHoldTheirShapes) {
    SpriteAtlas atlas;
    ASSERT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width() * atlas.height() * 4));
    // Takes a point as fractions of a cell and returns its alpha, the last of four bytes per
    // pixel. Fractions must stay below 1, or the sample falls into the neighbouring cell.
    auto alphaAt = [&](const Rect& uv, float u, float v) {
        const int x = static_cast<int>((uv.x + uv.width * u) * static_cast<float>(atlas.width()));
        const int y = static_cast<int>((uv.y + uv.height * v) * static_cast<float>(atlas.height()));
        return atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3];
    };
    const Rect solid = atlas.sprite(SpriteAtlas::Kind::Solid).uv;
    EXPECT_EQ(alphaAt(solid, 0, 0), 255);
    const Rect panel = atlas.sprite("anything").uv;
    EXPECT_EQ(alphaAt(panel, 0.5f, 0.5f), 255);
    EXPECT_EQ(alphaAt(panel, 0.0f, 0.0f), 0);  // a rounded corner
    EXPECT_GT(atlas.sprite("anything").border, 0.0f);
    const Rect star = atlas.sprite("star").uv;
    EXPECT_EQ(alphaAt(star, 0.5f, 0.5f), 255);
    EXPECT_EQ(alphaAt(star, 0.05f, 0.95f), 0);
    const Rect coin = atlas.sprite("coin").uv;
    EXPECT_EQ(alphaAt(coin, 0.5f, 0.5f), 255);
    EXPECT_EQ(alphaAt(coin, 0.02f, 0.02f), 0);
}
