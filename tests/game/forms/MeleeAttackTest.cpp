// The walking forms' attacks: the attack table's triggers, layer weights, button locks and
// timed effects; the two area stomps; the damage of a hit volume; the robot's guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/DamageManager.h"
#include "game/enemies/RobotFixture.h"
#include "game/forms/BullController.h"
#include "game/forms/DinoController.h"
#include "game/forms/PlayerEffectControl.h"
#include "game/forms/PunchEffect.h"
#include "game/forms/RobotGuns.h"
#include "game/forms/TigerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/input/Rumble.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using robot_test::RobotWorld;

// A frame either side of a due time (advanceSeconds rounds up to whole frames).
constexpr double kBefore = -1.5 / 60;
constexpr double kAfter = 1.0 / 60;

// Base locomotion and layer 1 for attacks, with every trigger the forms fire.
std::shared_ptr<const engine::AnimatorController> attackController() {
    // The states have no transitions, so nothing in this controller uses up a fired trigger and a
    // test can still read it with getBool after the press.
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* t : {"attack1", "attack2", "stomp", "hurricane", "frontattack"}) {
        engine::AnimatorParameter p;
        p.name = t;
        p.type = engine::AnimatorParameterType::Trigger;
        c->parameters.push_back(p);
    }
    // Order matters: "Attack" is the second layer, so it has index 1, the index Form::weight()
    // reads.
    for (const char* name : {"Base", "Attack"}) {
        engine::AnimatorLayer layer;
        layer.name = name;
        // Both layers start at weight 0, so a weight of 1 seen after a press must come from the
        // attack.
        layer.defaultWeight = 0;
        engine::AnimatorState idle;
        idle.name = "Idle";
        layer.states.push_back(idle);
        c->layers.push_back(layer);
    }
    return c;
}

// One walking form with every part the attack components point at: its animator, two
// attack buttons (for the robot, two power-button holders), hit volumes, effects, sounds
// and a controls rig object. All parts start hidden, as in the scene.
struct Form {
    // The raw pointers here and below refer to objects and components the world owns, so a Form
    // must not be used after its world is gone.
    GameObject* root = nullptr;
    engine::Animator* anim = nullptr;
    std::vector<engine::Button*> buttons;
    std::map<std::string, GameObject*> parts;
    engine::AudioSource* sound = nullptr;

    GameObject& part(const std::string& name) { return *parts.at(name); }
    // Reads the part's own active flag, not its parents'. Asking for a part that this kind of form
    // was not given throws from at(), which fails the test instead of reading as hidden.
    bool shown(const std::string& name) { return parts.at(name)->activeSelf(); }
    float weight() const { return anim->getLayerWeight(1); }
    // locked() and unlocked() are not opposites. With one button on and one off both return false,
    // so a half-finished lock fails whichever of the two a test expects.
    bool locked() const {
        for (auto* b : buttons) {
            if (b->interactable) return false;
        }
        return true;
    }
    bool unlocked() const {
        for (auto* b : buttons) {
            if (!b->interactable) return false;
        }
        return true;
    }
};

// Picks the controller makeForm adds. The elephant and the dragon have no kind of their own: their
// operations are on the TigerController.
enum class Kind { Robot, Tiger, Dino, Bull };

// Builds the form with exactly one attack controller and wires its fields before a frame runs.
// Tests that depend on timing then advance one frame before the press, so the components have
// started when the clock begins.
Form makeForm(engine::World& world, Kind kind, Vec3 at = {}) {
    Form f;
    f.root = &world.createObject("Form");
    f.root->setTag("Player");
    f.root->transform().setPosition(at);
    // Kinematic, so gravity and contacts do not move the form away from the position the range
    // checks are measured from.
    f.root->addComponent<engine::Rigidbody>().setIsKinematic(true);
    f.anim = &f.root->addComponent<engine::Animator>();
    f.anim->setController(attackController());
    f.sound = &f.root->addComponent<engine::AudioSource>();
    f.sound->playOnAwake = false;
    f.sound->clip = "explosion";
    // Creates a hidden child of the form and records it by name, so the name given here is the one
    // the tables use to look the part up.
    auto part = [&](const char* name) -> engine::Ref<GameObject> {
        GameObject& o = world.createObject(name, &f.root->transform());
        o.setActive(false);
        f.parts[name] = &o;
        return &o;
    };
    // The same two objects are kept in two lists, as Button components and as the objects that
    // hold them. The robot takes the holders and the other kinds take the buttons, yet locked()
    // can read f.buttons for all four.
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<GameObject>> holders;
    for (int i = 0; i < 2; ++i) {
        GameObject& holder = world.createObject("Button" + std::to_string(i));
        f.buttons.push_back(&holder.addComponent<engine::Button>());
        buttons.emplace_back(f.buttons.back());
        holders.emplace_back(&holder);
    }
    switch (kind) {
        case Kind::Robot: {
            auto& c = f.root->addComponent<game::PlayerEffectControl>();
            c.anim = f.anim;
            c.stomp_effect = part("stomp");
            c.TornadoEffect = part("tornado");
            c.hurricanekickCollider = part("kick");
            // The three sound fields share one source and one clip, so a play count does not tell
            // which field was used; a test has to call one operation at a time.
            c.stompNewAudio = f.sound;
            c.spin = f.sound;
            c.Attack_tornado = f.sound;
            c.powersbtn = holders;
            break;
        }
        case Kind::Tiger: {
            auto& c = f.root->addComponent<game::TigerController>();
            c.anim = f.anim;
            c.punchcollider = part("punch");
            c.roareffect = part("roar");
            c.attackeffect = part("attackeffect");
            c.particleffect = part("particles");
            c.joystick = part("joystick");
            c.attackbtn = buttons;
            c.punchattack = f.sound;
            c.roaraudiosource = f.sound;
            c.punchattacksound = "explosion";
            c.roarsound = "explosion";
            break;
        }
        case Kind::Dino: {
            auto& c = f.root->addComponent<game::DinoController>();
            c.anim = f.anim;
            c.attack1 = part("bite1");
            c.attack2 = part("bite2");
            c.attackbtn = buttons;
            c.biteaudiosource = f.sound;
            c.bitesound = "explosion";
            break;
        }
        case Kind::Bull: {
            auto& c = f.root->addComponent<game::BullController>();
            c.anim = f.anim;
            c.punchcollider = part("punch");
            c.attackeffect = part("attackeffect");
            c.joystick = part("joystick");
            c.attackbtn = buttons;
            c.punchattack = f.sound;
            c.punchattacksound = "explosion";
            break;
        }
    }
    return f;
}

// Calls an operation by name, as a button binding or a clip event does.
void call(GameObject& o, const std::string& op, engine::Value arg = {}) {
    // Components are searched in the order the object lists them, and the first one whose type has
    // the operation receives the call. A name found on none of them ends in the failure below, so
    // a misspelt table row cannot pass silently.
    for (const auto& c : o.components()) {
        const engine::OpInfo* info = c->typeInfo().findOp(op);
        if (!info) continue;
        std::string error;
        std::vector<engine::Value> args;
        // An argument left out arrives as monostate and is turned into an empty list, not into one
        // empty argument.
        if (!std::holds_alternative<std::monostate>(arg)) args.push_back(arg);
        // A fatal assertion leaves only this helper. The calling test carries on, so its later
        // checks may fail as well.
        ASSERT_TRUE(info->invoke(*c, args, &error)) << op << ": " << error;
        return;
    }
    FAIL() << "no operation " << op;
}

// A fresh world with a stopwatch. Tests make one per table row, so timers and locks from one
// attack cannot reach the next, and the type registration has to bear being repeated. call() looks
// operations up in the type information, which is why registration comes first.
struct AttackWorld {
    AttackWorld() { game::registerGameTypes(); }
    engine::World world;
    // Must stay below world: members are initialised in the order they are declared, and this one
    // is obtained from the world.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    // Seconds since the attack started, counted from `begin`.
    double elapsed = 0;
    // World clock reading at begin(); until() measures from it.
    double start = 0;
    void begin() {
        start = world.time().unscaledTimePrecise();
        elapsed = 0;
    }
    // Moves to an absolute time after begin(). The step is taken from the world clock and not from
    // the last requested time, so the rounding to whole frames does not add up over several calls.
    // A time already reached advances nothing, so callers must give times in ascending order.
    void until(double t) {
        const double now = world.time().unscaledTimePrecise() - start;
        if (t > now) world.advanceSeconds(t - now);
        // Keeps the requested time for failure messages; the clock itself may be up to a frame
        // further on.
        elapsed = t;
    }
};

// --- The attack table ---------------------------------------------------------------------

TEST(AttackTable, TriggersLayerWeightsAndButtonLocksFollowTheTable) {
    struct Row {
        Kind kind;
        const char* op;
        const char* trigger;  // null: none
        double layerBack;     // when layer 1 returns to 0; 0: not from the press
        double lock;          // 0: no lock
    };
    // The two times are independent. The tiger's first attack drops its layer at 2.2 s and unlocks
    // at 2.3 s, while the robot's Attack_Tornado unlocks at 3 s, before its layer drops at 3.1 s.
    // DragonRoar fires no trigger, raises no layer and locks nothing.
    const std::vector<Row> rows = {
        {Kind::Tiger, "Attack_1", "attack1", 2.2, 2.3},
        {Kind::Tiger, "Attack_2_roar", "attack2", 2.5, 3},
        {Kind::Tiger, "ElephantAttack_1", "attack1", 1.5, 1.8},
        {Kind::Tiger, "ElephantAttack_2", "attack2", 1.5, 1.8},
        {Kind::Tiger, "DragonRoar", nullptr, 0, 0},
        {Kind::Dino, "Attack_1", "attack1", 3.5, 3.6},
        {Kind::Dino, "Attack_2_roar", "attack2", 0.7, 0.75},
        {Kind::Bull, "Attack_1", "attack1", 2.2, 2.3},
        {Kind::Robot, "StompAnim", "stomp", 0, 2},
        {Kind::Robot, "SpinAnim", "hurricane", 1.5, 2},
        {Kind::Robot, "Attack_Tornado", "frontattack", 3.1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.op);
        AttackWorld w;
        Form f = makeForm(w.world, row.kind);
        w.world.advanceFrames(1);
        w.begin();
        call(*f.root, row.op);
        if (row.trigger) {
            EXPECT_TRUE(f.anim->getBool(row.trigger));
            EXPECT_FLOAT_EQ(f.weight(), 1);
        } else {
            EXPECT_FLOAT_EQ(f.weight(), 0);
        }
        // Also checks the negative case: a row with lock 0 must leave the buttons usable right
        // after the press.
        EXPECT_EQ(f.locked(), row.lock > 0);
        const double last = std::max(row.layerBack, row.lock) + 0.5;
        std::vector<double> times = {row.layerBack, row.lock};
        // Sorted because until() cannot go back; Attack_Tornado lists 3.1 before 3. The windows
        // around the two times must not overlap either. The closest pair is the dino's 0.7 and
        // 0.75: the first is left at frame 43 and the second is entered at frame 44.
        std::sort(times.begin(), times.end());
        for (double t : times) {
            if (t <= 0) continue;
            w.until(t + kBefore);
            // Comparing doubles exactly works here because t is a copy of one of the row's own two
            // values, with no arithmetic in between.
            if (t == row.layerBack) {
                EXPECT_FLOAT_EQ(f.weight(), 1) << "at " << w.elapsed;
            }
            if (t == row.lock) {
                EXPECT_TRUE(f.locked()) << "at " << w.elapsed;
                // Tries the lock through the button as well as through its flag. makeForm binds
                // nothing to onClick, so the press that succeeds after the unlock does not start
                // another attack.
                EXPECT_FALSE(f.buttons[0]->press());
            }
            w.until(t + kAfter);
            if (t == row.layerBack) {
                EXPECT_FLOAT_EQ(f.weight(), 0) << "at " << w.elapsed;
            }
            if (t == row.lock) {
                EXPECT_TRUE(f.unlocked()) << "at " << w.elapsed;
                EXPECT_TRUE(f.buttons[0]->press());
            }
        }
        w.until(last);
        // This is the StompAnim row: its trigger raises the layer, but nothing set off by the
        // press lowers it, so the weight is still 1 half a second after the unlock.
        if (row.trigger && row.layerBack == 0) {
            EXPECT_FLOAT_EQ(f.weight(), 1);
        }
    }
}

TEST(AttackTable, HitVolumesAndEffectsSwitchAtTheirTimes) {
    struct Row {
        Kind kind;
        const char* op;
        const char* part;
        // Entries must be in ascending time, as they are passed straight to until(). A time of 0
        // advances no frame and so shows what the call did immediately.
        std::vector<std::pair<double, bool>> shown;  // seconds after the press
    };
    // An operation appears once for each part it is checked on. The pairs of times give both edges
    // of a part's showing: ElephantAttack_2 turns its particles on at 1.2 s and off at 2.7 s, so
    // they last 1.5 s. Attack_Tornado leaves the tornado hidden even after 5 s; the separate
    // operation Attack1 shows it.
    const std::vector<Row> rows = {
        {Kind::Tiger,
         "Attack_1",
         "punch",
         {{0, true}, {2.2 + kBefore, true}, {2.2 + kAfter, false}}},
        {Kind::Tiger,
         "Attack_1",
         "attackeffect",
         {{0, false}, {1 + kBefore, false}, {1 + kAfter, true}, {2.2 + kAfter, false}}},
        {Kind::Tiger, "Attack_1", "particles", {{0, true}, {2.2 + kAfter, false}}},
        {Kind::Tiger,
         "Attack_2_roar",
         "particles",
         {{0, true}, {2.5 + kBefore, true}, {2.5 + kAfter, false}}},
        // The elephant's punch volume waits for its clip's AttackFalse.
        {Kind::Tiger, "ElephantAttack_1", "punch", {{0, true}, {5, true}}},
        {Kind::Tiger,
         "ElephantAttack_2",
         "particles",
         {{0, false},
          {1.2 + kBefore, false},
          {1.2 + kAfter, true},
          {2.7 + kBefore, true},
          {2.7 + kAfter, false}}},
        {Kind::Tiger,
         "DragonRoar",
         "roar",
         {{0, true}, {1.5 + kBefore, true}, {1.5 + kAfter, false}}},
        {Kind::Bull,
         "Attack_1",
         "punch",
         {{0, false}, {1.5 + kBefore, false}, {1.5 + kAfter, true}, {2.2 + kAfter, false}}},
        // The bull's dust is left running.
        {Kind::Bull, "Attack_1", "attackeffect", {{1.5 + kAfter, true}, {5, true}}},
        {Kind::Robot, "Attack_Tornado", "tornado", {{0, false}, {5, false}}},
        {Kind::Robot, "Attack1", "tornado", {{0, true}, {10, true}}},
        {Kind::Robot,
         "StompDamage",
         "stomp",
         {{0, true}, {1.5 + kBefore, true}, {1.5 + kAfter, false}}},
        {Kind::Dino, "Attack1", "bite1", {{0, true}}},
        {Kind::Dino, "Attack2", "bite2", {{0, true}}},
        {Kind::Robot, "HurriKickCollider", "kick", {{0, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.op) + " " + row.part);
        AttackWorld w;
        Form f = makeForm(w.world, row.kind);
        w.world.advanceFrames(1);
        w.begin();
        call(*f.root, row.op);
        for (auto [t, shown] : row.shown) {
            w.until(t);
            EXPECT_EQ(f.shown(row.part), shown) << "at " << t;
        }
    }
}

TEST(AttackTable, ClipEventsSwitchTheirVolumesOffAgain) {
    struct Row {
        Kind kind;
        const char* on;
        const char* off;
        const char* part;
    };
    const std::vector<Row> rows = {
        {Kind::Dino, "Attack1", "Attack1_False", "bite1"},
        {Kind::Dino, "Attack2", "Attack2_False", "bite2"},
        {Kind::Robot, "HurriKickCollider", "HurriOffKickCollider", "kick"},
        {Kind::Tiger, "ElephantAttack_1", "AttackFalse", "punch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.on);
        AttackWorld w;
        Form f = makeForm(w.world, row.kind);
        // No frame runs between the two calls, so it must be the second operation, and not a
        // timer, that hides the part.
        call(*f.root, row.on);
        EXPECT_TRUE(f.shown(row.part));
        call(*f.root, row.off);
        EXPECT_FALSE(f.shown(row.part));
    }
}

TEST(AttackTable, UnlockingBringsBackTheControlsRigOfTheTigerAndTheBull) {
    for (Kind kind : {Kind::Tiger, Kind::Bull}) {
        AttackWorld w;
        Form f = makeForm(w.world, kind);
        w.begin();
        // The argument is the lock time in seconds. The call locks at once and unlocks 0.5 s
        // later, without any attack being started.
        call(*f.root, "OnBtnInteractible", 0.5f);
        EXPECT_TRUE(f.locked());
        // makeForm hides the joystick, so its showing after the unlock can be put down to the
        // unlock itself.
        EXPECT_FALSE(f.shown("joystick"));
        w.until(0.5 + kAfter);
        EXPECT_TRUE(f.unlocked());
        EXPECT_TRUE(f.shown("joystick"));
    }
}

TEST(AttackTable, APressWhileLockedDoesNotRestartTheAttack) {
    AttackWorld w;
    Form f = makeForm(w.world, Kind::Tiger);
    auto& tiger = *f.root->getComponent<game::TigerController>();
    // The attack goes through the button here, since a direct call() would bypass the lock under
    // test.
    f.buttons[0]->onClick.bind(tiger, "Attack_1");
    w.world.advanceFrames(1);
    w.begin();
    EXPECT_TRUE(f.buttons[0]->press());
    // 2.0 s lies inside the 2.3 s lock and before the 2.2 s end of the attack, so a restart would
    // still have something to prolong.
    w.until(2.0);
    EXPECT_FALSE(f.buttons[0]->press());
    // Had it restarted, the punch volume would stay on to 4.2 s.
    w.until(2.2 + kAfter);
    EXPECT_FALSE(f.shown("punch"));
    EXPECT_FLOAT_EQ(f.weight(), 0);
}

TEST(AttackTable, SoundsPlayOnTheirSources) {
    AttackWorld w;
    auto& audio = engine::AudioSystem::of(w.world);
    // Plays are counted on the silent device, so the test stops here if the world uses another
    // one.
    auto* device = dynamic_cast<engine::SilentAudioDevice*>(&audio.device());
    ASSERT_NE(device, nullptr);
    // The name must match the clip makeForm gives the source. It is added only if absent, with a
    // length of one second.
    if (!audio.clips().find("explosion")) audio.clips().add("explosion", 1.0);
    Form f = makeForm(w.world, Kind::Robot);
    w.world.advanceFrames(1);
    w.begin();
    call(*f.root, "PlayNewStompAudio");
    // The operation delays its sound by 0.5 s, so the count is taken on both sides of that moment.
    w.until(0.5 + kBefore);
    EXPECT_EQ(device->playCount("explosion"), 0);
    w.until(0.5 + kAfter);
    EXPECT_EQ(device->playCount("explosion"), 1);
}

// --- Area stomps --------------------------------------------------------------------------

struct StompWorld : RobotWorld {
    // Enemy robots that have noticed the player, standing `distances` along x.
    std::vector<robot_test::Robot> robots(std::initializer_list<float> distances) {
        std::vector<robot_test::Robot> out;
        for (float d : distances) {
            robot_test::Robot r = spawn({d, 0, 0});
            // Set before the shared frame below, so the robots go through that frame already
            // having noticed the player.
            r.mind->isTarget = true;
            out.push_back(r);
        }
        world.advanceFrames(1);
        return out;
    }
    // The colliders stand 2 m apart along z on a single body, so a car with two of them is one
    // target that an area search can find twice. The HP of 5000 leaves room to count several hits
    // of 1000.
    GameObject& trafficCar(Vec3 at, int colliders) {
        GameObject& car = world.createObject("Traffic");
        car.setTag("TrafficCar");
        car.transform().setPosition(at);
        car.addComponent<engine::Rigidbody>().setIsKinematic(true);
        for (int i = 0; i < colliders; ++i) {
            car.addComponent<engine::BoxCollider>().setCenter({0, 0.5f, static_cast<float>(i) * 2});
        }
        car.addComponent<game::DamageManager>().HP = 5000;
        return car;
    }
};

TEST(AreaStomp, TheRobotReachesThirtyMetresAndTheElephantFifteen) {
    struct Row {
        Kind kind;
        const char* op;
        bool nearHurt;
    };
    for (const Row& row :
         {Row{Kind::Robot, "StompDamage", true}, Row{Kind::Tiger, "ElephantAttack_2", false}}) {
        SCOPED_TRACE(row.op);
        StompWorld w;
        // 20 m lies between the two reaches and 35 m beyond both, so the first robot tells the
        // stomps apart and the second must stay unhurt in both rows.
        auto robots = w.robots({20, 35});
        Form f = makeForm(w.world, row.kind);
        // Taken before the stomp, because the robot may be killed by the time its health is looked
        // at.
        const engine::Ref<game::EnemyFireGroundedRobot> nearHealth(robots[0].health);
        w.world.advanceFrames(1);
        call(*f.root, row.op);
        w.world.advanceSeconds(1.3);  // the elephant's stomp lands 1.2 s in
        EXPECT_EQ(robot_test::killed(nearHealth), row.nearHurt);
        EXPECT_FLOAT_EQ(robots[1].health->enemyHealth, robot_test::kHealth);
    }
}

TEST(AreaStomp, ElephantStompHurtsWhatIsWithinFifteenMetres) {
    StompWorld w;
    auto robots = w.robots({14});
    Form f = makeForm(w.world, Kind::Tiger);
    w.world.advanceFrames(1);
    call(*f.root, "StompDamage");
    // Read straight after the call, with no frame in between. Calling StompDamage directly also
    // skips the 1.2 s that ElephantAttack_2 waits before it lands.
    EXPECT_FLOAT_EQ(robots[0].health->enemyHealth, robot_test::kHealth - 1000);
}

TEST(AreaStomp, EveryColliderOfATrafficCarInRangeCountsOnce) {
    StompWorld w;
    GameObject& two = w.trafficCar({10, 0, 0}, 2);
    GameObject& one = w.trafficCar({-10, 0, 0}, 1);
    GameObject& far = w.trafficCar({0, 0, 40}, 1);
    Form f = makeForm(w.world, Kind::Robot);
    w.world.advanceFrames(1);
    call(*f.root, "StompDamage");
    // 5000 less 1000 for each of the two colliders. The car at -10 with one collider loses 1000,
    // and the one 40 m away is out of reach and loses nothing.
    EXPECT_EQ(two.getComponent<game::DamageManager>()->HP, 3000);
    EXPECT_EQ(one.getComponent<game::DamageManager>()->HP, 4000);
    EXPECT_EQ(far.getComponent<game::DamageManager>()->HP, 5000);
}

// --- Hit volumes --------------------------------------------------------------------------

TEST(PunchEffect, DealsItsDamageOncePerEntryAndOnlyToWhatItMayHurt) {
    struct Row {
        const char* name;
        // Builds the row's target at the origin. The builders spell out their GameObject& return
        // type, because a lambda would otherwise deduce a plain GameObject and try to return a
        // copy.
        std::function<GameObject&(StompWorld&)> target;
        std::function<float(GameObject&)> health;
        float perEntry;
    };
    auto robotHealth = [](GameObject& o) {
        return o.getComponent<game::EnemyFireGroundedRobot>()->enemyHealth;
    };
    // HP is converted to float so that cars and robots can share one table and one kind of
    // comparison.
    auto carHP = [](GameObject& o) {
        return static_cast<float>(o.getComponent<game::DamageManager>()->HP);
    };
    const std::vector<Row> rows = {
        {"robot that noticed the player",
         [](StompWorld& w) -> GameObject& {
             auto r = w.robots({0})[0];
             r.health->enemyHealth = 1000;  // lives through several blows
             return *r.object;
         },
         robotHealth, 250},
        {"robot that has not",
         [](StompWorld& w) -> GameObject& {
             auto r = w.spawn({0, 0, 0});
             w.world.advanceFrames(1);
             // Cleared after the frame has run, so that nothing the robot does in its first frame
             // can leave the flag set.
             r.mind->isTarget = false;
             return *r.object;
         },
         robotHealth, 0},
        {"traffic car",
         [](StompWorld& w) -> GameObject& {
             return w.trafficCar({0, 0, 0}, 1);
         },
         carHP, 100},
        {"traffic car without its tag",
         [](StompWorld& w) -> GameObject& {
             GameObject& car = w.trafficCar({0, 0, 0}, 1);
             car.setTag("Untagged");
             return car;
         },
         carHP, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StompWorld w;
        GameObject& target = row.target(w);
        const float full = row.health(target);
        // The punch volume stands 5 m away and is brought onto the target.
        GameObject& form = w.world.createObject("Form");
        form.setTag("Player");
        form.transform().setPosition({0, 0, -5});
        // The body sits on the form and the fist is a child with a collider alone, so moving the
        // form carries the volume along.
        form.addComponent<engine::Rigidbody>().setIsKinematic(true);
        GameObject& fist = w.world.createObject("Fist", &form.transform());
        fist.transform().setLocalPosition({0, 1, 0});
        auto& volume = fist.addComponent<engine::SphereCollider>();
        volume.setIsTrigger(true);
        volume.setRadius(0.5f);
        fist.addComponent<game::PunchEffect>();
        w.world.advanceFrames(3);
        // The volume has touched no target yet. A robot's sight range already reaches it here, and
        // that overlap must not count as a blow.
        EXPECT_FLOAT_EQ(row.health(target), full) << "inside the robot's sight range only";
        form.transform().setPosition({0, 0, 0});
        // An empty template is enough: if the blow spawns it, an object of that name can be found
        // afterwards.
        w.world.templates().add("ImpactSparks", [](GameObject&) {});
        // Empties any rumble left from the earlier frames, so the later take() reports this blow
        // alone.
        engine::Rumble::of(w.world).take();
        w.world.advanceFrames(3);
        // The volume overlaps the target during several frames, yet one amount is taken: a robot
        // goes from 1000 to 750 and a tagged car from 5000 to 4900.
        EXPECT_FLOAT_EQ(row.health(target), full - row.perEntry);
        // A blow that hurts shows the shots' sparks and rumbles the pad; one that does not,
        // neither.
        const bool hurt = row.perEntry > 0;
        EXPECT_EQ(w.world.find("ImpactSparks") != nullptr, hurt);
        EXPECT_EQ(engine::Rumble::of(w.world).take().has_value(), hurt);
        // Staying inside is no new blow; a new swing is.
        fist.setActive(false);
        // These frames let the overlap end while the fist is off. Switching it on again then
        // counts as a new entry, which brings the robot to 500 and the car to 4800.
        w.world.advanceFrames(2);
        fist.setActive(true);
        w.world.advanceFrames(3);
        EXPECT_FLOAT_EQ(row.health(target), full - 2 * row.perEntry);
    }
}

TEST(PunchEffect, AnEnemyWithoutHealthIsLeftAloneQuietly) {
    StompWorld w;
    GameObject& dummy = w.world.createObject("Dummy");
    dummy.setTag("Enemy");
    dummy.addComponent<engine::BoxCollider>();
    dummy.addComponent<engine::Rigidbody>().setIsKinematic(true);
    GameObject& fist = w.world.createObject("Fist");
    auto& volume = fist.addComponent<engine::SphereCollider>();
    volume.setIsTrigger(true);
    fist.addComponent<engine::Rigidbody>().setIsKinematic(true);
    fist.addComponent<game::PunchEffect>();
    // Capture starts after the setup, so it holds just what the overlap logs. Both objects stand
    // at the origin and touch from the first frame.
    engine::LogCapture log;
    w.world.advanceFrames(3);
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0);
}

// --- Robot guns ---------------------------------------------------------------------------

struct GunWorld {
    GunWorld() {
        game::registerGameTypes();
        for (const char* name : {"ShotA", "ShotB", "Rocket"}) {
            // The builder runs when a launcher spawns the projectile, so shots records names in
            // firing order. It captures this, so a GunWorld must stay where it was constructed.
            world.templates().add(name, [this, name](GameObject& root) {
                shots.push_back(name);
                auto& ball = root.addComponent<engine::SphereCollider>();
                ball.setIsTrigger(true);
                ball.setRadius(0.05f);
            });
        }
    }
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    std::vector<std::string> shots;

    // Puts one launcher behind one controller on a child of the robot. The shot name must be one
    // of the templates registered above, and rate is the number of seconds between shots.
    engine::WeaponController& gun(GameObject& robot, const char* name, const char* shot,
                                  float rate) {
        GameObject& o = world.createObject(name, &robot.transform());
        auto& launcher = o.addComponent<engine::WeaponLauncher>();
        launcher.projectile = {shot};
        launcher.fireRate = rate;
        auto& controller = o.addComponent<engine::WeaponController>();
        controller.launchers = {&launcher};
        return controller;
    }
    game::RobotGuns& robot() {
        GameObject& r = world.createObject("Robot");
        auto& guns = r.addComponent<game::RobotGuns>();
        guns.MachineGunALauncher = &gun(r, "GunA", "ShotA", 0.1f);
        guns.MachineGunBLauncher = &gun(r, "GunB", "ShotB", 0.1f);
        guns.RocketLauncher = &gun(r, "Rockets", "Rocket", 1.0f);
        return guns;
    }
};

TEST(RobotGuns, HoldingFireShootsAThenBAtTheLaunchersRate) {
    GunWorld w;
    w.robot();
    w.world.advanceFrames(1);
    w.world.input().setButton("FireMachineGuns", true);
    w.world.advanceFrames(30);  // 0.5 s: shots at 0, 0.1, 0.2, 0.3 and 0.4 s
    std::vector<std::string> expected;
    // Both guns fire at each of the five moments, A before B, which gives ten names in strict
    // alternation.
    for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {"ShotA", "ShotB"});
    EXPECT_EQ(w.shots, expected);
    w.world.input().setButton("FireMachineGuns", false);
    w.world.advanceFrames(30);
    EXPECT_EQ(w.shots.size(), 10u);
}

TEST(RobotGuns, TheRocketLeavesOncePerCallWithinItsRate) {
    GunWorld w;
    game::RobotGuns& guns = w.robot();
    w.world.advanceFrames(1);
    call(guns.gameObject(), "FireRocketLauncher");
    // Comes in the same frame as the first call and is swallowed by the rocket's one-second rate;
    // 1.1 s later the launcher is ready again.
    call(guns.gameObject(), "FireRocketLauncher");
    EXPECT_EQ(w.shots, (std::vector<std::string>{"Rocket"}));
    w.world.advanceSeconds(1.1);
    call(guns.gameObject(), "FireRocketLauncher");
    EXPECT_EQ(w.shots.size(), 2u);
}

TEST(RobotGuns, FormsWithoutGunsAndAHiddenRobotDoNothing) {
    GunWorld w;
    game::RobotGuns& guns = w.robot();
    makeForm(w.world, Kind::Dino);  // a walking form with no guns of its own
    guns.gameObject().setActive(false);
    w.world.input().setButton("FireMachineGuns", true);
    w.world.advanceSeconds(1);
    EXPECT_TRUE(w.shots.empty());
    // Unset launchers are skipped too.
    guns.gameObject().setActive(true);
    // The fire button is still held from above, so one frame is enough for gun B to shoot.
    // Clearing gun A must not stop the guns after it.
    guns.MachineGunALauncher = {};
    w.world.advanceFrames(1);
    EXPECT_EQ(w.shots, (std::vector<std::string>{"ShotB"}));
}

}  // namespace
