/*
 * Drives the settings screen as a thin view over Settings. Each action changes Settings and then
 * calls refresh, which rewrites the sliders, labels and binding rows from the current values. The
 * same refresh runs on every update, so changes made elsewhere show up too. The panel's own state
 * is small: the page, the question before a progress reset, and a message about the last reset,
 * which is cleared when the panel opens or a binding action starts.
 */
#include "game/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "game/settings/Settings.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// An unassigned label is skipped, so a layout may leave some out.
void show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string percent(float volume) {
    // Rounds instead of cutting off: 0.476 shows as 48%, not 47%.
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

void keep(const engine::Ref<engine::Slider>& slider, float value) {
    // Set without notifying, since refresh runs each frame and must not look like the player
    // moving the slider.
    if (engine::Slider* s = slider.get()) s->setValueWithoutNotify(value);
}

// Splits "a, b" (or "a; b") at `separator`.
std::vector<std::string> split(const std::string& list, const std::string& separator) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(separator, at);
        if (end == std::string::npos) end = list.size();
        out.push_back(list.substr(at, end - at));
        // Steps past the separator. For "a, b" it goes from 0 to 3, then to 6, beyond the end,
        // which stops the loop. An empty list gives no parts, and a trailing separator adds no
        // empty one.
        at = end + separator.size();
    }
    return out;
}

// "Shared: F (Jump, FireMissile)" for the rows of a page, each shared control once, from
// the rows' own lists ("F: FireMissile; lefttrigger: Nitro, Jump").
std::string sharedControls(const std::vector<std::pair<std::string, std::string>>& rows) {
    // A vector rather than a map, so controls are listed in the order the rows first mention them.
    std::vector<std::pair<std::string, std::vector<std::string>>> controls;
    for (const auto& [binding, conflicts] : rows) {
        for (const std::string& entry : split(conflicts, "; ")) {
            const size_t colon = entry.find(": ");
            // An entry without ": " names no control and is passed over.
            if (colon == std::string::npos) continue;
            const std::string control = entry.substr(0, colon);
            auto it = std::find_if(controls.begin(), controls.end(),
                                   [&](const auto& c) { return c.first == control; });
            if (it == controls.end()) it = controls.insert(controls.end(), {control, {}});
            std::vector<std::string> users = split(entry.substr(colon + 2), ", ");
            // The row's own binding goes in front, as its list names the others. Jump with "F:
            // FireMissile" gives F the users Jump and FireMissile; the FireMissile row with "F:
            // Jump" then adds nothing, as both are already there.
            users.insert(users.begin(), binding);
            for (const std::string& user : users) {
                if (std::find(it->second.begin(), it->second.end(), user) == it->second.end()) {
                    it->second.push_back(user);
                }
            }
        }
    }
    std::string out;
    for (const auto& [control, users] : controls) {
        out += out.empty() ? "Shared: " : "; ";
        out += control + " (";
        for (size_t i = 0; i < users.size(); ++i) out += (i ? ", " : "") + users[i];
        out += ")";
    }
    return out;
}

// A row's label sits on its button: past the last binding the button goes too.
void showButtonOf(engine::Text& label, bool shown) {
    if (engine::Transform* button = label.transform().parent()) {
        button->gameObject().setActive(shown);
    }
}

const engine::Color kBound = engine::Color::white();
const engine::Color kConflict{1.0f, 0.6f, 0.2f, 1.0f};

}  // namespace

void SettingsPanel::describe(engine::TypeBuilder<SettingsPanel>& t) {
    MM_FIELDS(t, hideWhileOpen, masterSlider, musicSlider, effectsSlider, masterText, musicText,
              effectsText, fullscreenText, windowText, vsyncText, frameRateText, rowKeyTexts,
              rowPadTexts, pageText, conflictText, statusText, content, confirmReset, page);
    MM_OPS(t, Open, Close, SetMasterVolume, SetMusicVolume, SetEffectsVolume, StepMasterVolume,
           StepMusicVolume, StepEffectsVolume, ToggleFullscreen, NextWindowSize, ToggleVsync,
           ToggleFrameRate, BindKey, BindPad, TurnPage, ResetBindings, AskResetProgress,
           ConfirmResetProgress, CancelResetProgress);
}

const std::vector<std::pair<int, int>>& SettingsPanel::windowSizes() {
    // The order is the stepping order of NextWindowSize, which goes from the last entry back to
    // the first.
    static const std::vector<std::pair<int, int>> sizes = {{1280, 720},  {1600, 900}, {1920, 1080},
                                                           {2560, 1440}, {1024, 768}, {1440, 1080}};
    return sizes;
}

// The handle taken at awake; a search of the world (install) only when it has none.
Settings& SettingsPanel::settings() const {
    if (Settings* s = settings_.get()) return *s;
    return Settings::install(world());
}

void SettingsPanel::awake() {
    // The handle is still empty here, so settings() goes through install, and the result is kept
    // for later calls.
    settings_ = engine::Ref<Settings>(&settings());
    refresh();
}

void SettingsPanel::update() {
    refresh();
}

void SettingsPanel::onDisable() {
    // A wait left behind would take the next key pressed in play. At the end of the run
    // the settings may be gone already; none is made for this.
    Settings* s = settings_.get();
    // Cancels only a wait that exists, because CancelBinding also clears the error text.
    if (s && !s->bindingPending().empty()) s->CancelBinding();
    // Puts the controls back in place of the question, so the panel doesn't reopen on a
    // half-answered reset.
    asking(false);
}

void SettingsPanel::Open() {
    // Starts afresh: an old reset message or page doesn't carry over from the last visit.
    done_.clear();
    page = 0;
    for (const auto& o : hideWhileOpen) {
        if (o) o->setActive(false);
    }
    gameObject().setActive(true);
    refresh();
}

void SettingsPanel::Close() {
    gameObject().setActive(false);
    for (const auto& o : hideWhileOpen) {
        if (o) o->setActive(true);
    }
}

void SettingsPanel::SetMasterVolume(float volume) {
    settings().setMasterVolume(volume);
    // Refreshing at once puts the value Settings kept on the slider and label, which may differ
    // from the argument when that was outside 0..1.
    refresh();
}

void SettingsPanel::SetMusicVolume(float volume) {
    settings().setMusicVolume(volume);
    refresh();
}

void SettingsPanel::SetEffectsVolume(float volume) {
    settings().setEffectsVolume(volume);
    refresh();
}

float SettingsPanel::stepped(float volume, float direction) {
    // The slack keeps a stored 0.9 (a little over or under in a float) on its own tenth.
    constexpr float kSlack = 1e-3f;
    const float tenths = volume * 10.0f;
    // Up from 0.47: 4.7 floors to 4, plus 1 is 5, so 0.5. Down: 4.7 rounds up to 5, less 1 is 4,
    // so 0.4. Without the slack, a 0.9 held as slightly less would step up to 0.9 again. From 1.0
    // this returns 1.1, which the setter has to limit.
    if (direction > 0) return (std::floor(tenths + kSlack) + 1.0f) / 10.0f;
    if (direction < 0) return (std::ceil(tenths - kSlack) - 1.0f) / 10.0f;
    return volume;
}

void SettingsPanel::StepMasterVolume(float direction) {
    SetMasterVolume(stepped(settings().masterVolume(), direction));
}

void SettingsPanel::StepMusicVolume(float direction) {
    SetMusicVolume(stepped(settings().musicVolume(), direction));
}

void SettingsPanel::StepEffectsVolume(float direction) {
    SetEffectsVolume(stepped(settings().effectsVolume(), direction));
}

void SettingsPanel::ToggleFullscreen() {
    settings().setFullscreen(!settings().display().fullscreen);
    refresh();
}

void SettingsPanel::NextWindowSize() {
    const engine::DisplayMode& mode = settings().display();
    const auto& sizes = windowSizes();
    // Needs an exact match of both numbers: 1920 x 1080 moves on to 2560 x 1440, and 1440 x 1080
    // wraps to 1280 x 720.
    const auto at = std::find(sizes.begin(), sizes.end(), std::pair{mode.width, mode.height});
    // A size of the player's own (a dragged window) goes on from the first one.
    const auto next =
        at == sizes.end() || std::next(at) == sizes.end() ? sizes.begin() : std::next(at);
    settings().SetWindowSize(next->first, next->second);
    refresh();
}

void SettingsPanel::ToggleVsync() {
    settings().setVsync(!settings().display().vsync);
    refresh();
}

void SettingsPanel::ToggleFrameRate() {
    settings().setShowFrameRate(!settings().display().showFrameRate);
    refresh();
}

int SettingsPanel::pageCount() const {
    // At least one per page, so a panel without row labels doesn't divide by zero.
    const int perPage = std::max<int>(1, static_cast<int>(rowKeyTexts.size()));
    const int rows = static_cast<int>(settings().bindings.size());
    // Rounds up: 20 bindings on 8 rows give (20 + 7) / 8 = 3 pages. An empty list still counts as
    // one page, which keeps the modulo in TurnPage and the clamp in refresh valid.
    return std::max(1, (rows + perPage - 1) / perPage);
}

std::string SettingsPanel::bindingOnRow(int row) const {
    const auto& rows = settings().bindings;
    // Index into the full list: row 3 of page 2 with 8 rows per page is 19. The checks below cover
    // the row and the list separately, as a row past the page would otherwise reach into the next
    // one.
    const int at = page * static_cast<int>(rowKeyTexts.size()) + row;
    if (row < 0 || row >= static_cast<int>(rowKeyTexts.size()) || at < 0 ||
        at >= static_cast<int>(rows.size())) {
        return {};
    }
    return rows[static_cast<size_t>(at)].binding;
}

void SettingsPanel::BindKey(int row) {
    const std::string binding = bindingOnRow(row);
    if (binding.empty()) return;
    done_.clear();
    // The left button's clicks work the panel, so they never reach the wait: a second
    // click on the row that waits is the left button.
    if (settings().bindingPending() == binding + " key 0") {
        engine::KeyBindings::of(world()).press(engine::KeyCode::Mouse0);
    } else {
        settings().BindNextKey(binding, 0);
    }
    refresh();
}

void SettingsPanel::BindPad(int row) {
    const std::string binding = bindingOnRow(row);
    if (binding.empty()) return;
    // The reset message has priority in the status line, so it must go before the wait can show
    // its own.
    done_.clear();
    settings().BindNextPad(binding);
    refresh();
}

void SettingsPanel::TurnPage(int delta) {
    const int pages = pageCount();
    // The remainder of a negative number is negative in C++, hence the second step: from page 0
    // back by 1 with 3 pages, -1 becomes 2, the last page.
    page = ((page + delta) % pages + pages) % pages;
    refresh();
}

void SettingsPanel::ResetBindings() {
    done_.clear();
    settings().ResetBindings();
    refresh();
}

void SettingsPanel::asking(bool ask) {
    // The question and the controls are always switched to opposite states, so the other controls
    // in content can't be used while it is open.
    if (engine::GameObject* question = confirmReset.get()) question->setActive(ask);
    if (engine::GameObject* controls = content.get()) controls->setActive(!ask);
}

void SettingsPanel::AskResetProgress() {
    asking(true);
    refresh();
}

void SettingsPanel::ConfirmResetProgress() {
    settings().ResetProgress();
    // Set before refresh so the status line shows it in the same call.
    done_ = "Progress reset: the game starts over.";
    asking(false);
    refresh();
}

void SettingsPanel::CancelResetProgress() {
    asking(false);
    refresh();
}

void SettingsPanel::refresh() {
    Settings& s = settings();
    keep(masterSlider, s.masterVolume());
    keep(musicSlider, s.musicVolume());
    keep(effectsSlider, s.effectsVolume());
    show(masterText, percent(s.masterVolume()));
    show(musicText, percent(s.musicVolume()));
    show(effectsText, percent(s.effectsVolume()));
    const engine::DisplayMode& mode = s.display();
    show(fullscreenText, "FULLSCREEN: " + onOff(mode.fullscreen));
    show(windowText, "WINDOW: " + std::to_string(mode.width) + " x " + std::to_string(mode.height));
    show(vsyncText, "VSYNC: " + onOff(mode.vsync));
    show(frameRateText, "FRAME RATE: " + onOff(mode.showFrameRate));

    // Must come before the row index is worked out: page is an open field, and a negative one cast
    // to size_t would become a huge index.
    page = std::clamp(page, 0, pageCount() - 1);
    std::vector<std::pair<std::string, std::string>> shared;
    for (size_t i = 0; i < rowKeyTexts.size(); ++i) {
        const size_t at = static_cast<size_t>(page) * rowKeyTexts.size() + i;
        // Null marks a row past the last binding; its texts are then emptied and its buttons
        // hidden.
        const engine::KeyBindings::Row* row = at < s.bindings.size() ? &s.bindings[at] : nullptr;
        if (engine::Text* keys = rowKeyTexts[i].get()) {
            keys->text = row ? row->binding + ": " + (row->keys.empty() ? "-" : row->keys) : "";
            keys->color = row && !row->conflicts.empty() ? kConflict : kBound;
            showButtonOf(*keys, row != nullptr);
        }
        // The key labels set the number of rows, and the pad list may be shorter.
        if (i < rowPadTexts.size()) {
            if (engine::Text* pad = rowPadTexts[i].get()) {
                pad->text = row ? (row->gamepad.empty() ? "-" : row->gamepad) : "";
                showButtonOf(*pad, row != nullptr);
            }
        }
        // Gathered even where a label is missing, so the shared controls line covers each binding
        // of this page, though not those of other pages.
        if (row) shared.emplace_back(row->binding, row->conflicts);
    }
    show(pageText, std::to_string(page + 1) + " / " + std::to_string(pageCount()));
    show(conflictText, sharedControls(shared));
    // The panel's own message comes first; with none, the text is the last binding error or the
    // news from KeyBindings.
    std::string status = done_.empty() ? s.bindingMessage() : done_;
    const engine::KeyBindings& keyBindings = engine::KeyBindings::of(world());
    // The hint fits only a wait for a key, since BindKey is what turns a second click into the
    // left button; a wait for the gamepad has no such step.
    if (keyBindings.waiting() && !keyBindings.waitingForPad()) {
        status += "; click the row again for the left button";
    }
    show(statusText, status);
}

}  // namespace game
