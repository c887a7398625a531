#pragma once

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// The menu's music switch: it keeps the player's choice in "SFXPlayerActive", the switch
// the gated menu sound (SfxCheck) plays by, starts or stops that sound, and shows the
// state on its label. The switch starts off, as a fresh store reads.
class MenuSoundToggle : public engine::Component {
    MM_COMPONENT(MenuSoundToggle, engine::Component)

  public:
    static void describe(engine::TypeBuilder<MenuSoundToggle>& t);

    static constexpr char kOn[] = "MUSIC: ON";
    static constexpr char kOff[] = "MUSIC: OFF";

    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::Text> label;

    void start() override;
    void Toggle();

  private:
    void showState(bool on);
};

}  // namespace game
