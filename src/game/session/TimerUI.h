#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

// The level's countdown: shows minutes and seconds, a warning under 30 seconds, and
// reports the time-over defeat once.
class TimerUI : public engine::Component {
    MM_COMPONENT(TimerUI, engine::Component)

  public:
    static void describe(engine::TypeBuilder<TimerUI>& t);
    static inline engine::Ref<TimerUI> instance;

    float myTime = 0;
    engine::Ref<engine::Text> timertxt;
    engine::Ref<engine::GameObject> timerleftpanel;
    engine::Ref<engine::Text> timelefttxt;
    int addd = 0;

    void awake() override;
    void start() override;
    void update() override;
    void TimerFunction();
};

}  // namespace game
