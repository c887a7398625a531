#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

// Health of a plain destructible car: an explosion, a wreck and 50 points when it runs out.
class CarDamageNew : public engine::Component {
    MM_COMPONENT(CarDamageNew, engine::Component)

  public:
    static void describe(engine::TypeBuilder<CarDamageNew>& t);

    engine::TemplateRef destroyedCar;
    float health = 40;
    engine::TemplateRef blast;
    bool dead = false;
    int destroyPoints = 0;

    void ReduceEnemyHealth(float damage);
};

}  // namespace game
