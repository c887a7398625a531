/*
 * Checks font loading, UTF-8 decoding, line wrapping and the placement of text in a box. The first
 * tests need no usable font, since they cover error messages, path choice and decoding. The later
 * ones measure and draw with a real font and skip themselves on a machine without one. They
 * compare measured sizes with each other or allow a tolerance, so they do not depend on exact
 * glyph metrics.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/UiText.h"

using namespace engine;

TEST(UiFontTest, AMissingFontSaysWhatToInstall) {
    std::string error;
    EXPECT_FALSE(UiFont::load("/no/such/font.ttf", &error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
    EXPECT_NE(error.find("MM_UI_FONT"), std::string::npos);
}

// On Linux this path exists and can be read, so the refusal has to come from the content and not
// from a failed open.
TEST(UiFontTest, NotAFontIsRefused) {
    std::string error;
    EXPECT_FALSE(UiFont::load("/proc/self/status", &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

TEST(UiFontTest, TheEnvironmentPicksAnotherFont) {
    ::setenv("MM_UI_FONT", "/tmp/other.ttf", 1);
    // The path is only returned, not opened, so the file need not exist. The variable is read on
    // each call: the second expectation follows another setenv in the same process.
    EXPECT_EQ(uiFontPath(), "/tmp/other.ttf");
    ::setenv("MM_UI_FONT", "", 1);
    EXPECT_EQ(uiFontPath(), kDefaultUiFontPath);
    ::unsetenv("MM_UI_FONT");
}

TEST(UiFontTest, Utf8DecodesAndMalformedBytesReadAsReplacement) {
    EXPECT_EQ(decodeUtf8("a\xc3\xa9\xe2\x82\xac"), U"a\u00e9\u20ac");
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one;
    // unsplit, it would be a single escape too large for a char.
    EXPECT_EQ(decodeUtf8("\xff"
                         "b"),
              U"\ufffd"
              "b");
    // A three-byte sequence cut short gives one replacement character for each stray byte, not one
    // for the whole sequence.
    EXPECT_EQ(decodeUtf8("\xe2\x82"), U"\ufffd\ufffd");
}

TEST(UiFontTest, TextWrapsAtWordsAndKeepsBreaks) {
    const UiFont* font = uitest::font();
    if (!font) GTEST_SKIP() << "no UI font on this machine";
    // The width is measured first, so the wrap limits can sit one unit either side of it whatever
    // the font.
    const float w = lineWidth(*font, U"LEVEL COMPLETE", 20);
    EXPECT_GT(w, 0);
    EXPECT_EQ(wrapText(*font, U"LEVEL COMPLETE", 20, w + 1).size(), 1u);
    EXPECT_EQ(wrapText(*font, U"LEVEL COMPLETE", 20, w - 1),
              (std::vector<std::u32string>{U"LEVEL", U"COMPLETE"}));
    EXPECT_EQ(wrapText(*font, U"a\nb", 20, 0), (std::vector<std::u32string>{U"a", U"b"}));
    // A word wider than the limit stays whole on its own line and overflows, rather than being
    // split or dropped.
    EXPECT_EQ(wrapText(*font, U"Supercalifragilistic", 20, 5).size(), 1u);
}

TEST(UiFontTest, AlignmentPlacesTheTextInItsBox) {
    const UiFont* font = uitest::font();
    if (!font) GTEST_SKIP() << "no UI font on this machine";
    const Rect box{100, 100, 400, 200};
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 left/upper, 1 centre, 2 right/lower
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::LowerCenter, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        UiDrawList list;
        const Rect r = drawText(list, *font, "500", box, 40, c.anchor, Color::white());
        // Asserted first, because front() on an empty batch list would be undefined.
        ASSERT_GT(list.triangleCount(), 0u);
        EXPECT_EQ(list.batches().front().texture, UiTexture::Font);
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        // The expected centre is derived from the drawn size. For the left column it is 100 plus
        // half the text width, for the middle 300, and for the right 500 minus half the width.
        const float expectX[3] = {box.x + r.width / 2, box.x + box.width / 2,
                                  box.x + box.width - r.width / 2};
        // Y grows upwards, so the upper row hangs from 300, the top of the box, and the lower row
        // stands on 100.
        const float expectY[3] = {box.y + box.height - r.height / 2, box.y + box.height / 2,
                                  box.y + r.height / 2};
        // Within the glyphs' padding and side bearings.
        EXPECT_NEAR(cx, expectX[c.column], 12.0f);
        EXPECT_NEAR(cy, expectY[c.row], 16.0f);
    }
    UiDrawList list;
    const Rect small = drawText(list, *font, "500", box, 20, TextAnchor::UpperLeft, Color::white());
    const Rect large = drawText(list, *font, "500", box, 40, TextAnchor::UpperLeft, Color::white());
    // Doubling the font size should nearly double the width; the factor 1.6 leaves room for
    // padding that need not scale.
    EXPECT_GT(large.width, small.width * 1.6f);
    EXPECT_EQ(drawText(list, *font, "", box, 20, TextAnchor::UpperLeft, Color::white()), Rect{});
}
