#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/KeyBindings.h"
#include "platform/render/DisplaySettings.h"

namespace engine {
class PrefStore;
}

namespace game {

// The player's settings, for the settings screen and the console (`Settings.masterVolume`):
// the master, music and effects volumes, the display (fullscreen, window size, vsync, the
// frame rate), the key and gamepad bindings, and starting the game over. Each change takes
// effect at once and is kept: the volumes and the display under keys of their own in the
// preference store, the bindings in the player's keymap.json. Read when the game starts.
//
// One lives on a persistent object for the whole run (install()).
class Settings : public engine::Component {
    MM_COMPONENT(Settings, engine::Component)

  public:
    static void describe(engine::TypeBuilder<Settings>& t);

    // The run's settings object, made (and read from the store) on first call.
    static Settings& install(engine::World& world);
    // The display as stored; a damaged size is mended to one a window can take.
    static engine::DisplayMode storedDisplay(const engine::PrefStore& prefs);

    float masterVolume() const;
    float musicVolume() const;
    float effectsVolume() const;
    // Each kept within 0..1.
    void setMasterVolume(float volume);
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

    const engine::DisplayMode& display() const;
    void setFullscreen(bool on);
    // Kept within the sizes a window can take; a fullscreen window takes it when it leaves
    // fullscreen.
    void SetWindowSize(int width, int height);
    void setVsync(bool on);
    void setShowFrameRate(bool on);

    // The bindings as the screen lists them (refreshed after every change).
    std::vector<engine::KeyBindings::Row> bindings;
    // Waits for the next key for `binding`'s key `slot` (see KeyBindings); a mistake is
    // logged and shown in bindingMessage.
    void BindNextKey(std::string binding, int slot);
    void BindNextPad(std::string binding);
    void CancelBinding();
    void ResetBindings();
    // What waits for a press, and the outcome of the last one.
    std::string bindingPending() const;
    std::string bindingMessage() const;

    // The player's progress, as at a fresh install (the screen asks first).
    void ResetProgress();

    void awake() override;

  private:
    void applyStored();
    void storeDisplay(const engine::DisplayMode& mode);
    void setVolumes(float master, float music, float effects);
    void setDisplay(engine::DisplayMode mode);

    std::string bindingError_;
};

}  // namespace game
