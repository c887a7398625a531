#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

// An audio source that plays only when the player's "SFXPlayerActive" switch is on.
class SfxCheck : public engine::Component {
    MM_COMPONENT(SfxCheck, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SfxCheck>& t) { MM_FIELDS(t, AudioPlayer); }

    engine::Ref<engine::AudioSource> AudioPlayer;

    void awake() override;
};

}  // namespace game
