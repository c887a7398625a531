#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace game {

// Dresses the in-level form-switch buttons and the robot model for the robot the player
// picked: the buttons' icons show that robot's car, flyer and beast, and the robot's body
// and hands take its colours.
class CharacterBtns : public engine::Component {
    MM_COMPONENT(CharacterBtns, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<CharacterBtns>& t);
    static inline engine::Ref<CharacterBtns> instance;

    // Objects carrying the images of the three switch buttons.
    ObjectRef robotToVehicle, robottoFlying, robottoAnimal;
    // Sprite names.
    std::string car1, car2, car3, dragon, minidragon, minidragon2, dino, elephant, bull;
    // Parts of the robot model; each has a mesh renderer.
    std::vector<ObjectRef> robottransform1, robottransform2;
    // Body and hand colours, by robot selection.
    std::vector<engine::Color> Robotcolor, Handcolor;
    int vIndex = 0;

    void awake() override;
    void start() override;
    void SelectBtn();
};

}  // namespace game
