#pragma once

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace game {

// The splash timer: after a few seconds of game time, loads the scene of a build index.
class StartNextScene : public engine::Component {
    MM_COMPONENT(StartNextScene, engine::Component)

  public:
    static void describe(engine::TypeBuilder<StartNextScene>& t) {
        MM_FIELDS(t, mNextScene, mPlaySceneInSeconds);
        MM_ROUTINES(t, PlayScene);
    }

    int mNextScene = 0;
    float mPlaySceneInSeconds = 6;

    void start() override { startRoutine("PlayScene"); }

    engine::Routine PlayScene() {
        co_await engine::WaitForSeconds{mPlaySceneInSeconds};
        world().scenes().load(mNextScene);
    }
};

}  // namespace game
