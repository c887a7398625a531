#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace engine {

class GameObject;

// Builds the looks under its object the first time the object is shown, so a scene with
// many levels holds the scenery of the one in play, not of all of them.
class SceneryBuilder : public Component {
    MM_COMPONENT(SceneryBuilder, Component)

  public:
    static void describe(TypeBuilder<SceneryBuilder>&) {}

    std::function<void(GameObject&)> build;

    bool built() const { return built_; }
    void awake() override;

  private:
    bool built_ = false;
};

}  // namespace engine
