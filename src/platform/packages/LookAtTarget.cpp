/*
 * Each lateUpdate asks currentTarget whom to face and turns there; with no target the rotation
 * stays as it is.
 */
#include "platform/packages/LookAtTarget.h"

#include "platform/core/World.h"

namespace engine {

void LookAtTarget::describe(TypeBuilder<LookAtTarget>& t) {
    MM_FIELDS(t, target, targetTag, targetChild);
}

GameObject* LookAtTarget::currentTarget() {
    if (GameObject* t = target.get()) return t;
    if (targetTag.empty()) return nullptr;
    GameObject* tagged = found_.get();
    // The scene is searched again only when the cached object is gone, inactive or no longer
    // carries the tag.
    if (!tagged || !tagged->activeInHierarchy() || !tagged->compareTag(targetTag)) {
        tagged = world().findWithTag(targetTag);
        found_ = tagged;
    }
    if (!tagged) return nullptr;
    if (!targetChild.empty()) {
        if (Transform* child = tagged->transform().find(targetChild)) return &child->gameObject();
    }
    return tagged;
}

void LookAtTarget::lateUpdate() {
    if (GameObject* t = currentTarget()) transform().lookAt(t->transform().position());
}

}  // namespace engine
