/*
 * Copies the character's forward amount, without its sign, to a named animator parameter each
 * frame.
 */
#include "game/forms/CharacterAnimation.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/packages/ThirdPersonCharacter.h"

namespace game {

void CharacterAnimation::describe(engine::TypeBuilder<CharacterAnimation>& t) {
    MM_FIELDS(t, parameter);
}

void CharacterAnimation::update() {
    auto* character = getComponent<engine::ThirdPersonCharacter>();
    auto* animator = getComponent<engine::Animator>();
    // Both components are looked up every frame; while either is missing the parameter is left
    // unchanged.
    if (!character || !animator) return;
    animator->setFloat(parameter, std::fabs(character->forwardAmount()));
}

}  // namespace game
