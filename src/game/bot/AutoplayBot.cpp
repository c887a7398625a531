#include "game/bot/AutoplayBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "game/bot/MenuPilot.h"
#include "game/enemies/CarDamageAi.h"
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
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/AdNetworkSimulator.h"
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

// Fighting distances, in metres across the ground.
constexpr float kGunRange = 45.0f;
constexpr float kGunStandOff = 14.0f;
constexpr float kMeleeStandOff = 1.5f;
constexpr float kBiteReach = 4.0f;
constexpr float kCommit = 8.0f;       // a melee form closing in stops weaving here
constexpr float kStompReach = 26.0f;  // inside the stomp's 30, where robots have seen it
constexpr float kSpinReach = 3.0f;
constexpr float kOverhead = 3.0f;  // a target drawn this high flies
constexpr float kTravel = 30.0f;   // farther than this the car gets there sooner
constexpr float kArrived = 22.0f;  // the car hands back to the robot here
// Flyers: the breath reaches about 30 m; the flyers' guns fire within 22-30 m of their
// roots on the ground, so a flyer at their height fights from just outside that.
constexpr float kBreathRange = 29.0f;
constexpr float kFlyerStandOff = 27.0f;
constexpr float kFlyerTooClose = 20.0f;
constexpr float kBreathHeight = 1.8f;   // how far off the target's height the breath still hits
constexpr float kMouthHeight = 1.2f;    // a flyer's mouth above its root
constexpr float kCruiseHeight = 27.0f;  // over every building
constexpr float kDragonFloor = 4.0f;    // the dragon lands on any touch: it keeps clear
constexpr float kFlyingHeight = 9.0f;
// Seconds of a weave: sideways one way, then facing the target, then the other way.
constexpr double kWeaveSide = 1.3;
constexpr double kWeaveFace = 0.7;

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

engine::Vec3 flat(engine::Vec3 v) {
    v.y = 0;
    return v;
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
    tapped_.clear();
}

void AutoplayBot::tap(const char* button, bool wanted) {
    engine::Input& in = world_.input();
    auto it = std::find(tapped_.begin(), tapped_.end(), button);
    const bool down = it != tapped_.end();
    if (down) tapped_.erase(it);
    // Let go for a frame after every press; press again on the next.
    const bool press = wanted && !down;
    if (press) tapped_.emplace_back(button);
    in.setButton(button, press);
}

void AutoplayBot::poll() {
    // In the window a full-screen advert covers the game until the player closes it, in a
    // level as in the menus: the bot waits for its close button as a player does.
    if (const auto* ads = engine::AdNetworkSimulator::current(world_);
        ads && ads->playerCloses && ads->fullScreenShown()) {
        release();
        menus_->closeAdvert();
        return;
    }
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
    const std::vector<Target> all = enemies(form->transform().position());
    switchForms(*gm, all);
    if (gm->isTransforming) {
        release();
        return;
    }
    const Kind kind = kindOf(*form);
    const Target target = pick(all, kind);
    switch (kind) {
        case Kind::Walker:
        case Kind::Melee:
            walk(*form, target, kind);
            break;
        case Kind::Vehicle:
            drive(*form, target);
            break;
        case Kind::Flyer:
        case Kind::DragonOnFoot:
            fly(*form, target);
            break;
    }
    fight(*form, target, kind, all);
}

bool AutoplayBot::handleDialogs(GameManager& gm) {
    if (shown(gm.Levelinfopanel)) {
        pressButton(gm.Levelinfopanel.get(), {"Close"});
        return true;
    }
    return false;
}

std::vector<AutoplayBot::Target> AutoplayBot::enemies(const engine::Vec3& from) const {
    std::vector<Target> out;
    for (engine::GameObject* root : world_.scenes().active().roots()) {
        if (root->destroyed() || !root->activeInHierarchy() || !root->compareTag("Enemy")) {
            continue;
        }
        const auto* robot = root->getComponent<EnemyFireGroundedRobot>();
        if (robot && robot->dead) continue;
        if (const auto* car = root->getComponent<CarDamageAi>(); car && car->dead) continue;
        // Flyers hover above their root: aim at what is drawn.
        const auto* look = root->getComponentInChildren<engine::MeshRenderer>();
        const engine::Vec3 p = look ? look->transform().position() : root->transform().position();
        out.push_back({root, p, engine::distance(flat(from), flat(p)), robot != nullptr});
    }
    std::sort(out.begin(), out.end(),
              [](const Target& a, const Target& b) { return a.distance < b.distance; });
    return out;
}

AutoplayBot::Kind AutoplayBot::kindOf(const engine::GameObject& form) const {
    const auto* flight = form.getComponent<DragonFlightBase>();
    const bool flying = (flight && flight->enabled()) || has<HeliController>(form);
    if (has<DragonFlyController>(form)) return flying ? Kind::Flyer : Kind::DragonOnFoot;
    if (flying) return Kind::Flyer;
    const auto* walking = form.getComponent<engine::ThirdPersonUserControl>();
    if (walking && walking->enabled()) {
        return has<RobotGuns>(form) || has<PlayerEffectControl>(form) ? Kind::Walker : Kind::Melee;
    }
    return Kind::Vehicle;
}

AutoplayBot::Target AutoplayBot::pick(const std::vector<Target>& all, Kind kind) const {
    if (all.empty()) return {};
    // Bites and blows hurt robots only: a beast goes for the nearest robot.
    if (kind == Kind::Melee) {
        for (const Target& t : all) {
            if (t.robot) return t;
        }
    }
    return all.front();
}

float AutoplayBot::weave(double now) {
    // Sideways one way, facing, the other way, facing, and again.
    static constexpr float kSides[] = {1, 0, -1, 0};
    if (now >= weaveUntil_) {
        weavePhase_ = (weavePhase_ + 1) % 4;
        weaveUntil_ = now + (kSides[weavePhase_] == 0 ? kWeaveFace : kWeaveSide);
    }
    return kSides[weavePhase_];
}

void AutoplayBot::walk(engine::GameObject& form, const Target& target, Kind kind) {
    engine::Input& in = world_.input();
    const double now = world_.time().timePrecise();
    const engine::Transform& t = form.transform();
    if (!target.object) {
        in.setAxis(kHorizontal, 0);
        in.setAxis(kVertical, 0);
        return;
    }
    const engine::Vec3 toTarget = flat(target.position - t.position());
    const engine::Vec3 radial = toTarget.normalized();
    const engine::Vec3 side = engine::cross(engine::Vec3::up(), radial);
    const float d = target.distance;
    const float standOff = kind == Kind::Walker ? kGunStandOff : kMeleeStandOff;
    const float sideways = weave(now);

    engine::Vec3 wanted;
    if (kind == Kind::Melee && !target.robot) {
        // Only cars left, which blows do not hurt: keep away from their guns, on the move.
        wanted = -radial + side * 0.8f;
    } else if (kind == Kind::Melee && d < kCommit) {
        wanted = radial;
    } else if (d > standOff + 4) {
        wanted = radial + side * (0.7f * sideways);
    } else if (d < standOff - 4) {
        wanted = -radial + side * sideways;
    } else {
        // At range: circle it, facing it now and then to shoot.
        wanted = side * sideways + radial * ((d - standOff) / 4 + (sideways == 0 ? 0.3f : 0));
    }

    // Stuck: little progress while trying to move; back off and turn for a moment.
    if (now >= nextCheck_) {
        const float moved = engine::distance(checkPosition_, t.position());
        if (moved < 0.6f && nextCheck_ > 0 && d > standOff + 1) {
            reverseUntil_ = now + 1.2;
            reverseSteer_ = signedYaw(t.forward(), toTarget) >= 0 ? -1.0f : 1.0f;
        }
        checkPosition_ = t.position();
        nextCheck_ = now + 1.5;
    }
    if (now < reverseUntil_) wanted = side * reverseSteer_ - radial * 0.3f;

    // Walkers move relative to the view: express the wanted direction in camera axes.
    engine::Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (auto* cam = shownCamera()) {
        forward = flat(cam->transform().forward()).normalized();
        right = flat(cam->transform().right()).normalized();
    }
    wanted = wanted.normalized();
    // Facing the target at range: a small push keeps the form turned towards it.
    const float push = wanted.magnitude() > 0 ? 1.0f : 0.0f;
    in.setAxis(kHorizontal, engine::dot(wanted, right) * push);
    in.setAxis(kVertical, engine::dot(wanted, forward) * push);
}

void AutoplayBot::drive(engine::GameObject& form, const Target& target) {
    engine::Input& in = world_.input();
    const double now = world_.time().timePrecise();
    const engine::Transform& t = form.transform();
    if (!target.object) {
        in.setAxis(kHorizontal, 0);
        in.setAxis(kVertical, 0);
        return;
    }
    const engine::Vec3 toTarget = flat(target.position - t.position());
    const float yaw = signedYaw(t.forward(), toTarget);
    if (now >= nextCheck_) {
        const float moved = engine::distance(checkPosition_, t.position());
        if (moved < 0.6f && nextCheck_ > 0 && target.distance > kMeleeStandOff) {
            reverseUntil_ = now + 1.2;
            reverseSteer_ = yaw >= 0 ? -1.0f : 1.0f;
        }
        checkPosition_ = t.position();
        nextCheck_ = now + 1.5;
    }
    if (now < reverseUntil_) {
        in.setAxis(kHorizontal, reverseSteer_);
        in.setAxis(kVertical, -1);
        return;
    }
    in.setAxis(kHorizontal, std::clamp(yaw / 25.0f, -1.0f, 1.0f));
    float throttle = target.distance > kMeleeStandOff ? 1.0f : 0.0f;
    if (std::abs(yaw) > 70 && target.distance < 15) throttle = -0.5f;
    in.setAxis(kVertical, throttle);
}

bool AutoplayBot::clear(engine::Vec3 from, engine::Vec3 to) const {
    // A breath is a ball about a metre and a half across: the line must be clear through
    // its middle and along its bottom, and only what stands still (buildings, walls, the
    // ground) blocks it.
    for (float below : {0.0f, 0.9f}) {
        engine::RaycastHit hit;
        const engine::Vec3 drop{0, below, 0};
        if (engine::Physics::linecast(world_, from - drop, to - drop, hit) && !hit.rigidbody) {
            return false;
        }
    }
    return true;
}

engine::Vec3 AutoplayBot::firingSpot(const Target& target, engine::Vec3 me) {
    const double now = world_.time().timePrecise();
    if (now < nextSpot_ && spotFor_ == target.object) return spot_;
    nextSpot_ = now + 0.5;
    spotFor_ = target.object;
    // Around the target at its height, at the stand-off: the nearest place from which the
    // breath has a clear line to it and that is not inside or under anything.
    bool found = false;
    float best = 0;
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * engine::mathf::kTwoPi / 16;
        const engine::Vec3 p =
            target.position + engine::Vec3{std::cos(a), 0, std::sin(a)} * kFlyerStandOff;
        if (!clear(p, target.position) || !clear(p + engine::Vec3{0, kCruiseHeight, 0}, p)) {
            continue;
        }
        const float d = engine::distance(flat(p), flat(me));
        if (!found || d < best) {
            found = true;
            best = d;
            spot_ = p;
        }
    }
    if (!found) spot_ = target.position;
    return spot_;
}

void AutoplayBot::fly(engine::GameObject& form, const Target& target) {
    engine::Input& in = world_.input();
    const double now = world_.time().timePrecise();
    const engine::Transform& t = form.transform();
    const bool heli = has<HeliController>(form);
    const bool dragon = has<DragonFlyController>(form);
    const auto* flight = form.getComponent<DragonFlightBase>();
    const bool flying = heli || (flight && flight->enabled());

    // A dragon on foot takes off: the air is where its enemies are.
    if (dragon && !flying) {
        in.setAxis(kHorizontal, 0);
        in.setAxis(kVertical, 0);
        GameManager* gm = GameManager::instance.get();
        if (now >= nextTakeOff_ && gm && gm->mode == static_cast<int>(Mode::Air)) {
            // Climbing from the same frame, before touching the ground lands it again.
            if (pressButton(shownCanvas(*gm), {"Fly"})) in.setButton(kClimb, true);
            nextTakeOff_ = now + 3.0;
        }
        return;
    }

    const engine::Vec3 me = t.position();
    const float floor = dragon ? kDragonFloor : 1.2f;
    float wanted = kFlyingHeight;
    engine::Vec3 heading;
    float ahead = 0;  // how far there is to go across the ground
    bool inReach = false;
    if (target.object) {
        const engine::Vec3 level{me.x, target.position.y, me.z};
        const float hold = std::max(target.position.y - kMouthHeight, floor);
        // Nothing between, and nothing below (a roof) on the way down to the target's height.
        inReach =
            target.distance < kBreathRange && clear(level, target.position) &&
            (me.y <= hold + 0.8f || clear(me - engine::Vec3{0, 0.5f, 0}, {me.x, hold - 1, me.z}));
        if (inReach) {
            // Within reach with nothing between: turn to it, mouth at its height, and breathe.
            wanted = hold;
            heading = target.position - me;
        } else {
            const engine::Vec3 spot = firingSpot(target, me);
            ahead = engine::distance(flat(spot), flat(me));
            // Over the buildings on the way; down to the target's height where it is open.
            const bool open = ahead < 10 || (ahead < 30 && clear({me.x, spot.y, me.z}, spot));
            wanted = open ? std::max(spot.y, floor) : kCruiseHeight;
            heading = ahead > 3 ? spot - me : target.position - me;
        }
    }
    if (now < climbUntil_) wanted = std::max(wanted, me.y + 6.0f);
    const bool low = me.y < wanted - 0.8f;
    const bool high = me.y > wanted + 0.8f;
    if (heli) in.setAxis(kUpDown, low ? 1.0f : high ? 0.0f : 0.5f);
    in.setButton(kClimb, !heli && low);
    in.setButton(kDescend, !heli && high);

    if (!target.object) {
        in.setAxis(kHorizontal, 0);
        in.setAxis(kVertical, 0);
        return;
    }
    // Blocked on the way (a building): go over it.
    if (now >= nextCheck_) {
        const float moved = engine::distance(checkPosition_, me);
        if (moved < 0.6f && nextCheck_ > 0 && !inReach) climbUntil_ = now + 3.0;
        checkPosition_ = me;
        nextCheck_ = now + 1.5;
    }
    const float yaw = signedYaw(t.forward(), flat(heading));
    in.setAxis(kHorizontal, std::clamp(yaw / 25.0f, -1.0f, 1.0f));
    // To the firing place, easing off to turn, and creeping in from there until in reach;
    // in reach it holds, backing off a little from a target too near to turn to.
    float throttle = ahead > 3 ? std::clamp(ahead / 10, 0.3f, 1.0f) : 0.3f;
    if (inReach) throttle = target.distance < kFlyerTooClose / 2 ? -0.4f : 0.0f;
    if (std::abs(yaw) > 30) throttle = std::min(throttle, 0.15f);
    in.setAxis(kVertical, throttle);
}

void AutoplayBot::fight(engine::GameObject& form, const Target& target, Kind kind,
                        const std::vector<Target>& all) {
    engine::Input& in = world_.input();
    const double now = world_.time().timePrecise();
    GameManager* gm = GameManager::instance.get();
    engine::GameObject* canvas = gm ? shownCanvas(*gm) : nullptr;
    if (!target.object) {
        in.setButton(kGuns, false);
        in.setButton(kMissile, false);
        tap(kBreath, false);
        return;
    }
    const engine::Vec3 me = form.transform().position();
    const float yaw = signedYaw(form.transform().forward(), target.position - me);
    const bool facing = std::abs(yaw) < 15;

    // Breath: the flyers' only weapon. The mini dragons breathe while it is held; the
    // dragon's button breathes once per press.
    const bool level = std::abs(target.position.y - (me.y + kMouthHeight)) < kBreathHeight;
    const bool breathe =
        facing && target.distance < kBreathRange && (kind == Kind::DragonOnFoot || level);
    if (has<DragonFlyController>(form)) {
        tap(kBreath, breathe);
    } else {
        in.setButton(kBreath, breathe && has<engine::WeaponTrigger>(form));
    }

    const bool guns = kind == Kind::Walker || has<JetFunctions>(form) ||
                      has<TankBattleFunctions>(form) || has<HeliController>(form);
    in.setButton(kGuns, guns && facing && target.distance < kGunRange);
    if (guns && facing && target.distance < kGunRange && now >= nextRocket_) {
        in.setButton(kMissile, true);
        pressButton(canvas, {"Rocket", "Missile"});
        nextRocket_ = now + 2.5;
    } else {
        in.setButton(kMissile, false);
    }

    if (now < nextAttack_) return;
    if (has<PlayerEffectControl>(form)) {
        // The stomp flattens every robot near that has seen it: the robot's best blow.
        const bool near = std::any_of(all.begin(), all.end(), [](const Target& t) {
            return t.robot && t.distance < kStompReach;
        });
        if (near && pressButton(canvas, {"Stomp"})) {
            nextAttack_ = now + 0.5;
        } else if (target.robot && target.distance < kSpinReach && pressButton(canvas, {"Spin"})) {
            nextAttack_ = now + 0.5;
        }
        return;
    }
    if (kind == Kind::Melee && target.robot && target.distance < kBiteReach && std::abs(yaw) < 40) {
        // The quick blow first: the slow one locks every button for seconds.
        if (pressButton(canvas, {"Bite", "Claw", "Trunk", "Charge"}) ||
            pressButton(canvas, {"Attack", "Tail", "Stomp", "Roar"})) {
            nextAttack_ = now + 0.3;
        }
    }
}

void AutoplayBot::switchForms(GameManager& gm, const std::vector<Target>& all) {
    const int mode = gm.mode;
    if (mode != static_cast<int>(Mode::Classic) && mode != static_cast<int>(Mode::Advanced) &&
        mode != static_cast<int>(Mode::Free)) {
        return;
    }
    const double now = world_.time().timePrecise();
    if (nextSwitch_ < 0) nextSwitch_ = now + robotTime * 0.5;
    if (!shown(gm.generalUI)) return;
    const float nearest = all.empty() ? 0 : all.front().distance;
    const bool asRobot = gm.activePlayer.get() == gm.robotPlayer.get();
    // The robot's guns and blows do not reach a flyer overhead: the flyer form (the second
    // switch) goes up to it, and hands back once the nearest enemy is on the ground.
    const bool flyerNearest = !all.empty() && all.front().position.y > kOverhead;
    if (asRobot && flyerNearest && now >= nextFlyer_ && gm.transformBtn.size() > 1) {
        const auto& button = gm.transformBtn[1];
        auto* b = button ? button->getComponent<engine::Button>() : nullptr;
        if (b && b->press()) nextSwitch_ = now + formTime + 1.5;
        return;
    }
    if (!asRobot && gm.activePlayer && kindOf(*gm.activePlayer) == Kind::Flyer) {
        if (!flyerNearest && pressButton(shownCanvas(gm), {"Return"})) {
            nextSwitch_ = now + robotTime + 1.5;
            nextFlyer_ = now + 4.0;
        }
        return;
    }
    if (asRobot) {
        // The robot suits every enemy here; the car only gets it to them sooner.
        if (now < nextSwitch_ || all.empty() || nearest < kTravel || gm.transformBtn.empty()) {
            return;
        }
        const auto& button = gm.transformBtn.front();
        auto* b = button ? button->getComponent<engine::Button>() : nullptr;
        if (b && b->press()) nextSwitch_ = now + formTime + 1.5;
    } else if (now >= nextSwitch_ || (!all.empty() && nearest < kArrived)) {
        if (pressButton(shownCanvas(gm), {"Return"})) {
            nextSwitch_ = now + robotTime + 1.5;
        } else {
            nextSwitch_ = now + 2.0;
        }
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
    for (engine::Button* b : root->getComponentsInChildren<engine::Button>()) {
        if (!b->isInteractable()) continue;
        for (const char* w : words) {
            if (contains(b->gameObject().name(), w)) return b->press();
        }
    }
    return false;
}

}  // namespace game
