#include "game/menus/CharacterBtns.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

void setSprite(const CharacterBtns::ObjectRef& holder, const std::string& sprite) {
    if (engine::GameObject* o = holder.get()) {
        if (auto* image = o->getComponent<engine::Image>()) image->sprite = sprite;
    }
}

void paint(const std::vector<CharacterBtns::ObjectRef>& parts,
           const std::vector<engine::Color>& colours, int index, const char* listName) {
    if (parts.empty()) return;
    if (index < 0 || index >= static_cast<int>(colours.size())) {
        engine::log::warn("CharacterBtns", std::string(listName) + " has no colour for robot " +
                                               std::to_string(index) +
                                               "; the robot keeps its colours");
        return;
    }
    for (const CharacterBtns::ObjectRef& part : parts) {
        if (engine::GameObject* o = part.get()) {
            if (auto* renderer = o->getComponent<engine::MeshRenderer>()) {
                renderer->color = colours[index];
            }
        }
    }
}

}  // namespace

void CharacterBtns::describe(engine::TypeBuilder<CharacterBtns>& t) {
    t.field("robotToVehicle", &CharacterBtns::robotToVehicle)
        .field("robottoFlying", &CharacterBtns::robottoFlying)
        .field("robottoAnimal", &CharacterBtns::robottoAnimal)
        .field("car1", &CharacterBtns::car1)
        .field("car2", &CharacterBtns::car2)
        .field("car3", &CharacterBtns::car3)
        .field("dragon", &CharacterBtns::dragon)
        .field("minidragon", &CharacterBtns::minidragon)
        .field("minidragon2", &CharacterBtns::minidragon2)
        .field("dino", &CharacterBtns::dino)
        .field("elephant", &CharacterBtns::elephant)
        .field("bull", &CharacterBtns::bull)
        .field("robottransform1", &CharacterBtns::robottransform1)
        .field("robottransform2", &CharacterBtns::robottransform2)
        .field("Robotcolor", &CharacterBtns::Robotcolor)
        .field("Handcolor", &CharacterBtns::Handcolor)
        .field("vIndex", &CharacterBtns::vIndex)
        .op("SelectBtn", &CharacterBtns::SelectBtn);
}

void CharacterBtns::awake() {
    if (!instance) instance = this;
}

void CharacterBtns::start() {
    vIndex = world().prefs().getInt(keys::kVehicleIndex);
    SelectBtn();
}

void CharacterBtns::SelectBtn() {
    if (vIndex == 0) {
        setSprite(robotToVehicle, car1);
        setSprite(robottoFlying, dragon);
        setSprite(robottoAnimal, dino);
    } else if (vIndex == 1) {
        setSprite(robotToVehicle, car2);
        setSprite(robottoFlying, minidragon);
        setSprite(robottoAnimal, elephant);
    } else {
        setSprite(robotToVehicle, car3);
        setSprite(robottoFlying, minidragon2);
        setSprite(robottoAnimal, bull);
    }
    paint(robottransform1, Robotcolor, vIndex, "Robotcolor");
    paint(robottransform2, Handcolor, vIndex, "Handcolor");
}

}  // namespace game
