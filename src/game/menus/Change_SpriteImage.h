#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

// Holds the car dashboard's arrow image, its button and the arrow sprites for other code
// to reach through `instance`; it does nothing by itself.
class Change_SpriteImage : public engine::Component {
    MM_COMPONENT(Change_SpriteImage, engine::Component)

  public:
    static void describe(engine::TypeBuilder<Change_SpriteImage>& t) {
        MM_FIELDS(t, img, btn, arrows);
    }
    static inline engine::Ref<Change_SpriteImage> instance;

    engine::Ref<engine::Image> img;
    engine::Ref<engine::Button> btn;
    std::vector<std::string> arrows;  // sprite names

    void awake() override {
        if (!instance) instance = this;
    }
};

}  // namespace game
