/*
 * Turns SDL events into overlay state, and that state into quads and text. handle() changes the
 * flags, the input line and the selection; update() runs once a frame to carry the console on and
 * record the frame time; draw() has build() fill a draw list from the current state and submits
 * it. The console, when open, gets keys before the inspector does. In build() the y axis points up
 * from the bottom edge.
 */
#include "platform/console/DevOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/console/Inspector.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiText.h"

namespace engine {
namespace {

constexpr size_t kFrameWindow = 120;
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.78f};
constexpr Color kTextColour{0.92f, 0.95f, 1.0f, 1.0f};
constexpr Color kDimColour{0.55f, 0.58f, 0.62f, 1.0f};
constexpr Color kPickColour{1.0f, 0.85f, 0.2f, 1.0f};

// UTF-8 continuation bytes look like 10xxxxxx, so bytes go until one that does not has been
// removed. For C3 A9, A9 & C0 is 80 and the loop goes on; C3 & C0 is C0 and it stops.
void popUtf8(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xc0) != 0x80) break;  // stop after the first byte of a character
    }
}

}  // namespace

DevOverlay::DevOverlay(World& world, UiRenderer& renderer)
    : world_(world), renderer_(renderer), console_(world) {}

void DevOverlay::setConsoleOpen(bool open) {
    consoleOpen_ = open;
    scroll_ = 0;
}

bool DevOverlay::statsShown() const {
    return DisplaySettings::of(world_).mode().showFrameRate;
}

bool DevOverlay::handle(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        if (!consoleOpen_) return false;
        std::string text = event.text.text;
        if (swallowBackQuote_) {
            // The character of the key that opened the console.
            swallowBackQuote_ = false;
            if (!text.empty() && text[0] == '`') text.erase(0, 1);
        }
        input_ += text;
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode sym = event.key.keysym.sym;
    // A held toggle key repeats; only its first press counts.
    const bool toggle = sym == SDLK_BACKQUOTE || sym == SDLK_F1 || sym == SDLK_F3;
    if (toggle && event.key.repeat) return true;
    if (sym == SDLK_BACKQUOTE) {
        setConsoleOpen(!consoleOpen_);
        // Set only on opening: the text event that follows this key press carries the same
        // character and would otherwise start the input line.
        swallowBackQuote_ = consoleOpen_;
        return true;
    }
    if (sym == SDLK_F1) {
        inspectorShown_ = !inspectorShown_;
        return true;
    }
    if (sym == SDLK_F3) {
        // The frame rate is a display setting, so the choice is kept with the others.
        DisplaySettings& display = DisplaySettings::of(world_);
        DisplayMode mode = display.mode();
        mode.showFrameRate = !mode.showFrameRate;
        display.set(mode);
        return true;
    }
    // The open console takes every remaining key, so Page Up and Page Down scroll its output even
    // while the inspector is shown.
    if (consoleOpen_) return consoleKey(event.key);
    if (inspectorShown_ && (sym == SDLK_PAGEUP || sym == SDLK_PAGEDOWN)) {
        moveSelection(sym == SDLK_PAGEUP ? -1 : 1);
        return true;
    }
    return false;
}

bool DevOverlay::consoleKey(const SDL_KeyboardEvent& key) {
    // Another key press means the opening character is no longer due, so a back quote arriving as
    // text after this is kept.
    swallowBackQuote_ = false;
    switch (key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            // Copied because input_ is cleared before the line runs.
            const std::string line = input_;
            input_.clear();
            run(line);
            break;
        }
        case SDLK_BACKSPACE:
            popUtf8(input_);
            break;
        case SDLK_ESCAPE:
            setConsoleOpen(false);
            break;
        case SDLK_UP:
            // historyAt_ equals history_.size() when no entry is picked. With three entries Up
            // goes from 3 to 2, the newest, and stops at 0; Down past the newest gives an empty
            // line.
            if (historyAt_ > 0) input_ = history_[--historyAt_];
            break;
        case SDLK_DOWN:
            if (historyAt_ < history_.size()) ++historyAt_;
            input_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
            break;
        case SDLK_PAGEUP:
            scroll_ = std::min<int>(scroll_ + 10, static_cast<int>(lines_.size()));
            break;
        case SDLK_PAGEDOWN:
            scroll_ = std::max(scroll_ - 10, 0);
            break;
        default:
            break;
    }
    return true;
}

void DevOverlay::run(const std::string& line) {
    addLines({"> " + line});
    // Empty lines and immediate repeats still run but are not added to the history.
    if (!line.empty() && (history_.empty() || history_.back() != line)) history_.push_back(line);
    historyAt_ = history_.size();
    scroll_ = 0;
    addLines(console_.execute(line));
}

void DevOverlay::addLines(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) lines_.push_back(l);
    while (lines_.size() > kMaxLines) lines_.pop_front();
}

// Polling comes first so that what a waiting line prints now is shown in this frame. Times of zero
// or less are not recorded, which keeps the sum in framesPerSecond() positive once there is a
// sample.
void DevOverlay::update(double realSeconds) {
    console_.poll();
    addLines(console_.takeOutput());
    if (realSeconds > 0) {
        frameTimes_.push_back(realSeconds);
        while (frameTimes_.size() > kFrameWindow) frameTimes_.pop_front();
    }
}

double DevOverlay::framesPerSecond() const {
    double total = 0;
    for (double t : frameTimes_) total += t;
    // Frames divided by their total time, not a mean of single rates: 120 frames of 0.02 s give
    // 120 / 2.4 = 50.
    return total > 0 ? static_cast<double>(frameTimes_.size()) / total : 0.0;
}

void DevOverlay::moveSelection(int step) {
    // The tree is read afresh on each step, since objects may have come or gone since the last
    // one.
    const std::vector<InspectorRow> rows = inspectorTree(world_);
    if (rows.empty()) return;
    int at = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].object.get() == selected_.get()) at = static_cast<int>(i);
    }
    // With nothing picked, or a pick no longer in the tree, either direction starts at the first
    // row. Otherwise the step stops at the ends and does not wrap.
    const int next = at < 0 ? 0 : std::clamp(at + step, 0, static_cast<int>(rows.size()) - 1);
    selected_ = rows[static_cast<size_t>(next)].object;
}

void DevOverlay::build(int fbWidth, int fbHeight, UiDrawList& out) {
    const UiFont* font = renderer_.font();
    const Rect& solid = renderer_.atlas().sprite(SpriteAtlas::Kind::Solid).uv;
    const float w = static_cast<float>(fbWidth), h = static_cast<float>(fbHeight);
    const float s = std::max(h / 720.0f, 0.5f);
    const float size = 16.0f * s;
    const float line = size * 1.25f;
    // `top` is the upper edge of the line, so the box starts one line lower. Without a font the
    // text is left out and the backdrops are still drawn.
    auto text = [&](const std::string& t, float x, float top, Color c) {
        if (font) {
            drawText(out, *font, t, {x, top - line, w - x, line}, size, TextAnchor::MiddleLeft, c,
                     false);
        }
    };

    if (statsShown()) {
        const double fps = framesPerSecond();
        double worst = 0, total = 0;
        for (double t : frameTimes_) {
            worst = std::max(worst, t);
            total += t;
        }
        const double mean =
            frameTimes_.empty() ? 0 : total / static_cast<double>(frameTimes_.size());
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "FPS %.1f   frame %.2f ms   worst %.2f ms", fps,
                      mean * 1000.0, worst * 1000.0);
        // In the bottom left corner, under the stick: clear of the HUD's bars and buttons.
        out.addQuad({0, 0, 380 * s, line + 8 * s}, solid, kBackdrop, UiTexture::Sprites);
        text(buffer, 6 * s, line + 4 * s, kTextColour);
    }

    if (inspectorShown_) {
        const float x0 = w * 0.55f;
        const float top = h - (statsShown() ? line + 12 * s : 0.0f);
        out.addQuad({x0, 0, w - x0, top}, solid, kBackdrop, UiTexture::Sprites);
        const std::vector<InspectorRow> rows = inspectorTree(world_);
        // The tree gets up to 45% of the panel and at least one row, leaving the rest for the
        // details. With a top of 720 and lines of 20 that is 16 rows.
        const int visible = std::max(1, static_cast<int>(top * 0.45f / line));
        int at = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].object.get() == selected_.get()) at = static_cast<int>(i);
        }
        // Centres the picked row where it can. With 50 rows and 16 visible, row 30 starts the list
        // at 22, while row 45 would start it at 37 and is held to 34. The inner max keeps the
        // upper bound from going below 0 when the rows all fit, as clamp requires.
        const int first =
            std::clamp(at - visible / 2, 0, std::max(0, static_cast<int>(rows.size()) - visible));
        float y = top - 4 * s;
        text("Scene (Page Up/Down)", x0 + 6 * s, y, kDimColour);
        y -= line;
        for (int i = first; i < std::min<int>(first + visible, static_cast<int>(rows.size()));
             ++i) {
            const InspectorRow& r = rows[static_cast<size_t>(i)];
            const bool picked = r.object.get() == selected_.get();
            text((picked ? "> " : "  ") + r.label, x0 + 6 * s, y,
                 picked ? kPickColour : (r.active ? kTextColour : kDimColour));
            y -= line;
        }
        y -= line * 0.5f;
        if (GameObject* o = selected_.get()) {
            for (const std::string& d : inspectorDetails(*o)) {
                // Stops once the next line would reach below the bottom edge.
                if (y < line) break;
                // Headings from inspectorDetails() have no indent and its other lines start with
                // two spaces, which is how the two are told apart here.
                text(d, x0 + 6 * s, y, d.starts_with("  ") ? kTextColour : kPickColour);
                y -= line;
            }
        }
    }

    if (consoleOpen_) {
        const float panelH = h * 0.45f;
        out.addQuad({0, h - panelH, w, panelH}, solid, kBackdrop, UiTexture::Sprites);
        float y = h - panelH + line + 6 * s;
        text("> " + input_ + "_", 6 * s, y, kPickColour);
        y += line * 0.25f;
        // One past the newest line to show. With 100 lines and a scroll of 10, drawing starts at
        // index 89 and climbs towards older lines until the panel is full.
        const int shown = static_cast<int>(lines_.size()) - scroll_;
        for (int i = shown - 1; i >= 0 && y + line < h; --i) {
            y += line;
            text(lines_[static_cast<size_t>(i)], 6 * s, y, kTextColour);
        }
    }
}

void DevOverlay::draw(int fbWidth, int fbHeight) {
    if (!consoleOpen_ && !inspectorShown_ && !statsShown()) return;
    UiDrawList list;
    build(fbWidth, fbHeight, list);
    renderer_.submit(list, fbWidth, fbHeight);
}

}  // namespace engine
