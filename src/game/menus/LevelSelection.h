#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Button;
class Image;
}  // namespace engine

namespace game {

// The main menu's level list: one button per level on three pages, playable up to the
// mode's highest unlocked level. A pick is stored as the mode's current level; playing
// loads the level scene behind a loading dialog whose bar fills with the load. It also
// starts free mode, which has no level to pick.
class LevelSelection : public engine::Component {
    MM_COMPONENT(LevelSelection, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<LevelSelection>& t);
    // The last list created.
    static inline engine::Ref<LevelSelection> instance;

    static constexpr int kPages = 3;

    std::vector<ObjectRef> levelBtns;  // in level order; each has a Button
    std::vector<ObjectRef> BtnText;    // labels, shown for unlocked levels
    std::vector<ObjectRef> BtnHover;   // highlight frames
    // Marks, same order: the one of the mode's current level is shown with its list.
    std::vector<ObjectRef> BtnCurrent;
    ObjectRef Selectbtn;               // play
    std::vector<ObjectRef> levelbags;  // the pages
    int bagindex = 0;
    engine::Ref<engine::Button> leftbtn;
    int unlocklevels = 0;            // classic
    int unlocklevels_Companion = 0;  // tank
    int unlocklevels_advanced = 0;   // air or advanced
    int mode = 0;
    std::string ClickSound, ClickSound_2;      // level pick; page turn
    engine::Ref<engine::AudioSource> myAudio;  // back-to-menu click
    ObjectRef LoadingDailog, LoadingDailog_freemode;
    engine::Ref<engine::Image> LoadingFiller, LoadingFiller_freemode;
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad, asyncLevelLoad_freemode;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void UnlockLevels();
    void UnlockLevels_TankMode();
    void UnlockLevels_Air();
    void UnlockLevels_Advanced();
    void SelectLevel(int levelNo);
    void PlayLevel();
    void FreeMode();
    void Left();
    void Right();
    void levelbagbox();
    void BackToMenu();
    void PlayClickSound();
    engine::Routine Loading(std::string LevelName);
    engine::Routine Loading_FreeMode(std::string LevelName);

  private:
    void refresh(int listMode, int& field);
    void showPage(int page);
};

}  // namespace game
