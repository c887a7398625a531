#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

// An enemy missile that flies straight from one launch impulse: it blows up on the player
// (3.5), stings a head (0.1) and flies on through anything else; unspent after `Lifetime`
// it is removed by `delaydestroy`.
class EnemyMissileObject_1 : public engine::Component {
    MM_COMPONENT(EnemyMissileObject_1, engine::Component)

  public:
    static void describe(engine::TypeBuilder<EnemyMissileObject_1>& t);

    static constexpr float kPlayerDamage = 3.5f;
    static constexpr float kHeadDamage = 0.1f;
    static constexpr float kBlastRise = 0.1f;

    float Lifetime = 2;
    float Speed = 33;
    engine::TemplateRef blast;
    bool once = false;

    void start() override;
    void delaydestroy();
    void onTriggerEnter(engine::Collider& other) override;

  private:
    // Destruction waits for the end of the frame; other contacts of the same step must not
    // hit again.
    bool spent_ = false;
};

}  // namespace game
