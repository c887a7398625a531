// Draws a small UI with the real GL path into an offscreen framebuffer and reads the
// pixels back. Needs a display: run it under xvfb-run (ctest label "window").
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/console/DevOverlay.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

using namespace engine;

namespace {

// Every pixel coordinate the tests probe is worked out for this size, half of a 1280x720
// reference, so changing it moves them all.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Owns the hidden window, the GL context and the framebuffer of one test. SetUp() leaves that
// framebuffer bound, and pixel() and screenshot() read whatever is bound, so a test must draw and
// read without binding another.
class UiRendererWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip or a failed ASSERT returns from here at once, yet TearDown() still runs, so the
        // handles start out null or zero and are tested there.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        // The context attributes count only if they are set before the window and the context are
        // created.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("ui test", 0, 0, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        // A hidden window's own framebuffer need not hold defined pixels, so drawing goes to a
        // renderbuffer of a known format and size.
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }

    void TearDown() override {
        renderer_.reset();  // its GL objects go while the context is current
        // A non-zero name means SetUp() got as far as a current context, which the delete calls
        // need.
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // GL counts y from the bottom row, so a larger y is higher in the picture, as with the
    // positions given to element().
    std::array<uint8_t, 4> pixel(int x, int y) const {
        std::array<uint8_t, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    // With MM_SCREENSHOT_DIR set, keeps the picture for a person to look at.
    void screenshot(const std::string& name) const {
        const char* dir = std::getenv("MM_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // glReadPixels returns the bottom row first while a PNG starts at the top; without the
        // flip the picture would be upside down.
        stbi_flip_vertically_on_write(1);
        const std::string file = std::string(dir) + "/" + name + ".png";
        // The directory is not created here, so naming one that does not exist fails the test.
        EXPECT_NE(stbi_write_png(file.c_str(), kWidth, kHeight, 4, px.data(), kWidth * 4), 0);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, colour_ = 0;
    // Built with the fixture, before SetUp() has made a context, so constructing it must not need
    // GL.
    std::unique_ptr<UiRenderer> renderer_ = std::make_unique<UiRenderer>();
};

// Position and size are in reference pixels, the position measured from the parent's centre. The
// parent must belong to the same world, and every element shares one name, so hold on to the
// returned reference instead of searching by name.
GameObject& element(World& world, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject& o = world.createObject("e", &parent.transform());
    auto& r = o.addComponent<RectTransform>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

}  // namespace

// A reference position maps to a pixel as the centre (320, 180) plus half the offset; each probe
// below follows from that.
TEST_F(UiRendererWindowTest, DrawsImagesFillsAndTextOverTheScene) {
    World world;
    GameObject& canvas = world.createObject("hud");
    canvas.addComponent<Canvas>();
    // At 640×360 the canvas scale is one half.
    Image& red = element(world, canvas, {-400, 0}, {200, 200}).addComponent<Image>();
    red.color = {1, 0, 0, 1};
    Image& bar = element(world, canvas, {300, 0}, {400, 100}).addComponent<Image>();
    bar.color = {0, 0, 1, 1};
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    // The bar is centred at 320 + 300 / 2 = 470 and 200 pixels wide, so it spans 370 to 570 and
    // its fill ends at 470.
    bar.setFillAmount(0.5f);
    Text& text = element(world, canvas, {0, 250}, {600, 120}).addComponent<Text>();
    text.text = "MECHAMORPH";
    text.fontSize = 80;
    text.alignment = TextAnchor::MiddleCenter;

    // The green stands in for a scene already drawn: it must survive wherever the UI paints
    // nothing. Stored in 8 bits, 0.5 reads back as 128.
    glClearColor(0, 0.5f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->draw(world, kWidth, kHeight);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The red square's centre: 320 - 400 / 2 = 120.
    EXPECT_EQ(pixel(120, 180), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(440, 180), (std::array<uint8_t, 4>{0, 0, 255, 255}));  // filled half
    EXPECT_EQ(pixel(540, 180), (std::array<uint8_t, 4>{0, 128, 0, 255}));  // empty half
    EXPECT_EQ(pixel(320, 10), (std::array<uint8_t, 4>{0, 128, 0, 255}));   // nothing there

    // Placed after the shape checks, so those still run on a machine without the font.
    if (!renderer_->font()) GTEST_SKIP() << renderer_->fontError();
    int lit = 0;
    // Forty rows from y = 285, around the text's centre at 180 + 250 / 2 = 305.
    std::vector<uint8_t> row(static_cast<size_t>(kWidth) * 4 * 40);
    glReadPixels(0, 285, kWidth, 40, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    // Red alone tells letters from background: the clear colour has none, and the red square ends
    // at y = 230, below these rows.
    for (size_t i = 0; i < row.size(); i += 4) lit += row[i] > 200 ? 1 : 0;
    EXPECT_GT(lit, 500);  // white letters across the top
}

// Every kind of element and the developer overlays at once: nothing may fail in GL.
TEST_F(UiRendererWindowTest, DrawsEveryKindOfElementAndTheOverlays) {
    World world;
    GameObject& canvas = world.createObject("hud");
    canvas.addComponent<Canvas>();
    const char* sprites[] = {"coin", "star",  "star_empty", "lock",  "car1",    "dragon",
                             "dino", "robot", "victory",    "heart", "missile", "pause",
                             "play", "next",  "check",      "close", "gift",    "fire",
                             "knob", "ring",  "mystery"};
    // 21 sprites at steps of 60 run from -600 to 600, which keeps the row inside the 1280
    // reference pixels.
    float x = -600;
    for (const char* name : sprites) {
        element(world, canvas, {x, 300}, {56, 56}).addComponent<Image>().sprite = name;
        x += 60;
    }
    GameObject& panel = element(world, canvas, {-300, 0}, {400, 300});
    panel.addComponent<Image>().color = {0.05f, 0.07f, 0.12f, 0.85f};
    panel.getComponent<Image>()->sprite = "panel";
    for (int i = 0; i < 3; ++i) {
        GameObject& b = element(world, panel, {0, 80.0f - 80.0f * i}, {220, 64});
        b.addComponent<Image>().color = {0.15f, 0.45f, 0.85f, 1};
        // The last of the three is switched off, so both button states get drawn.
        b.addComponent<Button>().interactable = i != 2;
        Text& label = element(world, b, {0, 0}, {220, 64}).addComponent<Text>();
        label.text = i == 2 ? "LOCKED" : "PLAY";
        label.alignment = TextAnchor::MiddleCenter;
        label.fontSize = 26;
    }
    for (int m = 0; m < 3; ++m) {
        Image& dial =
            element(world, canvas, {100.0f + 130 * m, 0}, {110, 110}).addComponent<Image>();
        dial.sprite = "knob";
        dial.type = ImageType::Filled;
        // Relies on Radial90 and the two enumerators after it having consecutive values;
        // reordering the enum would change what is drawn here.
        dial.fillMethod = static_cast<FillMethod>(static_cast<int>(FillMethod::Radial90) + m);
        dial.setFillAmount(0.7f);
        dial.color = {1, 0.8f, 0.2f, 1};
    }
    element(world, canvas, {250, -150}, {400, 40}).addComponent<Slider>().setValue(0.4f);
    element(world, canvas, {-500, -250}, {200, 200}).addComponent<OnScreenJoystick>();
    element(world, canvas, {500, -250}, {140, 140}).addComponent<OnScreenButton>().buttonName =
        "FireMissile";
    world.advanceFrames(1);

    glClearColor(0.3f, 0.4f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->draw(world, kWidth, kHeight);
    // Taken before the overlays are drawn, so this picture has the elements alone.
    screenshot("ui_elements");
    // A local of the test body, so it is gone before TearDown() resets the renderer it was given.
    DevOverlay overlay(world, *renderer_);
    overlay.run("echo console line");
    overlay.run("scene");
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The keys go straight to the overlay, not through SDL's queue, which nothing here polls.
    for (SDL_Keycode k : {SDLK_BACKQUOTE, SDLK_F1, SDLK_F3}) {
        e.key.keysym.sym = k;
        overlay.handle(e);
    }
    overlay.update(1.0 / 60.0);
    overlay.draw(kWidth, kHeight);
    // GL keeps an error flag until it is read, so this one check covers both draws.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    screenshot("ui_every_element");
}
