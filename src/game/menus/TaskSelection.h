#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Image;
}  // namespace engine

namespace game {

// A one-page list of classic levels ("tasks") for the layout where the level choice has a
// scene of its own: the unlocked tasks can be pressed, and a press loads the level scene
// behind a loading dialog; the back button loads the main menu.
class TaskSelection : public engine::Component {
    MM_COMPONENT(TaskSelection, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<TaskSelection>& t);

    std::vector<ObjectRef> LevelButtons;  // in order; each has a Button
    engine::Ref<engine::AudioSource> AudioPlayer;
    std::string ClickSound;
    ObjectRef LoadingDialog;
    engine::Ref<engine::Image> LoadingImage;
    bool IsLoading = false;
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;
    int LevelsUnlocked = 0;

    void awake() override;
    void update() override;

    // `i`: the task's number as its button passes it (0 for the first task).
    void TaskButtonPress(int i);
    void BackButtonMain();
    void PlayClickSound();
    engine::Routine Loading(std::string LevelName);
};

}  // namespace game
