/*
 * Switches the panels of one canvas: an operation hides the panels it names and shows its target.
 * Choosing a card takes two steps: a hover operation passes the index through highlight, which
 * checks it and shows the confirm button, and the matching Select operation acts on the number
 * kept. The mode and sub-choice go to the preference store, while the level list, reached through
 * LevelSelection::instance, is told which unlocks to show. That list files a pick under the stored
 * mode, so the mode must be written before the player picks a level.
 */
#include "game/menus/MianmenuUimanager.h"

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LinkNames.h"
#include "game/menus/MenuHelpers.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/Links.h"

namespace game {
namespace {

using menu::show;

constexpr float kBannerDelay = 1.0f;
constexpr char kMenuEvent[] = "MainMenu";

// The level list the menu hands over to; a warning when the scene has none.
LevelSelection* levelList(const char* asked) {
    // Looked up afresh on each call, so a list that replaces an earlier one is found. Callers must
    // test for null and then skip their list step.
    LevelSelection* list = LevelSelection::instance.get();
    if (!list) {
        engine::log::warn("MianmenuUimanager", std::string("no level list for ") + asked);
    }
    return list;
}

}  // namespace

void MianmenuUimanager::describe(engine::TypeBuilder<MianmenuUimanager>& t) {
    MM_FIELDS(t, Mainmenu, levelSelection, robotSelection, robotSelectionStore, characterSelection,
              ModeSelection, AdvancedMode, CustomSelection, Exitpanel, ClickSound, ClickSound_2,
              modenumber, SelectHover, Selectbtn, advancednumber, SelectairHover, Selectairbtn,
              advnumber, SelectadvancedHover, Selectaadvancedbtn);
    MM_OPS(t, Main_Menu, Robot_Selection, Mode_Selection, Classic_Mode, Air_Custom_Selection,
           AirMode_Selection, Advanced_Selection, AdvancedMode_Selection, Level_Selection_2,
           ExitGame, showexitpanel, close, ExitYes, MoreBtn, MoreGames, Rateus, AdBtn,
           SelectMode_Hover, SelectMode, airMode_Hover, SelectAirMode, AdvancedMode_Hover,
           SelectAdvancedMode, CallBanner);
}

void MianmenuUimanager::awake() {
    if (!instance) instance = this;
    // A level may have been left with all sound muted.
    world().setListenerVolume(1);
}

void MianmenuUimanager::start() {
    // A level may have been left with time stopped.
    world().time().setTimeScale(1);
    // Opening uses the same path as the button, click sound included.
    Main_Menu();
    invoke("CallBanner", kBannerDelay);
    engine::Analytics::of(world()).progressionEvent(std::string(engine::ProgressionStatus::kStart),
                                                    kMenuEvent);
}

// Set every frame, so whatever hides or locks the cursor while the menu is open is undone at the
// next update.
void MianmenuUimanager::update() {
    engine::Input& in = world().input();
    in.setCursorVisible(true);
    in.setCursorLocked(false);
}

void MianmenuUimanager::click(const std::string& clip) {
    menu::playClick(*this, clip);
}

void MianmenuUimanager::Main_Menu() {
    click(ClickSound);
    for (const ObjectRef* panel : {&levelSelection, &robotSelection, &robotSelectionStore,
                                   &ModeSelection, &AdvancedMode, &characterSelection}) {
        show(*panel, false);
    }
    show(Mainmenu, true);
}

// Three panels together make up the robot screen. The advert is requested after they are switched.
void MianmenuUimanager::Robot_Selection() {
    click(ClickSound);
    for (const ObjectRef* panel : {&Mainmenu, &levelSelection, &AdvancedMode, &ModeSelection}) {
        show(*panel, false);
    }
    for (const ObjectRef* panel : {&robotSelection, &characterSelection, &robotSelectionStore}) {
        show(*panel, true);
    }
    ads::callInterstitial();
}

// Hiding Selectbtn and Selectairbtn means a card has to be highlighted again before either can be
// pressed. The numbers kept from earlier picks are not reset.
void MianmenuUimanager::Mode_Selection() {
    click(ClickSound);
    for (const ObjectRef* panel :
         {&Mainmenu, &levelSelection, &robotSelection, &robotSelectionStore, &CustomSelection,
          &characterSelection, &AdvancedMode, &Selectbtn, &Selectairbtn}) {
        show(*panel, false);
    }
    show(ModeSelection, true);
}

void MianmenuUimanager::Classic_Mode(int mode) {
    click(ClickSound);
    for (const ObjectRef* panel :
         {&Mainmenu, &robotSelection, &robotSelectionStore, &characterSelection, &ModeSelection}) {
        show(*panel, false);
    }
    show(levelSelection, true);
    // Any other number still opens the level panel but leaves the stored mode and the list's
    // unlocks unchanged.
    if (mode != static_cast<int>(Mode::Classic) && mode != static_cast<int>(Mode::Tank)) return;
    world().prefs().setInt(keys::kMode, mode);
    if (LevelSelection* list = levelList("classic or tank")) {
        if (mode == static_cast<int>(Mode::Tank)) {
            list->UnlockLevels_TankMode();
        } else {
            list->UnlockLevels();
        }
    }
}

// First half of the air choice: it stores the mode and opens the sub-choice, and AirMode_Selection
// then stores which one was taken.
void MianmenuUimanager::Air_Custom_Selection() {
    click(ClickSound);
    for (const ObjectRef* panel :
         {&Mainmenu, &robotSelection, &robotSelectionStore, &characterSelection}) {
        show(*panel, false);
    }
    show(CustomSelection, true);
    world().prefs().setInt(keys::kMode, static_cast<int>(Mode::Air));
}

// Does not write the mode itself, so it counts on Air_Custom_Selection having stored Mode::Air
// earlier.
void MianmenuUimanager::AirMode_Selection(int air) {
    click(ClickSound);
    for (const ObjectRef* panel :
         {&robotSelection, &ModeSelection, &robotSelectionStore, &characterSelection}) {
        show(*panel, false);
    }
    show(levelSelection, true);
    if (LevelSelection* list = levelList("air")) list->UnlockLevels_Air();
    world().prefs().setInt(keys::kAir, air);
}

// Stores nothing, unlike the air path: leaving the sub-choice without confirming keeps the
// previously stored mode.
void MianmenuUimanager::Advanced_Selection() {
    click(ClickSound);
    show(Mainmenu, false);
    show(robotSelection, false);
    show(AdvancedMode, true);
}

// Writes the mode and the sub-choice together, since Advanced_Selection wrote neither.
void MianmenuUimanager::AdvancedMode_Selection(int advanced) {
    click(ClickSound);
    for (const ObjectRef* panel :
         {&robotSelection, &characterSelection, &Mainmenu, &AdvancedMode}) {
        show(*panel, false);
    }
    show(levelSelection, true);
    if (LevelSelection* list = levelList("advanced")) list->UnlockLevels_Advanced();
    world().prefs().setInt(keys::kMode, static_cast<int>(Mode::Advanced));
    world().prefs().setInt(keys::kAdvanced, advanced);
}

// The level list's way back to the title panel; silent.
void MianmenuUimanager::Level_Selection_2() {
    for (const ObjectRef* panel : {&levelSelection, &robotSelection, &ModeSelection,
                                   &robotSelectionStore, &characterSelection}) {
        show(*panel, false);
    }
    show(Mainmenu, true);
}

// Only opens the question; ExitYes does the quitting.
void MianmenuUimanager::ExitGame() {
    show(Exitpanel, true);
}

void MianmenuUimanager::showexitpanel() {
    show(Exitpanel, true);
}

void MianmenuUimanager::close() {
    show(Exitpanel, false);
}

void MianmenuUimanager::ExitYes() {
    engine::Application::Quit(world());
}

void MianmenuUimanager::MoreBtn() {
    click(ClickSound);
    engine::Links& links = engine::Links::of(world());
    links.openURL(links.address(links::kDeveloperPage));
}

// The address comes from the caller and is opened as given, while MoreBtn and AdBtn look theirs up
// by name.
void MianmenuUimanager::MoreGames(std::string url) {
    click(ClickSound);
    engine::Links::of(world()).openURL(url);
}

void MianmenuUimanager::Rateus() {
    click(ClickSound);
    engine::Links::of(world()).openURL(engine::storePageUrl());
}

void MianmenuUimanager::AdBtn() {
    click(ClickSound);
    engine::Links& links = engine::Links::of(world());
    links.openURL(links.address(links::kCrossPromotedGame));
}

// The check comes before any change, so a refused index leaves the frames, sound and confirm
// button alone, and the false result makes the caller keep its old number. With three frames,
// index 2 is accepted and 3 is refused. Hiding the whole list first leaves a single frame lit.
bool MianmenuUimanager::highlight(std::vector<ObjectRef>& frames, int index,
                                  const ObjectRef& confirm, const char* operation) {
    if (!menu::inRange(index, frames.size(), "MianmenuUimanager",
                       std::string(operation) + ": card")) {
        return false;
    }
    click(ClickSound_2);
    menu::showAll(frames, false);
    show(frames[static_cast<size_t>(index)], true);
    show(confirm, true);
    return true;
}

// The card index doubles as the Mode value that SelectMode compares, so the order of SelectHover
// has to follow Mode.
void MianmenuUimanager::SelectMode_Hover(int mode) {
    if (highlight(SelectHover, mode, Selectbtn, "SelectMode_Hover")) modenumber = mode;
}

// advancednumber belongs to the air cards; the advanced cards keep theirs in advnumber.
void MianmenuUimanager::airMode_Hover(int mode) {
    if (highlight(SelectairHover, mode, Selectairbtn, "airMode_Hover")) advancednumber = mode;
}

void MianmenuUimanager::AdvancedMode_Hover(int mode) {
    if (highlight(SelectadvancedHover, mode, Selectaadvancedbtn, "AdvancedMode_Hover")) {
        advnumber = mode;
    }
}

// Plays no click itself, because the operations it hands over to play their own. Free mode goes to
// the level list's FreeMode, which stores the mode and starts the load.
void MianmenuUimanager::SelectMode() {
    if (modenumber == static_cast<int>(Mode::Free)) {
        // The mode panel stays under the free mode's loading dialog.
        if (LevelSelection* list = levelList("free mode")) list->FreeMode();
        return;
    }
    // Hidden here because Air_Custom_Selection and Advanced_Selection do not hide this panel
    // themselves.
    show(ModeSelection, false);
    switch (static_cast<Mode>(modenumber)) {
        case Mode::Classic:
            Classic_Mode(0);
            break;
        case Mode::Tank:
            Classic_Mode(1);
            break;
        case Mode::Air:
            Air_Custom_Selection();
            break;
        case Mode::Advanced:
            Advanced_Selection();
            break;
        default:
            break;
    }
}

// Accepts 0 to 2, so a highlighted fourth card, index 3, would get the sound and nothing more. The
// number starts at 0, which stands for the first card until another is highlighted.
void MianmenuUimanager::SelectAirMode() {
    click(ClickSound_2);
    if (advancednumber >= 0 && advancednumber <= 2) AirMode_Selection(advancednumber);
}

// Same limits as SelectAirMode, applied to advnumber.
void MianmenuUimanager::SelectAdvancedMode() {
    click(ClickSound_2);
    if (advnumber >= 0 && advnumber <= 2) AdvancedMode_Selection(advnumber);
}

// Cancelling by name drops a delayed call still waiting from start, so running this operation
// early does not lead to a second request.
void MianmenuUimanager::CallBanner() {
    ads::callBanner();
    cancelInvoke("CallBanner");
}

}  // namespace game
