#include "game/bot/MenuPilot.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace game {
namespace {

// The menu scenes' button names (data/scenes), in the order the bot tries them: a dialog
// first, then each panel's confirm button before its cards, so a highlighted card is
// confirmed rather than picked again.
constexpr const char* kDialogs[] = {"YesButton", "CloseRewardButton", "ClaimButton",
                                    "CloseCalendarButton"};
constexpr char kPlayLevel[] = "PlayLevelButton";
constexpr char kNextPage[] = "NextPageButton";
constexpr char kLevelPrefix[] = "Level";
constexpr char kSelectAir[] = "SelectAirButton";
constexpr char kAirCard[] = "AirCard";
constexpr char kSelectAdvanced[] = "SelectAdvancedButton";
constexpr char kAdvancedCard[] = "AdvancedCard";
constexpr char kSelectMode[] = "SelectModeButton";
constexpr char kModeCard[] = "ModeCard";
constexpr const char* kOnwards[] = {"NextButton", "PlayButton"};
// A full-screen advert covers every screen until its close button shows (the window's ad
// overlay): the bot closes it first.
constexpr char kAdClose[] = "Close";
// The level scene's outcome dialogs.
constexpr char kNextLevel[] = "Next";
constexpr char kRestart[] = "RestartButton";

// A stored choice the menus offer, else the first.
int storedChoice(engine::World& world, const char* key, int count) {
    const int value = world.prefs().getInt(key);
    return value >= 0 && value < count ? value : 0;
}

}  // namespace

MenuPilot::MenuPilot(engine::World& world)
    : world_(world), ui_(std::make_unique<engine::UiEventSystem>(world)) {}

MenuPilot::~MenuPilot() = default;

bool MenuPilot::due() const {
    return world_.time().unscaledTimePrecise() - lastPress_ >= kPressInterval;
}

bool MenuPilot::press(const std::string& name) {
    const engine::Screen& screen = engine::Screen::of(world_);
    ui_->setScreenSize(screen.width(), screen.height());
    for (const engine::UiElement& e :
         engine::collectUiElements(world_, screen.width(), screen.height())) {
        if (e.object->name() != name) continue;
        auto* button = e.object->getComponent<engine::Button>();
        if (!button || !button->isInteractable()) continue;
        const engine::Vec2 centre{e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
        if (ui_->hitTest(centre) != button) continue;  // covered by something else
        ui_->pointerDown(engine::UiEventSystem::kMouse, centre);
        ui_->pointerUp(engine::UiEventSystem::kMouse, centre);
        lastPress_ = world_.time().unscaledTimePrecise();
        pressed_.push_back(name);
        engine::log::debug("MenuPilot", "pressed " + name);
        return true;
    }
    return false;
}

bool MenuPilot::pressFirst(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (press(name)) return true;
    }
    return false;
}

std::string MenuPilot::highestLevel() const {
    for (int level = kLevelsPerMode; level >= 1; --level) {
        const std::string name = kLevelPrefix + std::to_string(level);
        engine::GameObject* found = nullptr;
        world_.forEachObject(
            [&](engine::GameObject& o) {
                if (o.name() == name && o.getComponent<engine::Button>()) found = &o;
                return found == nullptr;
            },
            true);
        if (found && found->getComponent<engine::Button>()->interactable) return name;
    }
    return "";
}

bool MenuPilot::poll() {
    if (!due()) return false;
    std::vector<std::string> order{kAdClose};
    order.insert(order.end(), std::begin(kDialogs), std::end(kDialogs));
    order.emplace_back(kPlayLevel);
    const std::string level = highestLevel();
    if (!level.empty()) order.push_back(level);
    order.emplace_back(kSelectAir);
    order.push_back(kAirCard + std::to_string(storedChoice(world_, keys::kAir, 3)));
    order.emplace_back(kSelectAdvanced);
    order.push_back(kAdvancedCard + std::to_string(storedChoice(world_, keys::kAdvanced, 3)));
    order.emplace_back(kSelectMode);
    order.push_back(kModeCard + std::to_string(storedChoice(world_, keys::kMode, 5)));
    order.insert(order.end(), std::begin(kOnwards), std::end(kOnwards));
    if (pressFirst(order)) return true;
    // The level to play is on a later page.
    return !level.empty() && press(kNextPage);
}

bool MenuPilot::closeAdvert() {
    return due() && press(kAdClose);
}

bool MenuPilot::leaveOutcome() {
    return due() && pressFirst({kAdClose, kNextLevel, kRestart});
}

}  // namespace game
