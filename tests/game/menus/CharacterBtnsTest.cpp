// The in-level switch buttons and robot dressed for the picked robot.
#include <gtest/gtest.h>

#include "game/menus/CharacterBtns.h"
#include "game/session/GamePlayFixture.h"
#include "platform/render/MeshRenderer.h"

namespace {

using gameplay_test::GamePlay;
using namespace game::keys;

// Runs three whole games in level mode 0, one per robot index, and checks that the index taken
// from the store picks both the three button icons and the tint of the robot's parts.
TEST(CharacterBtns, EachRobotGetsItsIconsAndColours) {
    struct Row {
        int index;
        const char *car, *flyer, *beast;
    };
    for (Row row : {Row{0, "icon_car1", "icon_dragon", "icon_dino"},
                    Row{1, "icon_car2", "icon_minidragon", "icon_elephant"},
                    Row{2, "icon_car3", "icon_minidragon2", "icon_bull"}}) {
        SCOPED_TRACE(row.index);
        // The fixture lives for one row, and the static instance is read only after start, so it
        // is the buttons object of this row's game.
        GamePlay g;
        g.start({{kMode, 0}, {kVehicleIndex, row.index}});
        game::CharacterBtns& b = *game::CharacterBtns::instance;
        EXPECT_EQ(b.vIndex, row.index);
        EXPECT_EQ(b.robotToVehicle->getComponent<engine::Image>()->sprite, row.car);
        EXPECT_EQ(b.robottoFlying->getComponent<engine::Image>()->sprite, row.flyer);
        EXPECT_EQ(b.robottoAnimal->getComponent<engine::Image>()->sprite, row.beast);
        for (const auto& part : b.robottransform1) {
            // Red and blue are compared with the table entry for the row; green is not checked
            // here.
            const engine::Color c = part->getComponent<engine::MeshRenderer>()->color;
            EXPECT_EQ(c.r, b.Robotcolor[row.index].r);
            EXPECT_EQ(c.b, b.Robotcolor[row.index].b);
        }
    }
}

// With one colour in the table, index 2 lies past its end and SelectBtn leaves the white part
// alone, while index 0 paints it red. Green is the telling channel: white and red both have full
// red, but green falls from 1 to 0.
TEST(CharacterBtns, AnIndexWithoutColoursKeepsTheModelAsItIs) {
    engine::World world;
    engine::GameObject& part = world.createObject("Body");
    auto& look = part.addComponent<engine::MeshRenderer>();
    look.color = engine::Color::white();
    engine::GameObject& hud = world.createObject("Hud");
    auto& b = hud.addComponent<game::CharacterBtns>();
    b.robottransform1 = {&part};
    b.Robotcolor = {engine::Color::red()};
    b.vIndex = 2;
    b.SelectBtn();
    EXPECT_EQ(look.color.g, 1.0f);
    b.vIndex = 0;
    b.SelectBtn();
    EXPECT_EQ(look.color.g, 0.0f);
}

}  // namespace
