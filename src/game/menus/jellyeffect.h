#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

namespace game {

// A jelly-like pulse of a card or button: a quick squash (tween A) and, `delayTime` seconds
// later, a slower stretch (tween B) on top of it, both elastic and looping back and forth.
class jellyeffect : public engine::Component {
    MM_COMPONENT(jellyeffect, engine::Component)

  public:
    static void describe(engine::TypeBuilder<jellyeffect>& t);

    // The scale (x, y) each tween heads for and how long one pass takes.
    struct Pulse {
        engine::Vec2 squash;
        float squashSeconds;
        engine::Vec2 stretch;
        float stretchSeconds;
    };

    float delayTime = 0;

    void start() override;
    void scaleeffect();

  protected:
    virtual const Pulse& pulse() const;
};

}  // namespace game
