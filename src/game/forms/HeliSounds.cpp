/*
 * Each frame the parent's engine value, clamped to 0..1, becomes the volume and pitch of the
 * source on this object; with no parent or no HeliController the source keeps its last settings.
 */
#include "game/forms/HeliSounds.h"

#include "game/forms/HeliController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace game {

void HeliSounds::describe(engine::TypeBuilder<HeliSounds>& t) {
    MM_FIELDS(t, _heliEngineForceValue, _heli);
}

void HeliSounds::awake() {
    if (engine::Transform* parent = transform().parent()) _heli = &parent->gameObject();
}

void HeliSounds::update() {
    engine::GameObject* heli = _heli.get();
    if (!heli) return;
    const HeliController* engineOwner = heli->getComponent<HeliController>();
    if (!engineOwner) return;
    _heliEngineForceValue = engine::mathf::clamp01(engineOwner->GetEngineForceValue());
    if (auto* source = getComponent<engine::AudioSource>()) {
        source->setVolume(_heliEngineForceValue);
        // The offset keeps pitch above zero: value 0 gives 0.1, value 1 gives 1.1.
        source->setPitch(_heliEngineForceValue + 0.1f);
    }
}

}  // namespace game
