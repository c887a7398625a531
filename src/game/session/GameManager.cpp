/*
 * Runs one play session: awake() copies the stored choices and puts the robot in control, then
 * start() sizes the wave bookkeeping and calls StartLevel(), which opens the level, places the
 * player and branches on the mode. Waves come from delayed calls by name, scheduled either by
 * StartLevel() or when the objective panel closes. A form switch runs in two halves,
 * Transformation() before a wait and Conversion() after it, linked through player_num.
 * activePlayer is the shared thread: placement, the minimap and the death explosion follow it, so
 * it has to be set before StartLevel() runs.
 */
#include "game/session/GameManager.h"

#include <algorithm>

#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/outcome/SessionRecord.h"
#include "game/outcome/UIManager.h"
#include "game/progress/PrefKeys.h"
#include "game/session/LevelStats.h"
#include "game/session/TimerUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Rumble.h"
#include "platform/packages/MinimapController.h"
#include "platform/render/ScreenFeedback.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr const char* kTag = "GameManager";
constexpr float kFirstWaveDelay = 2.0f;
// Seconds per typed character: a ten-character message has its first character after 0.04 s and
// its last after about 0.4 s.
constexpr float kTypingStep = 0.04f;
constexpr float kPromptTime = 2.5f;
constexpr float kBlastLifetime = 2.0f;
// Half a second longer than kBlastLifetime, so the explosion is due for removal at 2.0 s, before
// LoseDelay is due at 2.5 s.
constexpr float kLoseDialogDelay = 2.5f;
// How long a form switch shows the morph placeholder.
constexpr float kSwitchTime = 1.5f;
// The first levels of a mode start their first wave when the player closes the objective.
constexpr int kLastTutorialLevel = 4;

// An empty reference is skipped, so callers can pass objects that a scene leaves unassigned
// without checking them first.
void show(const GameManager::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

// Copies position and rotation in world terms of the two transforms, and changes nothing unless
// both objects exist. Visibility is left alone; callers pair this with show().
void placeAt(const GameManager::ObjectRef& object, const GameManager::ObjectRef& where) {
    engine::GameObject* o = object.get();
    engine::GameObject* w = where.get();
    if (!o || !w) return;
    o->transform().setPosition(w->transform().position());
    o->transform().setRotation(w->transform().rotation());
}

// A draw from lo to hi with both ends included.
// An index from 0 to count - 1; 0 when count is 0 or less. Takes the count rather than the
// highest index, so a count at the limits of int cannot overflow.
int drawIndex(engine::Random& random, int count) {
    return random.range(0, count);
}

}  // namespace

void GameManager::describe(engine::TypeBuilder<GameManager>& t) {
    MM_FIELDS(
        t, mode, advanced, airmode, robotselection, levelNo, Levels, activeLevel, levelStats,
        targetTime, playerPosition, robotPlayer, Car1Player, Car2Player, Car3Player, dragonplayer,
        miniDragonplayer, miniDragon2player, dinoplayer, elephantplayer, bullplayer, robotToVehicle,
        RobotToOthers, RobotToLion, activePlayer, player_num, isTransforming, isDragonFly,
        mainCamera, carCamera, dragonCamera, minidragonCamera, minidragon2Camera, dinoCamera,
        elephantCamera, bullCamera, player_Canvas, carCanvas, dragon_canvas, minidragoncanvas,
        minidragon2Canvas, dinoCanvas, elephantCanvas, bullCanvas, generalUI, bars, levelbar,
        freemodebar, levelnotext, healthbar, transformBtn, minimapController, playerHealth,
        deadOnce, gameOver, blast, Levelinfopanel, Levelinfopaneltext, messageprompt, messagetext,
        alwaysActiveEnemies, enemyCounter, advancedCounter1, advancedCounter2, advancedCounter3,
        randomPoints, spawnPoints, enemies, Advancedmode_enemies_1, Advancedmode_enemies_2,
        Advancedmode_enemies_3, FlyingEnemy, CarSpawnAi, randomEnemy, advancedEnemy, advancedEnemy2,
        advancedEnemy3, spawnCounter, spawnOnce, spOnce, num, levelcompletesound, levelfailedsound);
    // SpawnEnemy, SpawnEnemyCarAi and Hidepromptmessage are also started through invoke() with
    // their names as strings, so renaming one means changing this list and those strings together.
    MM_OPS(t, StartLevel, SP_Player, DinoMode, DragonMode, MiniDragonMode, MiniDragon2Mode,
           SpawnEnemy, CheckSpawnRand, SpawnEnemyCarAi, SpawnEnemyOnce, Transformation,
           ReducePlayerHealth, ActivateObjectiveBox, HideInfoPanel, Promptmessage,
           Hidepromptmessage);
    MM_ROUTINES(t, Typer, Conversion);
    t.shared("instance", instance);
}

// Prepares what start() and StartLevel() rely on: the session choices, a visible robot and an
// activePlayer. Nothing is spawned or placed yet.
void GameManager::awake() {
    instance = this;
    SessionRecord::of(world()).beginLevel();
    engine::PrefStore& prefs = world().prefs();
    mode = prefs.getInt(keys::kMode);
    robotselection = prefs.getInt(keys::kVehicleIndex);
    // Free mode has no stored level, so levelNo keeps the value of its field there. In the other
    // modes it is replaced when currentLevelKey() yields a key, and brought into range at once if
    // Levels is assigned; StartLevel() checks the range again in any case.
    if (mode != static_cast<int>(Mode::Free)) {
        if (auto key = currentLevelKey(mode)) levelNo = prefs.getInt(*key);
        if (Levels) playableLevel();
    }
    if (mode == static_cast<int>(Mode::Advanced)) advanced = prefs.getInt(keys::kAdvanced);
    if (mode == static_cast<int>(Mode::Air)) airmode = prefs.getInt(keys::kAir);

    // Hides forms the scene may have left visible. The robot is in the list too and is shown again
    // below, once it is the active player and the minimap's target.
    for (const ObjectRef* form :
         {&robotPlayer, &Car1Player, &Car2Player, &Car3Player, &dragonplayer}) {
        show(*form, false);
    }
    activePlayer = robotPlayer;
    setMinimapTarget(robotPlayer);
    show(robotPlayer, true);
    show(mainCamera, true);
    world().setListenerVolume(1);
    ads::hideBanner();
}

void GameManager::start() {
    // One slot per enemy of the first wave, each holding a spawn point index. Since the slots
    // start at 0, point 0 counts as taken until all of them have been overwritten. The max()
    // matters because a negative count converted to size_t would ask for an enormous vector.
    randomPoints.assign(static_cast<size_t>(std::max(0, alwaysActiveEnemies)), 0);
    show(generalUI, true);
    show(player_Canvas, true);
    show(bars, true);
    StartLevel();
}

// Needs Levels, playerPosition, activePlayer and the UIManager and TimerUI instances to be
// present, as they are used without a check. The order counts: the level index is settled before
// the label is written, and the level's LevelStats is read before its time goes to the timer.
void GameManager::StartLevel() {
    const bool freeMode = mode == static_cast<int>(Mode::Free);
    const int index = freeMode ? 0 : playableLevel();
    if (levelnotext) {
        // levelNo counts from 0 and the label from 1, so a stored 5 is shown as "LEVEL: 6".
        levelnotext->text = freeMode ? "FREE MODE " : "LEVEL: " + std::to_string(levelNo + 1);
    }
    activeLevel = &Levels->transform().child(index).gameObject();
    activeLevel->setActive(true);
    levelStats = activeLevel->getComponent<LevelStats>();
    targetTime = levelStats->time;
    SP_Player();
    UIManager::instance->ShowLevelPoints();
    if (healthbar) healthbar->setFillAmount(playerHealth / 100.0f);
    TimerUI::instance->myTime = targetTime;
    // Level indexes 0 to 4, labelled 1 to 5, do not schedule a wave here; theirs starts from
    // HideInfoPanel(). Index 5 is the first to start without waiting for the player.
    if (levelNo > kLastTutorialLevel) {
        scheduleFirstWave();
        world().setListenerVolume(1);
    }

    engine::Analytics& analytics = engine::Analytics::of(world());
    // Holds nothing when the mode and level have no progression event, in which case nothing is
    // sent after the switch.
    const auto event = progressionStartEvent(mode, levelNo);
    switch (static_cast<Mode>(mode)) {
        case Mode::Classic:
            break;
        case Mode::Tank:
            DinoMode();
            break;
        case Mode::Air:
            // An airmode that matches none of the three choices leaves the robot from awake() in
            // control.
            if (airmode == static_cast<int>(AirChoice::Dragon)) DragonMode();
            if (airmode == static_cast<int>(AirChoice::MiniDragon)) MiniDragonMode();
            if (airmode == static_cast<int>(AirChoice::MiniDragon2)) MiniDragon2Mode();
            break;
        case Mode::Advanced:
            break;
        case Mode::Free:
            show(levelbar, false);
            show(freemodebar, true);
            // Free mode schedules its own first wave, because its levelNo is normally 0 and so
            // does not pass the level check above.
            invoke("SpawnEnemy", kFirstWaveDelay);
            break;
    }
    if (event) analytics.progressionEvent(std::string(engine::ProgressionStatus::kStart), *event);
}

// Returns the index to play and also writes it back to levelNo, so the label and the analytics
// event agree with the level opened. With 3 levels, a stored 7 becomes 2 and a stored -1 becomes
// 0. The inner max() keeps the upper bound from dropping below the lower one, which std::clamp
// does not allow. After a correction, a second call finds the number in range and logs nothing.
int GameManager::playableLevel() {
    const int levelCount = Levels->transform().childCount();
    if (levelNo < 0 || levelNo >= levelCount) {
        // The stored level comes from outside the scene; keep the session playable, and show
        // and report the level that is played rather than the one asked for.
        const int clamped = std::clamp(levelNo, 0, std::max(0, levelCount - 1));
        engine::log::warn(kTag, "stored level index " + std::to_string(levelNo) +
                                    " is outside the " + std::to_string(levelCount) +
                                    " levels; playing level index " + std::to_string(clamped));
        levelNo = clamped;
    }
    return levelNo;
}

void GameManager::scheduleFirstWave() {
    // Air mode has no ground enemy list, so its first wave has to come from the flying enemies.
    invoke(mode == static_cast<int>(Mode::Air) ? "SpawnEnemyCarAi" : "SpawnEnemy", kFirstWaveDelay);
}

void GameManager::SP_Player() {
    engine::Transform& points = playerPosition->transform();
    if (points.childCount() == 0) {
        engine::log::error(kTag,
                           "playerPosition has no start points; the player stays where it is");
        return;
    }
    // The draw needs at least one child, which the early return above guarantees.
    engine::Transform& point = points.child(drawIndex(world().random(), points.childCount()));
    activePlayer->transform().setPosition(point.position());
    activePlayer->transform().setRotation(point.rotation());
}

void GameManager::setMinimapTarget(const ObjectRef& target) {
    if (minimapController) minimapController->setTarget(target.get());
}

// Replaces the robot as the form the level begins with. No morph or wait is involved, unlike
// Transformation(), and the switch buttons are hidden because the form is meant to stay for the
// session.
void GameManager::takeStartingForm(const ObjectRef& form, const ObjectRef& camera,
                                   const ObjectRef& canvas) {
    show(robotPlayer, false);
    show(mainCamera, false);
    show(player_Canvas, false);
    activePlayer = form;
    setMinimapTarget(form);
    show(form, true);
    show(camera, true);
    show(canvas, true);
    for (const ObjectRef& button : transformBtn) show(button, false);
}

void GameManager::DinoMode() {
    takeStartingForm(dinoplayer, dinoCamera, dinoCanvas);
}
void GameManager::DragonMode() {
    takeStartingForm(dragonplayer, dragonCamera, dragon_canvas);
}
void GameManager::MiniDragonMode() {
    takeStartingForm(miniDragonplayer, minidragonCamera, minidragoncanvas);
}
void GameManager::MiniDragon2Mode() {
    takeStartingForm(miniDragon2player, minidragon2Camera, minidragon2Canvas);
}

// ---- Form switching ----------------------------------------------------------------------

GameManager::FormParts GameManager::partsOf(Form form) {
    // The three cars share one camera and one canvas; the other forms have their own. The result
    // points at this manager's own fields, so it reflects later changes to them and must not
    // outlive the manager.
    switch (form) {
        case Form::Robot:
            return {&robotPlayer, &mainCamera, &player_Canvas};
        case Form::Car1:
            return {&Car1Player, &carCamera, &carCanvas};
        case Form::Car2:
            return {&Car2Player, &carCamera, &carCanvas};
        case Form::Car3:
            return {&Car3Player, &carCamera, &carCanvas};
        case Form::Dragon:
            return {&dragonplayer, &dragonCamera, &dragon_canvas};
        case Form::MiniDragon:
            return {&miniDragonplayer, &minidragonCamera, &minidragoncanvas};
        case Form::MiniDragon2:
            return {&miniDragon2player, &minidragon2Camera, &minidragon2Canvas};
        case Form::Dino:
            return {&dinoplayer, &dinoCamera, &dinoCanvas};
        case Form::Elephant:
            return {&elephantplayer, &elephantCamera, &elephantCanvas};
        case Form::Bull:
            return {&bullplayer, &bullCamera, &bullCanvas};
    }
    return {&robotPlayer, &mainCamera, &player_Canvas};
}

// Gives the non-robot side of a switch in both directions: the form arrived at when leaving the
// robot, the form being left when returning to it. Callers use leavesRobot() to tell which one
// they have.
std::optional<GameManager::FormParts> GameManager::switchTarget(int player) {
    if (player < 0 || player > static_cast<int>(Switch::SecondFlyerToRobot)) return std::nullopt;
    const RobotSelection* selection = robotSelection(robotselection);
    if (!selection) {
        // Robot to flyer falls back to the dragon for any selection but the first and third.
        if (player != static_cast<int>(Switch::RobotToFlyer)) return std::nullopt;
        return partsOf(Form::Dragon);
    }
    return partsOf(*switchForm(*selection, player));
}

namespace {

// Switches outside these three lead back to the robot.
bool leavesRobot(Switch which) {
    return which == Switch::RobotToCar || which == Switch::RobotToFlyer ||
           which == Switch::RobotToBeast;
}

}  // namespace

const GameManager::ObjectRef& GameManager::morphFor(Switch which, bool ending) const {
    if (which == Switch::RobotToCar || which == Switch::CarToRobot) return robotToVehicle;
    if (ending && which == Switch::SecondFlyerToRobot && robotselection == 2) return RobotToLion;
    return RobotToOthers;
}

// First half of a switch. Going from robot to car, the placeholder is put where the robot stands,
// the robot and its canvas and camera are hidden, and the car becomes activePlayer although it is
// still invisible. Going back, the placeholder is put at the car and the robot becomes
// activePlayer. Conversion() then shows the arriving form.
void GameManager::Transformation(int player) {
    // Kept in a field because Conversion() looks the switch up again from it after the wait.
    player_num = player;
    show(generalUI, false);
    std::optional<FormParts> target = switchTarget(player);
    if (!target) return;

    const auto which = static_cast<Switch>(player);
    isTransforming = true;
    if (which == Switch::SecondFlyerToRobot && robotselection == 2) isDragonFly = false;

    const ObjectRef& morph = morphFor(which, false);
    if (leavesRobot(which)) {
        placeAt(morph, robotPlayer);
        show(robotPlayer, false);
        show(player_Canvas, false);
        show(mainCamera, false);
        show(morph, true);
        activePlayer = *target->form;
    } else {
        placeAt(morph, *target->form);
        if (which == Switch::SecondFlyerToRobot) show(morph, true);
        show(*target->form, false);
        show(*target->camera, false);
        show(*target->canvas, false);
        if (which != Switch::SecondFlyerToRobot) show(morph, true);
        activePlayer = robotPlayer;
    }
    // The minimap follows the arriving form from now on, before that form is shown.
    setMinimapTarget(activePlayer);
    startRoutine(Conversion(kSwitchTime));
}

engine::Routine GameManager::Conversion(float time) {
    co_await engine::WaitForSeconds{time};
    // The target is worked out afresh from player_num and robotselection, so both must keep their
    // values during the wait for the two halves to match.
    if (std::optional<FormParts> target = switchTarget(player_num)) {
        // The form switched to takes the morph's place: the target, or back the robot.
        const auto which = static_cast<Switch>(player_num);
        const ObjectRef& morph = morphFor(which, true);
        const FormParts arriving = leavesRobot(which) ? *target : partsOf(Form::Robot);
        // The arriving form has not moved since it was last in control, so it takes the
        // placeholder's position and rotation before it is shown.
        placeAt(*arriving.form, morph);
        show(morph, false);
        show(*arriving.form, true);
        show(*arriving.canvas, true);
        show(*arriving.camera, true);
    }
    // Runs even without a target, so the shared UI hidden by Transformation() returns and the
    // switching flag is cleared.
    show(generalUI, true);
    isTransforming = false;
}

// ---- Waves ------------------------------------------------------------------------------

const std::vector<engine::TemplateRef>* GameManager::groundEnemyList(int& counter) const {
    switch (static_cast<Mode>(mode)) {
        case Mode::Classic:
        case Mode::Tank:
        case Mode::Free:
            counter = enemyCounter;
            return &enemies;
        case Mode::Advanced:
            if (advanced == static_cast<int>(AdvancedSet::First)) {
                counter = advancedCounter1;
                return &Advancedmode_enemies_1;
            }
            if (advanced == static_cast<int>(AdvancedSet::Second)) {
                counter = advancedCounter2;
                return &Advancedmode_enemies_2;
            }
            if (advanced == static_cast<int>(AdvancedSet::Third)) {
                counter = advancedCounter3;
                return &Advancedmode_enemies_3;
            }
            return nullptr;
        case Mode::Air:
            return nullptr;
    }
    return nullptr;
}

// True when the point is free, meaning no slot of randomPoints holds it.
bool GameManager::CheckSpawnRand(int randspawn) {
    return std::find(randomPoints.begin(), randomPoints.end(), randspawn) == randomPoints.end();
}

// The enemy may be null, which lets callers pass an out-of-range pick straight through and have it
// logged here instead of indexing past the list.
bool GameManager::place(const engine::TemplateRef* enemy, engine::GameObject* point) {
    if (!enemy || enemy->empty() || !point) {
        engine::log::error(kTag, "no enemy template or spawn point to place an enemy at");
        return false;
    }
    return world().instantiate(*enemy, point->transform().position(),
                               point->transform().rotation()) != nullptr;
}

// The first call places up to alwaysActiveEnemies enemies; later calls set that number to 1 and
// place one each. Every enemy gets a point not held in randomPoints.
void GameManager::SpawnEnemy() {
    if (spawnOnce) {
        spawnOnce = false;
        if (alwaysActiveEnemies <= 0) return;
    } else {
        alwaysActiveEnemies = 1;
    }
    engine::Transform& points = spawnPoints->transform();
    // The highest index that can be drawn: with 10 children it is 8, so the draw covers 0 to 8.
    // The max() keeps it at 0 for one child or none.
    const int highest = std::max(0, points.childCount() - 2);
    for (int i = 0; i < alwaysActiveEnemies; ++i) {
        // Draw again until the point is free; when no drawable point is free the wave ends
        // here instead of drawing forever.
        bool anyFree = false;
        for (int p = 0; p <= highest && !anyFree; ++p) anyFree = CheckSpawnRand(p);
        // The child count is tested as well because with no children highest is still 0, and index
        // 0 could look free although there is no such child.
        if (!anyFree || points.childCount() == 0) {
            if (!spawnShortageLogged_) {
                engine::log::warn(kTag, "spawnPoints has too few free points for " +
                                            std::to_string(alwaysActiveEnemies) +
                                            " enemies; placing " + std::to_string(i));
                spawnShortageLogged_ = true;
            }
            return;
        }
        int p;
        // Ends because the scan above found at least one free index within the same range that is
        // drawn from.
        do {
            p = drawIndex(world().random(), highest + 1);
        } while (!CheckSpawnRand(p));

        int counter = 0;
        const std::vector<engine::TemplateRef>* list = groundEnemyList(counter);
        if (!list) return;
        // Reserves the point for later draws. With three slots, a first wave might leave 4, 2 and
        // 7; the next call, placing one enemy, avoids those three and then overwrites slot 0,
        // which frees point 4.
        if (static_cast<size_t>(i) < randomPoints.size()) randomPoints[i] = p;
        const bool known = randomEnemy >= 0 && static_cast<size_t>(randomEnemy) < list->size();
        place(known ? &(*list)[randomEnemy] : nullptr, &points.child(p).gameObject());
        // Drawn for the next enemy, not the one just placed, so the first enemy uses the value
        // randomEnemy started with. The field carries the pick over to the next call.
        randomEnemy = drawIndex(world().random(), counter);
    }
}

void GameManager::SpawnEnemyCarAi() {
    if (CarSpawnAi.empty() || FlyingEnemy.empty()) {
        engine::log::error(kTag,
                           "SpawnEnemyCarAi needs CarSpawnAi points and FlyingEnemy templates");
        return;
    }
    const int a = drawIndex(world().random(), static_cast<int>(CarSpawnAi.size()) - 1);
    const int b = drawIndex(world().random(), 3);
    // The draw of 0 to 2 does not depend on the list's size. With two templates, a draw of 2
    // passes null, and place() logs an error and spawns nothing.
    place(static_cast<size_t>(b) < FlyingEnemy.size() ? &FlyingEnemy[b] : nullptr,
          CarSpawnAi[a].get());
}

// Places at most one enemy, on the first call; spOnce is then set whether or not anything was
// placed. The argument is ignored. Air mode leaves the list null, so nothing is placed there.
void GameManager::SpawnEnemyOnce(int) {
    if (!spOnce) {
        engine::Random& random = world().random();
        spawnCounter = drawIndex(random, spawnPoints->transform().childCount() - 1);
        randomEnemy = drawIndex(random, enemyCounter);
        advancedEnemy = drawIndex(random, advancedCounter1);
        advancedEnemy2 = drawIndex(random, advancedCounter2);
        advancedEnemy3 = drawIndex(random, advancedCounter3);
        if (num < alwaysActiveEnemies) {
            const std::vector<engine::TemplateRef>* list = nullptr;
            int pick = 0;
            if (mode == static_cast<int>(Mode::Advanced)) {
                const int picks[] = {advancedEnemy, advancedEnemy2, advancedEnemy3};
                int counter = 0;
                list = groundEnemyList(counter);
                if (advanced >= 0 && advanced < 3) pick = picks[advanced];
            } else if (mode != static_cast<int>(Mode::Air)) {
                list = &enemies;
                pick = randomEnemy;
            }
            engine::Transform& points = spawnPoints->transform();
            if (list && spawnCounter < points.childCount()) {
                const bool known = pick >= 0 && static_cast<size_t>(pick) < list->size();
                place(known ? &(*list)[pick] : nullptr, &points.child(spawnCounter).gameObject());
                ++spawnCounter;
            }
        }
    }
    spOnce = true;
}

// ---- Health and prompts -----------------------------------------------------------------

namespace {

// A red flash, a short shake and a rumble of the pad: being hit is felt, and nothing of the
// game changes with it.
void feelHurt(engine::World& world) {
    const double now = world.time().unscaledTimePrecise();
    auto& screen = engine::ScreenFeedback::of(world);
    screen.flash({0.85f, 0.05f, 0.05f, 0.35f}, 0.35f, now);
    screen.shake(0.12f, 0.25f, now);
    engine::Rumble::of(world).request(0.5f, 0.8f, 0.15f);
}

}  // namespace

// Health is not limited, so 30 less a damage of 40 gives -10 and a fill of -0.1. A negative damage
// raises health without the hurt effects. deadOnce is true until the first death; clearing it
// keeps later hits from setting off the explosion and the lose dialog again.
void GameManager::ReducePlayerHealth(float damage) {
    playerHealth -= damage;
    if (healthbar) healthbar->setFillAmount(playerHealth / 100.0f);
    if (damage > 0) feelHurt(world());
    if (playerHealth > 0 || !deadOnce) return;
    gameOver = true;
    deadOnce = false;
    engine::Transform& where = activePlayer->transform();
    if (engine::GameObject* explosion =
            world().instantiate(blast, where.position(), where.rotation())) {
        world().destroy(*explosion, kBlastLifetime);
    }
    UIManager::instance->invoke("LoseDelay", kLoseDialogDelay);
}

void GameManager::ActivateObjectiveBox(std::string message) {
    // Typer() only appends, so the previous message has to be cleared first, and doing it before
    // the panel is shown keeps old text off the screen.
    Levelinfopaneltext->text.clear();
    show(Levelinfopanel, true);
    startRoutine(Typer(std::move(message)));
}

// Takes the message by value so that the coroutine holds its own copy across the waits, after the
// caller's string is gone.
engine::Routine GameManager::Typer(std::string instruction) {
    co_await engine::WaitForSeconds{kTypingStep};
    size_t i = 0;
    while (i < instruction.size()) {
        // One character at a time, keeping multi-byte UTF-8 sequences whole.
        size_t length = 1;
        while (i + length < instruction.size() &&
               (static_cast<unsigned char>(instruction[i + length]) & 0xC0) == 0x80) {
            // A byte of the form 10xxxxxx continues the character before it. For "é", stored as C3
            // A9, A9 & C0 is 80, so length becomes 2 and both bytes are appended in one step.
            ++length;
        }
        // Typing goes on into a closed box; its hidden click source cannot play then.
        auto* click = Levelinfopaneltext->gameObject().getComponent<engine::AudioSource>();
        if (click && click->isActiveAndEnabled()) {
            click->stop();
            click->play();
        }
        Levelinfopaneltext->text += instruction.substr(i, length);
        i += length;
        co_await engine::WaitForSeconds{kTypingStep};
    }
}

// Closing the objective is what starts the first wave in the early levels, which StartLevel()
// leaves unscheduled.
void GameManager::HideInfoPanel() {
    show(Levelinfopanel, false);
    scheduleFirstWave();
    world().setListenerVolume(1);
}

// The text is set before the prompt is shown, and hiding is left to a delayed call 2.5 seconds
// later, so the caller need not close it.
void GameManager::Promptmessage(std::string message) {
    messagetext->text = std::move(message);
    show(messageprompt, true);
    invoke("Hidepromptmessage", kPromptTime);
}

void GameManager::Hidepromptmessage() {
    show(messageprompt, false);
}

}  // namespace game
