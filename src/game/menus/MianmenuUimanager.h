#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// The main menu's one controller: it switches the menu canvas's panels (title, robots,
// modes, the air and advanced sub-choices, the level list, the exit question), stores the
// chosen mode and sub-choice, tells the level list which mode to show and asks for the
// menu's adverts. It loads no scene itself.
class MianmenuUimanager : public engine::Component {
    MM_COMPONENT(MianmenuUimanager, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<MianmenuUimanager>& t);
    // The first live controller; a later one leaves it in place.
    static inline engine::Ref<MianmenuUimanager> instance;

    ObjectRef Mainmenu, levelSelection, robotSelection, robotSelectionStore, characterSelection,
        ModeSelection, AdvancedMode, CustomSelection, Exitpanel;
    std::string ClickSound, ClickSound_2;  // clip names

    int modenumber = 0;
    std::vector<ObjectRef> SelectHover;
    ObjectRef Selectbtn;
    int advancednumber = 0;
    std::vector<ObjectRef> SelectairHover;
    ObjectRef Selectairbtn;
    int advnumber = 0;
    std::vector<ObjectRef> SelectadvancedHover;
    ObjectRef Selectaadvancedbtn;

    void awake() override;
    void start() override;
    void update() override;

    // Panels.
    void Main_Menu();
    void Robot_Selection();
    void Mode_Selection();
    void Classic_Mode(int mode);
    void Air_Custom_Selection();
    void AirMode_Selection(int air);
    void Advanced_Selection();
    void AdvancedMode_Selection(int advanced);
    void Level_Selection_2();
    void ExitGame();
    void showexitpanel();
    void close();
    void ExitYes();

    // Links.
    void MoreBtn();
    void MoreGames(std::string url);
    void Rateus();
    void AdBtn();

    // Card highlights and their confirm buttons.
    void SelectMode_Hover(int mode);
    void SelectMode();
    void airMode_Hover(int mode);
    void SelectAirMode();
    void AdvancedMode_Hover(int mode);
    void SelectAdvancedMode();

    void CallBanner();

  private:
    void click(const std::string& clip);
    // Shows entry `index` of `frames` and the confirm button; false, with a warning, for an
    // index outside the list.
    bool highlight(std::vector<ObjectRef>& frames, int index, const ObjectRef& confirm,
                   const char* operation);
};

}  // namespace game
