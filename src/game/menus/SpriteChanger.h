#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Each time its object is shown, gives the material a texture picked at random: every
// texture is used once before any repeats, and never the same one twice in a row.
class SpriteChanger : public engine::Component {
    MM_COMPONENT(SpriteChanger, engine::Component)

  public:
    static void describe(engine::TypeBuilder<SpriteChanger>& t);

    std::vector<std::string> sprites;       // texture names
    engine::Ref<engine::MeshRenderer> mat;  // what wears the texture
    int last = 0;
    std::vector<int> previous;

    void onEnable() override { SelectRandomEffect(); }
    void SelectRandomEffect();
};

}  // namespace game
