/*
 * Reads the saved robot choice at start and uses it to pick one set of button icons and one colour
 * for each group of robot parts. Objects that are unset or lack the needed component are skipped.
 */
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
    // Checked before the index, so an empty part list gives no warning about its colours.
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
    MM_FIELDS(t, robotToVehicle, robottoFlying, robottoAnimal, car1, car2, car3, dragon, minidragon,
              minidragon2, dino, elephant, bull, robottransform1, robottransform2, Robotcolor,
              Handcolor, vIndex);
    MM_OPS(t, SelectBtn);
}

void CharacterBtns::awake() {
    // The first one to wake keeps the shared reference while it remains set.
    if (!instance) instance = this;
}

void CharacterBtns::start() {
    vIndex = world().prefs().getInt(keys::kVehicleIndex);
    SelectBtn();
}

// Works from vIndex, not from the saved choice, so set vIndex before calling this again.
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
