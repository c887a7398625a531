#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {
class Image;
}

namespace game {

// Health of an enemy car: a bar, explosions when it runs out, a wreck, 500 points and a
// replacement car (droids bring none). Cars vanish without reward once the level is won.
class CarDamageAi : public engine::Component {
    MM_COMPONENT(CarDamageAi, engine::Component)

  public:
    static void describe(engine::TypeBuilder<CarDamageAi>& t);

    engine::TemplateRef destroyedCar;
    float health = 40;
    std::vector<engine::TemplateRef> blast;
    std::vector<engine::TemplateRef> Effectblast;
    engine::Ref<engine::Image> healthbar;
    bool dead = false;
    int destroyPoints = 0;
    bool carenemy = false;

    void update() override;
    void ReduceEnemyHealth(float damage);

  private:
    void showHealth();
    void explode();
};

}  // namespace game
