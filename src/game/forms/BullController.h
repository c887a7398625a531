#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
}  // namespace engine

namespace game {

// The bull's charge: the horn volume is live from 1.5 s to 2.2 s into the attack.
class BullController : public engine::Component {
    MM_COMPONENT(BullController, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<BullController>& t);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> myAudio;
    std::vector<std::string> footAudio;  // right, left
    ObjectRef punchcollider;
    ObjectRef attackeffect;
    std::vector<engine::Ref<engine::Button>> attackbtn;
    engine::Ref<engine::AudioSource> punchattack;
    std::string punchattacksound;
    ObjectRef joystick;

    void Attack_1();

    void FR();
    void FL();
    void AttackTrue();
    void AttackFalse();
    void StopLayerWeight();

    void OnBtnInteractible(float time);
    void OffBtnInteractible();
};

}  // namespace game
