#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/progress/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {
class Text;
class Image;
class MinimapController;
}  // namespace engine

namespace game {

class LevelStats;

// Drives one play session of the gameplay scene: reads the stored choices, starts the
// level, places the player, spawns the enemy waves and keeps the player's health and the
// objective texts.
class GameManager : public engine::Component {
    MM_COMPONENT(GameManager, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<GameManager>& t);
    static inline engine::Ref<GameManager> instance;

    // Session: copies of the stored choices.
    int mode = 0;
    int advanced = 0;
    int airmode = 0;
    int robotselection = 0;
    int levelNo = 0;

    // Level.
    ObjectRef Levels;
    ObjectRef activeLevel;
    engine::Ref<LevelStats> levelStats;
    float targetTime = 0;
    ObjectRef playerPosition;

    // Forms, morph placeholders and the form under control.
    ObjectRef robotPlayer, Car1Player, Car2Player, Car3Player, dragonplayer, miniDragonplayer,
        miniDragon2player, dinoplayer, elephantplayer, bullplayer;
    ObjectRef robotToVehicle, RobotToOthers, RobotToLion;
    ObjectRef activePlayer;
    int player_num = 0;
    bool isTransforming = false;
    bool isDragonFly = false;

    // Cameras and control canvases, one per form family.
    ObjectRef mainCamera, carCamera, dragonCamera, minidragonCamera, minidragon2Camera, dinoCamera,
        elephantCamera, bullCamera;
    ObjectRef player_Canvas, carCanvas, dragon_canvas, minidragoncanvas, minidragon2Canvas,
        dinoCanvas, elephantCanvas, bullCanvas;

    // HUD.
    ObjectRef generalUI, bars, levelbar, freemodebar;
    engine::Ref<engine::Text> levelnotext;
    engine::Ref<engine::Image> healthbar;
    std::vector<ObjectRef> transformBtn;
    engine::Ref<engine::MinimapController> minimapController;

    // Health and prompts.
    float playerHealth = 100;
    bool deadOnce = true;
    bool gameOver = false;
    engine::TemplateRef blast;
    ObjectRef Levelinfopanel;
    engine::Ref<engine::Text> Levelinfopaneltext;
    ObjectRef messageprompt;
    engine::Ref<engine::Text> messagetext;

    // Waves.
    int alwaysActiveEnemies = 0;
    int enemyCounter = 0;
    int advancedCounter1 = 0, advancedCounter2 = 0, advancedCounter3 = 0;
    std::vector<int> randomPoints;
    ObjectRef spawnPoints;
    std::vector<engine::TemplateRef> enemies, Advancedmode_enemies_1, Advancedmode_enemies_2,
        Advancedmode_enemies_3, FlyingEnemy;
    std::vector<ObjectRef> CarSpawnAi;
    int randomEnemy = 0;
    int advancedEnemy = 0, advancedEnemy2 = 0, advancedEnemy3 = 0;
    int spawnCounter = 0;
    bool spawnOnce = true;
    bool spOnce = false;
    int num = 0;

    // Outcome sounds.
    ObjectRef levelcompletesound, levelfailedsound;

    void awake() override;
    void start() override;

    void StartLevel();
    void SP_Player();
    void DinoMode();
    void DragonMode();
    void MiniDragonMode();
    void MiniDragon2Mode();

    void SpawnEnemy();
    bool CheckSpawnRand(int randspawn);
    void SpawnEnemyCarAi();
    void SpawnEnemyOnce(int spawnValue);

    // Form switching: hides the form in control, shows a morph placeholder and, after
    // `time` seconds of game time, the new form.
    void Transformation(int player);
    engine::Routine Conversion(float time);

    void ReducePlayerHealth(float damage);
    void ActivateObjectiveBox(std::string message);
    engine::Routine Typer(std::string instruction);
    void HideInfoPanel();
    void Promptmessage(std::string message);
    void Hidepromptmessage();

  private:
    struct FormParts {
        ObjectRef* form;
        ObjectRef* camera;
        ObjectRef* canvas;
    };
    // The form a switch concerns for the current robot selection; empty when the switch or
    // the selection is out of range (the switch then stops after hiding the shared UI).
    std::optional<FormParts> switchTarget(int player);
    FormParts partsOf(Form form);
    // The placeholder a switch shows, or ends at.
    const ObjectRef& morphFor(Switch which, bool ending) const;
    void takeStartingForm(const ObjectRef& form, const ObjectRef& camera, const ObjectRef& canvas);
    void setMinimapTarget(const ObjectRef& target);
    const std::vector<engine::TemplateRef>* groundEnemyList(int& counter) const;
    // Places a copy of `enemy` at `point`; false (and a logged error) when it cannot.
    bool place(const engine::TemplateRef* enemy, engine::GameObject* point);
    void scheduleFirstWave();
    // `levelNo`, brought to a level the scene has; every use of the number follows it.
    int playableLevel();
    bool spawnShortageLogged_ = false;
};

}  // namespace game
