#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

// The robot panel: browse the three robots (their preview and powers), see the coin
// balance, and buy the two locked robots with coins. The robot shown is stored as the
// one to play.
class VehicleSelection : public engine::Component {
    MM_COMPONENT(VehicleSelection, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<VehicleSelection>& t);
    // The last panel created.
    static inline engine::Ref<VehicleSelection> instance;

    static constexpr int kRobots = 3;
    // The robot's price in coins; 0 for the free one.
    static int priceOf(int index);

    std::vector<ObjectRef> vehicles;     // previews, by robot
    std::vector<ObjectRef> robotPowers;  // powers panels, by robot
    ObjectRef vlockImages;
    ObjectRef unlockBtns;
    ObjectRef NextBtn;
    std::vector<ObjectRef> UnlockLable;  // entry 0 for robot 1, entry 1 for robot 2
    ObjectRef unlockDialogue;
    ObjectRef NoUnlockLevelDialogue;
    std::vector<engine::Ref<engine::Text>> Coin;
    int vIndex = 0;
    int totalGOld = 0;
    std::string ClickSound;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // "left", "right", "unlock", "yes", "no"; any other name does nothing.
    void ButtonClick(std::string btnName);
    void UpdateCoins();
    void RobotPowers();
    void HideVehicles();
    void UnLockVehicles();
    void UnlockedVehicles();
    void UnlockLevelCheck();
    void DecreaseCoin();
    void Waitt();

  private:
    bool unlocked(int index) const;
    void browse(int step);
    void confirmUnlock();
    void click();
    int readBalance() const;
};

}  // namespace game
