#pragma once

#include "platform/core/Component.h"

namespace game {

// Kept for scenes that carry it; it has no behaviour of its own.
class ObjectSpawner : public engine::Component {
    MM_COMPONENT(ObjectSpawner, engine::Component)
};

}  // namespace game
