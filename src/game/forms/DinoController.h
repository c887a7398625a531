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

// The dino's two attacks. Its two bite volumes are switched on and off by its clips' events.
class DinoController : public engine::Component {
    MM_COMPONENT(DinoController, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<DinoController>& t);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> myAudio;
    std::vector<std::string> footAudio;  // right, left
    ObjectRef attack1, attack2;
    std::vector<engine::Ref<engine::Button>> attackbtn;
    engine::Ref<engine::AudioSource> biteaudiosource;
    std::string bitesound;

    void Attack_1();
    void Attack_2_roar();

    void FR();
    void FL();
    void Attack1();
    void Attack1_False();
    void Attack2();
    void Attack2_False();
    void StopLayerWeight();

    void OnBtnInteractible(float time);
    void OffBtnInteractible();
};

}  // namespace game
