/*
 * Declares an attack that borrows one animator layer for a fixed time, with separate methods to
 * switch the flame on and off and to play a step.
 */
#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// A turtle-like creature's ground fire attack and footsteps, driven by its animation
// events.
class TurtleAttack : public engine::Component {
    MM_COMPONENT(TurtleAttack, engine::Component)

  public:
    static void describe(engine::TypeBuilder<TurtleAttack>& t);

    engine::Ref<engine::Animator> turtlenanim;
    engine::Ref<engine::GameObject> turtlefire;
    engine::Ref<engine::AudioSource> turtlesource;
    engine::Ref<engine::AudioSource> turtlewalksource;
    std::string turtlewalk;
    std::string turtleroar;

    void GroundAttack();
    // Called by name from GroundAttack once the attack time is over, so keep both spellings the
    // same.
    void UnWeightLayer();
    void TurtleFire();
    void TurtleFireDown();
    void TurtleWalk();
};

}  // namespace game
