/*
 * Carries the player's choices between the preference store and the engine's audio, display and
 * key binding systems. On awake the stored values are applied first, then listeners are
 * registered. After that the engine systems hold the current values and the getters read from
 * them. Volume changes are stored by the setter itself, while display changes are stored by the
 * listener, whoever made them. Binding calls go to KeyBindings, with only the last error text kept
 * here.
 */
#include "game/settings/Settings.h"

#include <cmath>

#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

// A volume as stored; a damaged value is the full volume rather than silence.
float storedVolume(const engine::PrefStore& prefs, const char* key) {
    // A key never stored reads as 1, the full volume.
    const float v = prefs.getFloat(key, 1.0f);
    // The finite test has to come first: clamp hands a NaN back unchanged, since its comparisons
    // are all false. A stored 1.7 becomes 1, and -0.2 becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void Settings::describe(engine::TypeBuilder<Settings>& t) {
    // The writable properties go through the ordinary setters, so a value set by name is applied
    // and stored like one from the screen. Width and height share one setter, so each passes the
    // other's current value along.
    t.property<float>(
         "masterVolume", [](const Settings& s) { return s.masterVolume(); },
         [](Settings& s, float v) { s.setMasterVolume(v); })
        .property<float>(
            "musicVolume", [](const Settings& s) { return s.musicVolume(); },
            [](Settings& s, float v) { s.setMusicVolume(v); })
        .property<float>(
            "effectsVolume", [](const Settings& s) { return s.effectsVolume(); },
            [](Settings& s, float v) { s.setEffectsVolume(v); })
        .property<bool>(
            "fullscreen", [](const Settings& s) { return s.display().fullscreen; },
            [](Settings& s, bool v) { s.setFullscreen(v); })
        .property<int>(
            "windowWidth", [](const Settings& s) { return s.display().width; },
            [](Settings& s, int v) { s.SetWindowSize(v, s.display().height); })
        .property<int>(
            "windowHeight", [](const Settings& s) { return s.display().height; },
            [](Settings& s, int v) { s.SetWindowSize(s.display().width, v); })
        .property<bool>(
            "vsync", [](const Settings& s) { return s.display().vsync; },
            [](Settings& s, bool v) { s.setVsync(v); })
        .property<bool>(
            "showFrameRate", [](const Settings& s) { return s.display().showFrameRate; },
            [](Settings& s, bool v) { s.setShowFrameRate(v); })
        .readOnly<std::string>("bindingPending",
                               [](const Settings& s) { return s.bindingPending(); })
        .readOnly<std::string>("bindingMessage",
                               [](const Settings& s) { return s.bindingMessage(); });
    MM_FIELDS(t, bindings);
    MM_OPS(t, SetWindowSize, BindNextKey, BindNextPad, CancelBinding, ResetBindings, ResetProgress);
}

Settings& Settings::install(engine::World& world) {
    // An existing object is returned before one is made, which keeps repeated calls on the same
    // settings.
    if (auto* settings = world.findObjectOfType<Settings>(true)) return *settings;
    engine::GameObject& object = world.createObject("Settings");
    world.dontDestroyOnLoad(object);
    return object.addComponent<Settings>();
}

engine::DisplayMode Settings::storedDisplay(const engine::PrefStore& prefs) {
    // A default-made mode supplies the fallback for each key, so a store with no display keys
    // yields the engine's own defaults.
    const engine::DisplayMode defaults;
    engine::DisplayMode mode;
    mode.fullscreen = prefs.getInt(keys::kSettingsFullscreen, defaults.fullscreen) != 0;
    // Width and height are limited separately, so one damaged number doesn't throw away the other.
    mode.width = std::clamp(prefs.getInt(keys::kSettingsWindowWidth, defaults.width),
                            engine::DisplaySettings::kMinSize, engine::DisplaySettings::kMaxSize);
    mode.height = std::clamp(prefs.getInt(keys::kSettingsWindowHeight, defaults.height),
                             engine::DisplaySettings::kMinSize, engine::DisplaySettings::kMaxSize);
    mode.vsync = prefs.getInt(keys::kSettingsVsync, defaults.vsync) != 0;
    mode.showFrameRate = prefs.getInt(keys::kSettingsShowFrameRate, defaults.showFrameRate) != 0;
    return mode;
}

void Settings::awake() {
    // Runs before the listener below is registered, so setting the stored mode isn't written back
    // through storeDisplay.
    applyStored();
    engine::World& w = world();
    // Changes from anywhere (F11, F3, this screen) are kept; the handle guards the end of
    // the run, when the display settings may outlive this component.
    engine::DisplaySettings::of(w).listen(
        [self = engine::Ref<Settings>(this)](const engine::DisplayMode&,
                                             const engine::DisplayMode& after) {
            if (Settings* s = self.get()) s->storeDisplay(after);
        });
    engine::KeyBindings& keyBindings = engine::KeyBindings::of(w);
    // Takes a first copy of the rows; the listener replaces the whole list on each change, so
    // references into bindings don't survive a rebind.
    bindings = keyBindings.rows();
    keyBindings.listen([self = engine::Ref<Settings>(this)](const engine::KeyMap&) {
        if (Settings* s = self.get()) s->bindings = engine::KeyBindings::of(s->world()).rows();
    });
}

void Settings::applyStored() {
    const engine::PrefStore& prefs = world().prefs();
    // Goes to the audio system directly rather than through setVolumes, which would write the same
    // values back to the store. The order in the braces is master, music, effects.
    engine::AudioSystem::of(world()).setVolumes(
        {storedVolume(prefs, keys::kSettingsMasterVolume),
         storedVolume(prefs, keys::kSettingsMusicVolume),
         storedVolume(prefs, keys::kSettingsEffectsVolume)});
    engine::DisplaySettings::of(world()).set(storedDisplay(prefs));
}

float Settings::masterVolume() const {
    return engine::AudioSystem::of(world()).volumes().master;
}

float Settings::musicVolume() const {
    return engine::AudioSystem::of(world()).volumes().music;
}

float Settings::effectsVolume() const {
    return engine::AudioSystem::of(world()).volumes().effects;
}

void Settings::setVolumes(float master, float music, float effects) {
    engine::AudioSystem& audio = engine::AudioSystem::of(world());
    audio.setVolumes({master, music, effects});
    // Reads the volumes back after setting them, so what is stored is what the audio system really
    // holds, not the raw arguments.
    const engine::MixVolumes& v = audio.volumes();
    engine::PrefStore& prefs = world().prefs();
    prefs.setFloat(keys::kSettingsMasterVolume, v.master);
    prefs.setFloat(keys::kSettingsMusicVolume, v.music);
    prefs.setFloat(keys::kSettingsEffectsVolume, v.effects);
}

void Settings::setMasterVolume(float volume) {
    // The audio system takes the three volumes together, so each single setter passes the other
    // two as they stand now.
    setVolumes(volume, musicVolume(), effectsVolume());
}

void Settings::setMusicVolume(float volume) {
    setVolumes(masterVolume(), volume, effectsVolume());
}

void Settings::setEffectsVolume(float volume) {
    setVolumes(masterVolume(), musicVolume(), volume);
}

const engine::DisplayMode& Settings::display() const {
    return engine::DisplaySettings::of(world()).mode();
}

void Settings::setDisplay(engine::DisplayMode mode) {
    // Nothing is stored here: the listener registered in awake calls storeDisplay with the new
    // mode. Without that listener a change would last only for this run.
    engine::DisplaySettings::of(world()).set(mode);
}

void Settings::storeDisplay(const engine::DisplayMode& mode) {
    // Mirror of storedDisplay: a field added to one needs the same key and encoding in the other.
    // The flags are kept as 1 or 0.
    engine::PrefStore& prefs = world().prefs();
    prefs.setInt(keys::kSettingsFullscreen, mode.fullscreen ? 1 : 0);
    prefs.setInt(keys::kSettingsWindowWidth, mode.width);
    prefs.setInt(keys::kSettingsWindowHeight, mode.height);
    prefs.setInt(keys::kSettingsVsync, mode.vsync ? 1 : 0);
    prefs.setInt(keys::kSettingsShowFrameRate, mode.showFrameRate ? 1 : 0);
}

void Settings::setFullscreen(bool on) {
    // Works on a copy, since display() gives a const reference to the current mode; the other
    // fields go back as they were. The other display setters follow the same pattern.
    engine::DisplayMode mode = display();
    mode.fullscreen = on;
    setDisplay(mode);
}

void Settings::SetWindowSize(int width, int height) {
    engine::DisplayMode mode = display();
    // Both sizes change in one set call, so listeners don't see a new width paired with the old
    // height.
    mode.width = width;
    mode.height = height;
    setDisplay(mode);
}

void Settings::setVsync(bool on) {
    engine::DisplayMode mode = display();
    mode.vsync = on;
    setDisplay(mode);
}

void Settings::setShowFrameRate(bool on) {
    engine::DisplayMode mode = display();
    mode.showFrameRate = on;
    setDisplay(mode);
}

void Settings::BindNextKey(std::string binding, int slot) {
    // Cleared before each attempt, because bindingMessage prefers this text and an old error would
    // hide the news of the new wait.
    bindingError_.clear();
    if (!engine::KeyBindings::of(world()).bindNextKey(binding, slot, &bindingError_)) {
        engine::log::warn("Settings", "BindNextKey: " + bindingError_);
    }
}

void Settings::BindNextPad(std::string binding) {
    bindingError_.clear();
    if (!engine::KeyBindings::of(world()).bindNextPad(binding, &bindingError_)) {
        engine::log::warn("Settings", "BindNextPad: " + bindingError_);
    }
}

void Settings::CancelBinding() {
    // Drops the error too, so the message shown afterwards comes from KeyBindings again.
    bindingError_.clear();
    engine::KeyBindings::of(world()).cancel();
}

void Settings::ResetBindings() {
    bindingError_.clear();
    engine::KeyBindings::of(world()).resetToDefaults();
}

std::string Settings::bindingPending() const {
    return engine::KeyBindings::of(world()).pending();
}

std::string Settings::bindingMessage() const {
    // An error from the last request wins over the message KeyBindings holds; an empty error means
    // there was none.
    return bindingError_.empty() ? engine::KeyBindings::of(world()).message() : bindingError_;
}

void Settings::ResetProgress() {
    // The lower-case resetProgress is another function, working on the store, so this is no
    // recursion.
    resetProgress(world().prefs());
    engine::log::info("Settings", "progress reset");
}

}  // namespace game
