#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class UiDrawList;
class UiRenderer;
class World;

// The developer's overlays in the window:
//   ` (back quote) opens and closes the console: type a command, Return runs it through
//     the same interpreter as --script, Up/Down walk the history, Page Up/Down scroll the
//     output, Escape closes it. While it is open it takes every key press and typed
//     character (key releases still reach the game, so nothing stays held).
//   F1 shows the inspector: the scene tree (Page Up/Down pick an object) and the
//     registered fields of the picked object's components.
//   F3 shows frames per second and frame times (the display setting showFrameRate).
class DevOverlay {
  public:
    static constexpr size_t kMaxLines = 500;

    DevOverlay(World& world, UiRenderer& renderer);

    // True when the overlay used the event and the game should not see it.
    bool handle(const SDL_Event& event);
    // Once a frame with the real time the frame took: carries on waiting console lines.
    void update(double realSeconds);
    void draw(int fbWidth, int fbHeight);
    // What draw() draws, for a framebuffer of that size.
    void build(int fbWidth, int fbHeight, UiDrawList& out);

    bool consoleOpen() const { return consoleOpen_; }
    bool inspectorShown() const { return inspectorShown_; }
    // The frame rate and frame times, shown while the display settings say so (F3 toggles).
    bool statsShown() const;
    const std::string& inputLine() const { return input_; }
    const std::deque<std::string>& lines() const { return lines_; }
    GameObject* selected() const { return selected_.get(); }
    // Frames per second over the recent frames; 0 before the first.
    double framesPerSecond() const;

    // Runs a line as if typed and entered.
    void run(const std::string& line);

  private:
    bool consoleKey(const SDL_KeyboardEvent& key);
    void setConsoleOpen(bool open);
    void addLines(const std::vector<std::string>& lines);
    void moveSelection(int step);

    World& world_;
    UiRenderer& renderer_;
    Console console_;
    bool consoleOpen_ = false;
    bool inspectorShown_ = false;
    bool swallowBackQuote_ = false;
    std::string input_;
    std::deque<std::string> lines_;
    std::vector<std::string> history_;
    size_t historyAt_ = 0;
    int scroll_ = 0;  // lines scrolled back from the newest
    Ref<GameObject> selected_;
    std::deque<double> frameTimes_;
};

}  // namespace engine
