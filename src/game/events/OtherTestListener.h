#pragma once

#include "game/events/EventManagerVanta.h"
#include "platform/core/Component.h"

namespace game {

// Sample subscriber of the "Test" event: listens while enabled.
class OtherTestListener : public engine::Component {
    MM_COMPONENT(OtherTestListener, engine::Component)

  public:
    static void describe(engine::TypeBuilder<OtherTestListener>& t);

    ~OtherTestListener() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void OnTest();

    EventManagerVanta::Listener onTest;
    // How many "Test" events it has received, for the console and tests.
    int received = 0;

  private:
    bool listening_ = false;
};

}  // namespace game
