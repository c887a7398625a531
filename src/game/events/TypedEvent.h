#pragma once

#include "game/events/MulticastEvent.h"
#include "platform/core/Value.h"

namespace game {

// A named event whose callbacks receive one argument of any type: engine values carry
// plain data, handles and, through std::any, anything else.
class TypedEvent : public MulticastEvent<const engine::Value&> {};

}  // namespace game
