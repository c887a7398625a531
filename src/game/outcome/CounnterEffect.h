#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Signal.h"

namespace engine {
class Text;
class AudioSource;
}  // namespace engine

namespace game {

// Makes a number text count to a target over `duration` seconds of real time, ticking, so
// it also runs while the game is frozen.
class CounnterEffect : public engine::Component {
    MM_COMPONENT(CounnterEffect, engine::Component)

  public:
    static void describe(engine::TypeBuilder<CounnterEffect>& t);

    float duration = 0.5f;
    int score = 0;
    engine::Ref<engine::Text> ScoreCounttext;
    engine::Ref<engine::AudioSource> counterSound;
    engine::Signal<> onCounterComplete;

    void onEnable() override;
    void StartCounnterEffect(int target);
    engine::Routine CountTo(int target);
    engine::Routine AnimateFinalScore(int target);

  private:
    void showScore();
};

}  // namespace game
