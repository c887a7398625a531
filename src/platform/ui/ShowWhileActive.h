#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

// Shows its targets only while `source` is shown: controls that only make sense for one
// thing in the scene (a form's own buttons) disappear while it is away.
class ShowWhileActive : public Component {
    MM_COMPONENT(ShowWhileActive, Component)

  public:
    static void describe(TypeBuilder<ShowWhileActive>& t);

    Ref<GameObject> source;
    std::vector<Ref<GameObject>> targets;

    void lateUpdate() override;
};

}  // namespace engine
