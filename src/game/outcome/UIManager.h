#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

// The gameplay HUD and outcome flow: the level score, rewards credited to the coin balance,
// victory and defeat with their delays, pause, unlocking and leaving the level.
class UIManager : public engine::Component {
    MM_COMPONENT(UIManager, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<UIManager>& t);
    static inline engine::Ref<UIManager> instance;

    int currentPoints = 0;
    int mode = 0;
    bool iscomplete = false;
    engine::Ref<engine::Text> gainedPTS, freemodePTS, totalPTS, scorePopUp, totalcoins;
    ObjectRef PauseDialouge, LoadingDialouge, WinDialouge, LoseDialouge;
    ObjectRef Next, victoryImg, levelcompletehurdle;
    std::vector<ObjectRef> hidecanvas;
    std::vector<ObjectRef> missile;

    void awake() override;
    void start() override;
    void update() override;

    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void NextLevel();
    void AddToReward(int enemyPoints, bool enemy);
    void AddToVehicleReward(int enemyPoints);
    void ShowLevelPoints();
    void PlayerVictory();
    void WinDelay();
    void WinAnimationDelay();
    void LoseDelay();
    void LoseTimeDelay();
    void timeover();
    void GameOverUI(bool result);
    void UnlockLevel();
    engine::Routine Loading(std::string sceneName);
    void MissileLaunch(bool launch);
    void VoiceOverSOunds();
    engine::Routine SpawnEnemy(int value);

  private:
    void reward(int enemyPoints, bool voiceOver, bool replaceEnemy);
    // The victory is scheduled once, at the reward that reaches the target: later rewards
    // (a blow that kills several, shots still in flight) count but do not win again.
    bool victoryScheduled_ = false;
    void setHoming(bool homing);
    void leaveTo(const char* sceneName);
};

}  // namespace game
