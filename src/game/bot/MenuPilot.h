#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class UiEventSystem;
class World;
}  // namespace engine

namespace game {

// Takes the bot through the menus and the outcome dialogs as a player would: it clicks
// buttons the screen shows, at their centre, through the UI's own pointer handling, so a
// button that is covered, hidden or locked cannot be pressed. From the start-up dialog it
// claims a waiting daily reward, then picks a robot, the stored mode (classic on a fresh
// install) and its sub-choice, the highest unlocked level, and plays.
class MenuPilot {
  public:
    // Seconds of unscaled time between two presses, so each screen settles first.
    static constexpr double kPressInterval = 0.35;

    explicit MenuPilot(engine::World& world);
    ~MenuPilot();

    // One look at the screen in the menus; true when it pressed a button.
    bool poll();
    // The outcome dialog: Next after a win where there is one, else Restart.
    bool leaveOutcome();
    // Presses a full-screen advert's close button once it shows; false while it does not.
    bool closeAdvert();

    // The object names of the buttons pressed, in order (for tests and the log).
    const std::vector<std::string>& pressed() const { return pressed_; }

  private:
    // Presses the first shown, operable button named `name` that a click at its centre
    // reaches; false when there is none or it is too soon after the last press.
    bool press(const std::string& name);
    bool pressFirst(const std::vector<std::string>& names);
    bool due() const;
    // The name of the highest level button that can be played, or "" when none can.
    std::string highestLevel() const;

    engine::World& world_;
    std::unique_ptr<engine::UiEventSystem> ui_;
    double lastPress_ = -1e9;
    std::vector<std::string> pressed_;
};

}  // namespace game
