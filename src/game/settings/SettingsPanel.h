#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class Settings;

// The settings screen over the run's Settings: it keeps its sliders and labels in step
// with them, lists the bindings a page at a time (each row a key button and a pad
// button that wait for the next press), shows what waits and the outcome of the last
// press, and asks before starting the game over.
//
// Its object is the whole panel: Open shows it and hides `hideWhileOpen` (what lies under
// it, so neither pointers nor the keys' selection reach it), Close does the reverse.
class SettingsPanel : public engine::Component {
    MM_COMPONENT(SettingsPanel, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SettingsPanel>& t);

    // The window sizes NextWindowSize steps through.
    static const std::vector<std::pair<int, int>>& windowSizes();

    std::vector<engine::Ref<engine::GameObject>> hideWhileOpen;

    engine::Ref<engine::Slider> masterSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::Text> masterText;
    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::Text> effectsText;
    engine::Ref<engine::Text> fullscreenText;
    engine::Ref<engine::Text> windowText;
    engine::Ref<engine::Text> vsyncText;
    engine::Ref<engine::Text> frameRateText;

    // One per row of a page: the key button's label and the pad button's label.
    std::vector<engine::Ref<engine::Text>> rowKeyTexts;
    std::vector<engine::Ref<engine::Text>> rowPadTexts;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::Text> conflictText;
    // What waits for a press, else the outcome of the last one.
    engine::Ref<engine::Text> statusText;

    // The settings' controls, hidden while `confirmReset` asks before ResetProgress.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> confirmReset;
    int page = 0;

    void Open();
    void Close();

    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    // To the next whole tenth up (a positive argument) or down (a negative one), so a
    // dragged 0.47 goes to 0.5 or 0.4; the setters keep it within 0..1.
    void StepMasterVolume(float direction);
    void StepMusicVolume(float direction);
    void StepEffectsVolume(float direction);
    static float stepped(float volume, float direction);

    void ToggleFullscreen();
    void NextWindowSize();
    void ToggleVsync();
    void ToggleFrameRate();

    // Row `row` of the page shown: wait for its first key (a second BindKey while that
    // waits binds the left mouse button), or its gamepad control.
    void BindKey(int row);
    void BindPad(int row);
    void TurnPage(int delta);
    void ResetBindings();
    int pageCount() const;
    // The binding on row `row` of the page shown; empty past the last.
    std::string bindingOnRow(int row) const;

    void AskResetProgress();
    void ConfirmResetProgress();
    void CancelResetProgress();

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    Settings& settings() const;
    void asking(bool ask);
    void refresh();

    engine::Ref<Settings> settings_;  // for onDisable, which must not make one
    std::string done_;                // what the panel did last, shown when no binding has news
};

}  // namespace game
