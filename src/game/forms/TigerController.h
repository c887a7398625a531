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

// The tiger's attacks, and the elephant's and the dragon's roar, which share its parts: each
// attack fires a trigger on the attack layer and times its hit volume, effects and button
// lock with delayed calls. The elephant's second attack ends in an area stomp.
class TigerController : public engine::Component {
    MM_COMPONENT(TigerController, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<TigerController>& t);

    static constexpr float kStompRadius = 15;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> myAudio;
    std::vector<std::string> footAudio;  // right, left
    ObjectRef punchcollider;
    ObjectRef roareffect, attackeffect, particleffect;
    std::vector<engine::Ref<engine::Button>> attackbtn;
    engine::Ref<engine::AudioSource> punchattack;
    engine::Ref<engine::AudioSource> roaraudiosource;
    std::string punchattacksound, roarsound;
    ObjectRef joystick;

    void Attack_1();
    void Attack_2_roar();
    void ElephantAttack_1();
    void ElephantAttack_2();
    void DragonRoar();

    void FR();
    void FL();
    void RoarSound();
    void AttackTrue();
    void AttackFalse();
    void falseparticle();
    void roarfalse();
    void StopLayerWeight();
    void StompDamage();
    void StompFalse();

    void OnBtnInteractible(float time);
    void OffBtnInteractible();
};

}  // namespace game
