/*
 * Keeps the robot panel in line with vIndex, the robot on show, and with the preferences that hold
 * purchases and the choice. ButtonClick routes by name: the arrows go to browse, "unlock" opens
 * one of two dialogs depending on the balance, and "yes" goes to confirmUnlock, which records the
 * purchase and takes the coins. browse does not show the new preview or its unlock label itself;
 * fixedUpdate does so on the next physics step.
 */
#include "game/menus/VehicleSelection.h"

#include "game/menus/DailyRewards.h"
#include "game/menus/MenuHelpers.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using menu::show;

constexpr float kHidePreviewsDelay = 1.0f;

}  // namespace

// An index without a robot also gives 0, so a price of 0 does not prove that the robot exists.
int VehicleSelection::priceOf(int index) {
    const RobotSelection* robot = robotSelection(index);
    return robot ? robot->unlockCost : 0;
}

void VehicleSelection::describe(engine::TypeBuilder<VehicleSelection>& t) {
    MM_FIELDS(t, vehicles, robotPowers, vlockImages, unlockBtns, NextBtn, UnlockLable,
              unlockDialogue, NoUnlockLevelDialogue, Coin, vIndex, totalGOld, ClickSound);
    MM_OPS(t, ButtonClick, UpdateCoins, RobotPowers, HideVehicles, UnLockVehicles, UnlockedVehicles,
           UnlockLevelCheck, DecreaseCoin, Waitt);
}

void VehicleSelection::awake() {
    instance = this;
}

void VehicleSelection::start() {
    show(NextBtn, true);
    UpdateCoins();
    // The panel begins at robot 0 whatever was chosen before, and the stored choice is reset with
    // it so that the two agree.
    vIndex = 0;
    world().prefs().setInt(keys::kVehicleIndex, 0);
    RobotPowers();
    // Previews the scene left shown go; the physics step brings back the current one.
    invoke("Waitt", kHidePreviewsDelay);
}

void VehicleSelection::Waitt() {
    HideVehicles();
}

// The manager's total wins while there is a manager; the stored preference serves when there is
// none.
int VehicleSelection::readBalance() const {
    if (const playerPreferenceManagerScript* manager =
            playerPreferenceManagerScript::instance.get())
        return manager->GetTotalGolds();
    return world().prefs().getInt(keys::kTotalGolds);
}

// Robot 0 is owned without a stored purchase; the others need a non-zero entry under their own
// key.
bool VehicleSelection::unlocked(int index) const {
    return index == 0 || world().prefs().getInt(keys::vehicleBoughtKey(index)) != 0;
}

// Turns the current preview on again at every physics step, which undoes HideVehicles for that
// robot. It never turns a preview off; that is left to browse and Waitt.
void VehicleSelection::fixedUpdate() {
    if (vIndex >= 0 && vIndex < static_cast<int>(vehicles.size())) {
        show(vehicles[static_cast<size_t>(vIndex)], true);
    }
    // The free robot has nothing to buy, so the lock picture, the unlock button and both dialogs
    // are kept hidden while it is on show.
    if (vIndex == 0) UnLockVehicles();
    menu::showAll(UnlockLable, false);
    if (vIndex == 0 || world().prefs().getInt(keys::vehicleBoughtKey(vIndex)) == 1) return;
    const size_t label = vIndex == 1 ? 0 : 1;
    if (label < UnlockLable.size()) show(UnlockLable[label], true);
}

void VehicleSelection::click() {
    menu::playClick(*this, ClickSound);
}

void VehicleSelection::ButtonClick(std::string btnName) {
    if (btnName == "left") {
        browse(-1);
    } else if (btnName == "right") {
        browse(1);
    } else if (btnName == "unlock") {
        click();
        UnlockLevelCheck();
    } else if (btnName == "yes") {
        confirmUnlock();
    } else if (btnName == "no") {
        click();
        show(NoUnlockLevelDialogue, false);
        show(unlockDialogue, false);
    }
}

void VehicleSelection::browse(int step) {
    // Needed because fixedUpdate only turns previews on: without it the previous robot would stay
    // visible beside the new one.
    HideVehicles();
    click();
    // Wraps at both ends. In C++ the remainder keeps the sign, so left from robot 0 gives -1 % 3 =
    // -1, and adding 3 leads to robot 2; right from robot 2 gives 3 % 3 = 0.
    vIndex = ((vIndex + step) % kRobots + kRobots) % kRobots;
    RobotPowers();
    const bool owned = unlocked(vIndex);
    show(vlockImages, !owned);
    show(unlockBtns, !owned);
    show(NextBtn, owned);
    // Stored also for a locked robot: the panel offers no way on (NextBtn) until it is bought.
    world().prefs().setInt(keys::kVehicleIndex, vIndex);
}

void VehicleSelection::UnlockLevelCheck() {
    totalGOld = readBalance();
    // A balance equal to the price is enough. The two dialogs get opposite states, so a reopened
    // check replaces the earlier answer.
    const bool affordable = totalGOld >= priceOf(vIndex);
    show(NoUnlockLevelDialogue, !affordable);
    show(unlockDialogue, affordable);
}

// Buying acts only from the open confirm dialog, for a robot still locked, and checks the
// balance again: it may have changed since the dialog opened, and it never goes below 0.
void VehicleSelection::confirmUnlock() {
    const bool asked = unlockDialogue && unlockDialogue->activeSelf();
    if (!asked || unlocked(vIndex)) {
        engine::log::warn("VehicleSelection",
                          "\"yes\" without an open unlock dialog for a locked robot; ignored");
        return;
    }
    click();
    totalGOld = readBalance();
    if (totalGOld < priceOf(vIndex)) {
        show(NoUnlockLevelDialogue, true);
        show(unlockDialogue, false);
        return;
    }
    menu::showAll(UnlockLable, false);
    // UnLockVehicles only hides the lock objects; UnlockedVehicles stores the purchase. Both
    // UnlockedVehicles and DecreaseCoin work on vIndex, so it must not change between them.
    UnLockVehicles();
    UnlockedVehicles();
    DecreaseCoin();
    show(NextBtn, true);
    show(unlockDialogue, false);
}

void VehicleSelection::DecreaseCoin() {
    // Paying is a credit of the negated price: a robot for 300 coins credits -300. The balance is
    // not checked here, but by confirmUnlock beforehand.
    creditCoins(world(), -priceOf(vIndex));
    UpdateCoins();
}

void VehicleSelection::UpdateCoins() {
    totalGOld = readBalance();
    for (const engine::Ref<engine::Text>& text : Coin) {
        if (text) text->text = " " + std::to_string(totalGOld);
    }
}

void VehicleSelection::RobotPowers() {
    menu::showAll(robotPowers, false);
    // An index without a powers panel leaves them all hidden.
    if (vIndex >= 0 && vIndex < static_cast<int>(robotPowers.size())) {
        show(robotPowers[static_cast<size_t>(vIndex)], true);
    }
}

void VehicleSelection::HideVehicles() {
    menu::showAll(vehicles, false);
}

void VehicleSelection::UnLockVehicles() {
    for (const ObjectRef* o :
         {&vlockImages, &unlockBtns, &NoUnlockLevelDialogue, &unlockDialogue}) {
        show(*o, false);
    }
}

void VehicleSelection::UnlockedVehicles() {
    // Robot 0 is left out because unlocked never looks for its record.
    if (vIndex > 0 && vIndex < kRobots) world().prefs().setInt(keys::vehicleBoughtKey(vIndex), 1);
}

}  // namespace game
