#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// The robot's three power moves: the stomp (damage from its clip's StompDamage event), the
// spin kick (a hit volume its clip switches) and the tornado. Each locks the power buttons.
class PlayerEffectControl : public engine::Component {
    MM_COMPONENT(PlayerEffectControl, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<PlayerEffectControl>& t);

    static constexpr float kStompRadius = 30;

    engine::Ref<engine::Animator> anim;
    ObjectRef stomp_effect;
    ObjectRef TornadoEffect;
    ObjectRef hurricanekickCollider;
    engine::Ref<engine::AudioSource> stompNewAudio, spin, Attack_tornado;
    std::vector<ObjectRef> powersbtn;

    void StompAnim();
    void SpinAnim();
    void Attack_Tornado();

    void Attack1();
    void HurriKickCollider();
    void HurriOffKickCollider();
    void PlayNewStompAudio();
    void StompAudio();
    void StompDamage();
    void StompFalse();
    void SetLayerWeight();

    void DisableRaycastTarget(float time);
    void EnableRaycastTarget();

  private:
    void setPowersInteractable(bool interactable);
};

}  // namespace game
