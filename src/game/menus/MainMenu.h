#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Image;
}  // namespace engine

namespace game {

// The title screen of the layout whose level list and robot shop are scenes of their own
// ("LevelSelection", "CarShop"): it loads them behind a loading dialog, opens the store
// links and asks before quitting.
class MainMenu : public engine::Component {
    MM_COMPONENT(MainMenu, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<MainMenu>& t);

    ObjectRef LoadingDailog;
    engine::Ref<engine::AudioSource> SFXPlayer;
    std::string ClickSound;
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;
    engine::Ref<engine::Image> LoadingImage;
    bool IsLoading = false;
    ObjectRef ExitDialog, AllButtons;

    void awake() override;
    void start() override;
    void update() override;

    void PlayButton();
    void CarShop();
    void MoreGamesButton();
    void RateUsButton();
    void OnPressExit();
    void OnExitNo();
    void OnExitYes();
    void PlayClickSound();
    engine::Routine Loading(std::string sceneName);

  private:
    void click();
};

}  // namespace game
