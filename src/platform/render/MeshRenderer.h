#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace engine {

// Draws its object with a mesh and a material. Headless it only carries what the window
// draws; switching it off hides the object from view without hiding the object.
class MeshRenderer : public Component {
    MM_COMPONENT(MeshRenderer, Component)

  public:
    static void describe(TypeBuilder<MeshRenderer>& t) {
        MM_FIELDS(t, mesh, color, texture, textureOffset, castShadows);
    }

    std::string mesh = "box";
    Color color = Color::white();
    std::string texture;
    Vec2 textureOffset;
    // Off for what nothing stands under (the ground, roads), so the sun's pass skips it.
    bool castShadows = true;

    // How many times it has come into view; effects restart on each.
    int timesShown() const { return timesShown_; }
    void onEnable() override { ++timesShown_; }

  private:
    int timesShown_ = 0;
};

}  // namespace engine
