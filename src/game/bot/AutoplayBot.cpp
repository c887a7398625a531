#include "game/bot/AutoplayBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "game/bot/MenuPilot.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/forms/DragonFlightBase.h"
#include "game/forms/DragonFlyController.h"
#include "game/forms/HeliController.h"
#include "game/forms/JetFunctions.h"
#include "game/forms/PlayerEffectControl.h"
#include "game/forms/RobotGuns.h"
#include "game/forms/TankBattleFunctions.h"
#include "game/outcome/SessionRecord.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/packages/WeaponTrigger.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kUpDown = "Up/Down";
constexpr const char* kGuns = "FireMachineGuns";
constexpr const char* kMissile = "FireMissile";
constexpr const char* kClimb = "Climb";
constexpr const char* kDescend = "Descend";
constexpr const char* kBreath = "FireBreath";
constexpr float kBreathRange = 26.0f;

// Fighting distances.
constexpr float kGunRange = 45.0f;
constexpr float kGunStandOff = 9.0f;
constexpr float kMeleeStandOff = 2.0f;
constexpr float kMeleeReach = 7.0f;
constexpr float kStompReach = 25.0f;
constexpr float kFlyingHeight = 9.0f;

bool contains(std::string_view haystack, std::string_view needle) {
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    return it != haystack.end();
}

template <class T>
bool has(const engine::GameObject& o) {
    return o.getComponent<T>() != nullptr;
}

bool shown(const GameManager::ObjectRef& o) {
    return o && o->activeInHierarchy();
}

// Signed yaw in degrees from `from` to `to` on the ground plane; positive turns right.
float signedYaw(engine::Vec3 from, engine::Vec3 to) {
    from.y = 0;
    to.y = 0;
    const float c = engine::cross(from, to).y;
    const float d = engine::dot(from, to);
    if (c == 0.0f && d == 0.0f) return 0.0f;
    return std::atan2(c, d) * engine::mathf::kRad2Deg;
}

struct BotService {
    std::unique_ptr<AutoplayBot> bot;
};

}  // namespace

AutoplayBot& AutoplayBot::attach(engine::World& world) {
    if (AutoplayBot* existing = of(world)) return *existing;
    auto& service = world.setService(std::make_unique<BotService>());
    service.bot = std::make_unique<AutoplayBot>(world);
    AutoplayBot* bot = service.bot.get();
    world.hooks().beginFrame.push_back([bot] { bot->poll(); });
    return *bot;
}

AutoplayBot* AutoplayBot::of(engine::World& world) {
    BotService* s = world.service<BotService>();
    return s ? s->bot.get() : nullptr;
}

AutoplayBot::AutoplayBot(engine::World& world)
    : world_(world), menus_(std::make_unique<MenuPilot>(world)) {}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::release() {
    engine::Input& in = world_.input();
    for (const char* axis : {kHorizontal, kVertical}) in.setAxis(axis, 0);
    in.setAxis(kUpDown, 0.5f);
    for (const char* button : {kGuns, kMissile, kClimb, kDescend, kBreath}) {
        in.setButton(button, false);
    }
}

void AutoplayBot::poll() {
    const double now = world_.time().timePrecise();
    const float dt = lastTime_ < 0 ? 0.0f : static_cast<float>(now - lastTime_);
    lastTime_ = now;

    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        release();
        menus_->poll();
        return;
    }
    const SessionRecord& record = SessionRecord::of(world_);
    if (record.levelEnded()) {
        release();
        if (record.levelsPlayed < levelsToPlay) menus_->leaveOutcome();
        return;
    }
    if (gm->gameOver) {
        release();
        return;
    }
    if (handleDialogs(*gm) || gm->isTransforming) {
        release();
        return;
    }
    engine::GameObject* form = gm->activePlayer.get();
    if (!form || !form->activeInHierarchy()) {
        release();
        return;
    }
    switchForms(*gm);
    const Target target = nearestEnemy(form->transform().position());
    drive(*form, target, dt);
    fight(*form, target);
}

bool AutoplayBot::handleDialogs(GameManager& gm) {
    if (shown(gm.Levelinfopanel)) {
        pressButton(gm.Levelinfopanel.get(), {"Close"});
        return true;
    }
    return false;
}

AutoplayBot::Target AutoplayBot::nearestEnemy(const engine::Vec3& from) const {
    Target best;
    for (engine::GameObject* root : world_.scenes().active().roots()) {
        if (root->destroyed() || !root->activeInHierarchy() || !root->compareTag("Enemy")) {
            continue;
        }
        if (auto* health = root->getComponentInChildren<EnemyFireGroundedRobot>()) {
            if (health->dead) continue;
        }
        // Flyers hover above their root: aim at what is drawn.
        const auto* look = root->getComponentInChildren<engine::MeshRenderer>();
        const engine::Vec3 p = look ? look->transform().position() : root->transform().position();
        const float d = engine::distance(from, p);
        if (!best.object || d < best.distance) best = {root, p, d};
    }
    return best;
}

void AutoplayBot::drive(engine::GameObject& form, const Target& target, float) {
    engine::Input& in = world_.input();
    const double now = world_.time().timePrecise();
    const engine::Transform& t = form.transform();
    const bool heli = has<HeliController>(form);
    // The dragon's flight model is switched off while it walks.
    const auto* flight = form.getComponent<DragonFlightBase>();
    const bool dragonModel = flight && flight->enabled();
    const auto* userControl = form.getComponent<engine::ThirdPersonUserControl>();
    const bool walker = userControl && userControl->enabled();
    const bool dragon = has<DragonFlyController>(form);
    const bool armed =
        has<RobotGuns>(form) || has<JetFunctions>(form) || has<TankBattleFunctions>(form) || heli;
    const bool breathes = has<engine::WeaponTrigger>(form) || dragon;
    const float standOff = armed ? kGunStandOff : breathes ? kBreathRange * 0.5f : kMeleeStandOff;

    // A dragon on foot takes off: the air is where its enemies are.
    if (dragon && !dragonModel && now >= nextTakeOff_) {
        GameManager* gm = GameManager::instance.get();
        // Climbing from the same frame, before touching the ground lands it again.
        if (gm && gm->mode == static_cast<int>(Mode::Air) &&
            pressButton(shownCanvas(*gm), {"Fly"})) {
            in.setButton(kClimb, true);
            nextTakeOff_ = now + 3.0;
            return;
        }
        nextTakeOff_ = now + 3.0;
    }
    // Flyers hold the height of their target, or a fighting height.
    if (heli || dragonModel) {
        const float height = t.position().y;
        // The dragon lands on any touch, so it keeps clear of the ground.
        const float floor = dragon ? 4.0f : 1.2f;
        float wanted = target.object ? std::max(target.position.y, floor) : kFlyingHeight;
        // Blocked on the way (a building): go over it.
        if (now < climbUntil_) wanted = std::max(wanted, t.position().y + 6.0f);
        const bool low = height < wanted - 1.0f;
        const bool high = height > wanted + 1.5f;
        if (heli) in.setAxis(kUpDown, low ? 1.0f : high ? 0.0f : 0.5f);
        in.setButton(kClimb, dragonModel && low);
        in.setButton(kDescend, dragonModel && high);
    }

    if (!target.object) {
        in.setAxis(kHorizontal, 0);
        in.setAxis(kVertical, 0);
        return;
    }
    engine::Vec3 toTarget = target.position - t.position();
    toTarget.y = 0;
    const float yaw = signedYaw(t.forward(), toTarget);
    const bool wantsToMove = target.distance > standOff;

    // Stuck: little progress while trying to close in; back off and turn for a moment.
    if (now >= nextCheck_) {
        const float moved = engine::distance(checkPosition_, t.position());
        if (wantsToMove && moved < 0.6f && nextCheck_ > 0) {
            if (heli || dragonModel) {
                climbUntil_ = now + 3.0;
            } else {
                reverseUntil_ = now + 1.2;
            }
            reverseSteer_ = yaw >= 0 ? -1.0f : 1.0f;
        }
        checkPosition_ = t.position();
        nextCheck_ = now + 1.5;
    }
    const bool reversing = now < reverseUntil_;

    if (walker) {
        // Walkers move relative to the view: express the wanted direction in camera axes.
        engine::Vec3 forward{0, 0, 1}, right{1, 0, 0};
        if (auto* cam = shownCamera()) {
            forward = cam->transform().forward();
            right = cam->transform().right();
        }
        forward.y = right.y = 0;
        forward = forward.normalized();
        right = right.normalized();
        engine::Vec3 wanted = toTarget.normalized();
        if (reversing) wanted = engine::cross(engine::Vec3::up(), wanted) * reverseSteer_;
        // Close enough: a small push keeps the form turned towards the target.
        const float push = reversing || wantsToMove ? 1.0f : 0.15f;
        in.setAxis(kHorizontal, engine::dot(wanted, right) * push);
        in.setAxis(kVertical, engine::dot(wanted, forward) * push);
        return;
    }
    if (reversing) {
        in.setAxis(kHorizontal, reverseSteer_);
        in.setAxis(kVertical, -1);
        return;
    }
    in.setAxis(kHorizontal, std::clamp(yaw / 25.0f, -1.0f, 1.0f));
    float throttle = wantsToMove ? 1.0f : 0.0f;
    if (heli || dragonModel) {
        // Flyers turn tighter slow: ease off until the target is ahead.
        if (std::abs(yaw) > 30) throttle = std::min(throttle, 0.15f);
    } else if (std::abs(yaw) > 70 && target.distance < 15) {
        throttle = -0.5f;
    }
    in.setAxis(kVertical, throttle);
}

void AutoplayBot::fight(engine::GameObject& form, const Target& target) {
    engine::Input& in = world_.input();
    const double now = world_.time().timePrecise();
    if (!target.object) {
        in.setButton(kGuns, false);
        in.setButton(kMissile, false);
        return;
    }
    const float yaw =
        signedYaw(form.transform().forward(), target.position - form.transform().position());
    const bool facing = std::abs(yaw) < 20;
    in.setButton(kGuns, facing && target.distance < kGunRange);
    in.setButton(kBreath, facing && target.distance < kBreathRange);

    GameManager* gm = GameManager::instance.get();
    engine::GameObject* canvas = gm ? shownCanvas(*gm) : nullptr;
    if (facing && target.distance < kGunRange && now >= nextRocket_) {
        in.setButton(kMissile, true);
        pressButton(canvas, {"Rocket", "Missile"});
        nextRocket_ = now + 2.5;
    } else {
        in.setButton(kMissile, false);
    }
    // The robot's powers (the stomp) reach further than a beast's blows.
    const bool powers = has<PlayerEffectControl>(form);
    if (now >= nextAttack_ &&
        (target.distance < kMeleeReach || (powers && target.distance < kStompReach))) {
        if (pressButton(canvas, {"Attack", "Power", "Stomp", "Spin", "Tornado", "Punch", "Bite"})) {
            nextAttack_ = now + 1.0;
        }
    }
}

void AutoplayBot::switchForms(GameManager& gm) {
    const int mode = gm.mode;
    if (mode != static_cast<int>(Mode::Classic) && mode != static_cast<int>(Mode::Advanced) &&
        mode != static_cast<int>(Mode::Free)) {
        return;
    }
    const double now = world_.time().timePrecise();
    if (nextSwitch_ < 0) nextSwitch_ = now + robotTime * 0.5;
    if (now < nextSwitch_ || !shown(gm.generalUI)) return;
    const bool asRobot = gm.activePlayer.get() == gm.robotPlayer.get();
    if (asRobot) {
        if (gm.transformBtn.empty()) return;
        const auto& button =
            gm.transformBtn[static_cast<size_t>(switchCycle_) % gm.transformBtn.size()];
        auto* b = button ? button->getComponent<engine::Button>() : nullptr;
        if (b && b->press()) {
            ++switchCycle_;
            nextSwitch_ = now + formTime + 1.5;
        }
    } else if (pressButton(shownCanvas(gm), {"Return"})) {
        nextSwitch_ = now + robotTime + 1.5;
    } else {
        nextSwitch_ = now + 2.0;
    }
}

engine::GameObject* AutoplayBot::shownCanvas(GameManager& gm) const {
    for (const GameManager::ObjectRef* c :
         {&gm.player_Canvas, &gm.carCanvas, &gm.dragon_canvas, &gm.minidragoncanvas,
          &gm.minidragon2Canvas, &gm.dinoCanvas, &gm.elephantCanvas, &gm.bullCanvas}) {
        if (shown(*c)) return c->get();
    }
    return nullptr;
}

engine::GameObject* AutoplayBot::shownCamera() const {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return nullptr;
    for (const GameManager::ObjectRef* c :
         {&gm->mainCamera, &gm->carCamera, &gm->dragonCamera, &gm->minidragonCamera,
          &gm->minidragon2Camera, &gm->dinoCamera, &gm->elephantCamera, &gm->bullCamera}) {
        if (shown(*c)) return c->get();
    }
    return nullptr;
}

bool AutoplayBot::pressButton(engine::GameObject* root, std::initializer_list<const char*> words) {
    if (!root) return false;
    std::vector<engine::Button*> candidates;
    for (engine::Button* b : root->getComponentsInChildren<engine::Button>()) {
        if (!b->isInteractable()) continue;
        for (const char* w : words) {
            if (contains(b->gameObject().name(), w)) {
                candidates.push_back(b);
                break;
            }
        }
    }
    if (candidates.empty()) return false;
    // Take turns, so every power and attack gets used.
    engine::Button* b = candidates[static_cast<size_t>(pressCycle_++) % candidates.size()];
    return b->press();
}

}  // namespace game
