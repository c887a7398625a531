// The dragon in the level: walking and flying on one body, landing on contact, take-off
// enemy cars, fire breath, attacks and sounds; the turtle's fire attack; the hold relay
// the flyers' climb and fire buttons use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/forms/FlyerForms.h"
#include "game/GameTypes.h"
#include "game/forms/DragonFlightModel.h"
#include "game/forms/DragonFlyController.h"
#include "game/forms/DragonSound.h"
#include "game/forms/HoldButtonRelay.h"
#include "game/forms/MiniDragonControlPanel.h"
#include "game/forms/TurtleAttack.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GamePlayFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;
using engine::Vec3;
using game::DragonFlyController;

// An air level played as the dragon, with the level's own enemy waves held back so only
// the dragon's take-offs bring enemies.
struct DragonLevel {
    // Declared first because the pointers below borrow objects that live in its world. They are
    // plain pointers, valid as long as this fixture is.
    gameplay_test::GamePlay g;
    GameObject* dragon = nullptr;
    DragonFlyController* fly = nullptr;
    game::DragonFlightModel* model = nullptr;
    engine::Rigidbody* body = nullptr;

    // The pointers can be fetched only after start() has built the level, and the half second of
    // settling comes last, so each test begins with a dragon standing still on foot.
    DragonLevel() {
        g.start({{game::keys::kMode, 2}, {game::keys::kAir, 0}});
        // Drops the game manager's timed calls before any time passes; a wave arriving later would
        // upset the tests that count enemies from zero.
        g.gm().cancelInvoke();
        dragon = g.gm().dragonplayer.get();
        fly = dragon->getComponent<DragonFlyController>();
        model = dragon->getComponent<game::DragonFlightModel>();
        body = dragon->getComponent<engine::Rigidbody>();
        g.world.advanceSeconds(0.5);  // settled on the ground
    }
    bool flying() const { return g.gm().isDragonFly; }
    bool shown(const engine::Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    // Holds the virtual button, then gives the release a frame of its own so the controls have
    // seen it before the caller goes on. The dragon still carries upward speed afterwards; a test
    // that needs it at rest has to wait.
    void climb(double seconds) {
        g.world.input().setButton("Climb", true);
        g.world.advanceSeconds(seconds);
        g.world.input().setButton("Climb", false);
        g.world.advanceFrames(1);
    }
    // Counts over the whole event log since the level started, settling time included. Callers
    // therefore take a number first and compare with it later, rather than expecting an absolute
    // count.
    int oneShotsOf(const std::string& clip) {
        int n = 0;
        for (const auto& e : g.audio().events()) {
            n += e.kind == engine::AudioEvent::Kind::OneShot && e.clip == clip;
        }
        return n;
    }
};

// Three different ways of getting on foot, which are level start, touching the ground and
// re-enabling the form, must end in the same complete state. One lambda checks them all, so a
// switch forgotten on one route shows up there.
TEST(DragonFlyController, TakeOffAndLandingSwitchBodyControlsCamerasAndButtons) {
    DragonLevel d;
    DragonFlyController& f = *d.fly;
    engine::Animator& anim = *f.dragonanim;
    auto expectWalking = [&](const char* when) {
        // Names the route in a failure message, since the same lines run three times.
        SCOPED_TRACE(when);
        EXPECT_FALSE(d.flying());
        EXPECT_FALSE(anim.getBool("Fly"));
        EXPECT_FLOAT_EQ(anim.getLayerWeight(1), 0);
        EXPECT_FLOAT_EQ(d.body->drag(), 0);
        EXPECT_FLOAT_EQ(d.body->angularDrag(), 0.05f);
        EXPECT_TRUE(d.body->useGravity());
        // On foot the physics may not turn the body at all; gravity without drag does the rest.
        EXPECT_EQ(d.body->constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_TRUE(f.vinput->enabled());
        EXPECT_TRUE(f.vcontroller->enabled());
        EXPECT_FALSE(f.helicontroller->enabled());
        EXPECT_FALSE(f.helicontrolpanel->enabled());
        EXPECT_TRUE(d.shown(f.flyButton));
        for (const auto& c : f.flycontrol) EXPECT_FALSE(d.shown(c)) << c->name();
        EXPECT_FALSE(d.shown(f.Flyfire));
        EXPECT_TRUE(d.shown(f.groundfire));
        EXPECT_FALSE(d.shown(f.dragonflycam));
        EXPECT_TRUE(d.shown(f.dragonwalkcam));
        EXPECT_TRUE(d.shown(f.trackpad));
    };
    expectWalking("at level start");

    f.FlyingDragon();
    EXPECT_TRUE(d.flying());
    EXPECT_TRUE(anim.getBool("Fly"));
    EXPECT_FLOAT_EQ(anim.getLayerWeight(1), 1);
    EXPECT_FLOAT_EQ(d.body->drag(), 1);
    EXPECT_FLOAT_EQ(d.body->angularDrag(), 4);
    EXPECT_FALSE(d.body->useGravity());
    // Yaw stays free, unlike on foot, because the flight turns the body around its vertical axis.
    // Pitch and roll stay frozen so that a bump cannot tip it over.
    EXPECT_EQ(d.body->constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_FALSE(f.vinput->enabled());
    EXPECT_FALSE(f.vcontroller->enabled());
    EXPECT_TRUE(f.helicontroller->enabled());
    EXPECT_TRUE(f.helicontrolpanel->enabled());
    EXPECT_FALSE(d.shown(f.flyButton));
    for (const auto& c : f.flycontrol) EXPECT_TRUE(d.shown(c)) << c->name();
    EXPECT_TRUE(d.shown(f.Flyfire));
    EXPECT_FALSE(d.shown(f.groundfire));
    EXPECT_TRUE(d.shown(f.dragonflycam));
    EXPECT_FALSE(d.shown(f.dragonwalkcam));
    EXPECT_FALSE(d.shown(f.trackpad));

    // Climb, then descend onto the ground: the dragon lands at once.
    d.climb(1.5);
    // Makes sure the descent starts well clear of the ground, so the landing below comes from a
    // fresh contact and not from one left over from take-off.
    const float top = d.dragon->transform().position().y;
    EXPECT_GT(top, 5);
    EXPECT_TRUE(d.flying());
    d.g.world.input().setButton("Descend", true);
    // WalkDragon is not called here: the contact itself has to switch everything back. The four
    // seconds are more than the way down takes.
    d.g.world.advanceSeconds(4);
    d.g.world.input().setButton("Descend", false);
    expectWalking("after touching the ground");
    // Landing leaves this flag false, so it does not tell whether the dragon stands. The walking
    // state is read from isDragonFly and the switches checked above.
    EXPECT_FALSE(d.model->IsOnGround);

    // Leaving the form and coming back also starts on foot.
    f.FlyingDragon();
    // The form is switched off in mid-flight mode, without WalkDragon, so the reset has to come
    // from the object being disabled or enabled.
    d.dragon->setActive(false);
    d.dragon->setActive(true);
    expectWalking("after the form came back");
}

TEST(DragonFlyController, BarrelsDoNotLandTheDragonAnythingElseDoes) {
    // A new level per tag, because a landing changes the state the next case would start from.
    for (const char* tag : {"Barrel", "Untagged"}) {
        SCOPED_TRACE(tag);
        DragonLevel d;
        d.fly->FlyingDragon();
        d.climb(1.5);
        d.g.world.advanceSeconds(1);  // the climb's momentum runs out
        ASSERT_TRUE(d.flying());
        // Read after the climb has run out; an earlier position would put the block at the wrong
        // height for the dragon that meets it.
        const Vec3 at = d.dragon->transform().position();
        GameObject& block = d.g.world.createObject("Block");
        block.setTag(tag);
        block.transform().setPosition(at + Vec3{0, 1, 4});
        // The block is 1 deep and centred 4 ahead, so its near face lies at z + 3.5, the limit
        // checked below. Its 6 by 6 front is large enough that a little drift does not carry the
        // dragon past it.
        block.addComponent<engine::BoxCollider>().setSize({6, 6, 1});
        d.g.world.input().setAxis("Vertical", 1);
        d.g.world.advanceSeconds(2);
        d.g.world.input().setAxis("Vertical", 0);
        EXPECT_LT(d.dragon->transform().position().z, at.z + 3.5f) << "the block is in the way";
        // True for the barrel and false for the untagged block: one expectation covers both
        // outcomes.
        EXPECT_EQ(d.flying(), std::string(tag) == "Barrel");
    }
}

TEST(DragonFlyController, EveryTakeOffBringsOneMoreEnemyCar) {
    DragonLevel d;
    EXPECT_EQ(d.g.enemyCount(), 0);
    // The count is read with no time passing after the call, so the car must appear within
    // FlyingDragon itself. Walking again neither removes a car nor adds one.
    for (int takeOff = 1; takeOff <= 3; ++takeOff) {
        d.fly->FlyingDragon();
        EXPECT_EQ(d.g.enemyCount(), takeOff);
        d.fly->WalkDragon();
    }
    // Three further seconds show that no take-off left a delayed spawn behind and that the cars
    // brought so far remain.
    d.g.world.advanceSeconds(3);
    EXPECT_EQ(d.g.enemyCount(), 3);
}

TEST(DragonFlyController, FootstepsOnlyOnFootWingBeatsAlways) {
    DragonLevel d;
    // Steps may already have sounded while the dragon settled, so the test works with differences.
    const int steps = d.oneShotsOf("dragon_step");
    d.fly->DragonWalk();
    EXPECT_EQ(d.oneShotsOf("dragon_step"), steps + 1);
    d.fly->FlyingDragon();
    // Taken after take-off, so that a wing beat played by the take-off itself would not be counted
    // as the one from DragonFly.
    const int beats = d.oneShotsOf("dragon_wings");
    d.fly->DragonWalk();
    // DragonWalk just before it is silent in the air, while this call adds exactly one beat.
    d.fly->DragonFly();
    EXPECT_EQ(d.oneShotsOf("dragon_step"), steps + 1);
    EXPECT_EQ(d.oneShotsOf("dragon_wings"), beats + 1);
    // The walk clip's footstep events go quiet in the air.
    d.g.world.advanceSeconds(2);
    EXPECT_EQ(d.oneShotsOf("dragon_step"), steps + 1);
}

// Weights change at once, but the animator needs a frame to enter the state, hence the single
// frame before each state name is read.
TEST(DragonFlyController, AttacksWeightTheirLayersAndOnlyTheGroundLayerIsReleased) {
    DragonLevel d;
    engine::Animator& anim = *d.fly->dragonanim;
    d.fly->GroundAttack();
    EXPECT_FLOAT_EQ(anim.getLayerWeight(2), 1);
    d.g.world.advanceFrames(1);
    EXPECT_EQ(anim.currentStateName(2), "Fire");
    // With the frame above, the release of layer 2 is caught between about 1.42 s and 1.52 s after
    // the attack: still full here, gone 0.1 s later.
    d.g.world.advanceSeconds(1.4);
    EXPECT_FLOAT_EQ(anim.getLayerWeight(2), 1);
    d.g.world.advanceSeconds(0.1);
    EXPECT_FLOAT_EQ(anim.getLayerWeight(2), 0);

    // This attack uses layer 1, the one FlyingDragon also raises for flight. Its weight is still 1
    // after the time that released layer 2, so nothing has timed it out.
    d.fly->GroundAttack_2();
    EXPECT_FLOAT_EQ(anim.getLayerWeight(1), 1);
    d.g.world.advanceFrames(1);
    EXPECT_EQ(anim.currentStateName(1), "FlyFire");
    d.g.world.advanceSeconds(1.5);
    EXPECT_FLOAT_EQ(anim.getLayerWeight(1), 1);
}

TEST(DragonFlyController, EachFirePressRoarsAndBreathesOnceUntilReleased) {
    DragonLevel d;
    // Counts fire objects now in the scene, not launches. The total of 2 further down therefore
    // also needs the first breath to be still there when the second appears.
    auto shots = [&] { return d.g.rootsNamed(content::kDragonFireBreath); };
    const int roars = d.oneShotsOf("dragon_roar");
    d.g.world.input().setButton("FireBreath", true);
    d.g.world.advanceFrames(1);
    EXPECT_TRUE(d.fly->breathing());
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(d.oneShotsOf("dragon_roar"), roars + 1);
    d.g.world.advanceSeconds(0.5);
    EXPECT_EQ(shots(), 1) << "held, not pressed again";
    // The release is what arms the next breath, so it gets its own frame before the button goes
    // down again.
    d.g.world.input().setButton("FireBreath", false);
    d.g.world.advanceFrames(1);
    EXPECT_FALSE(d.fly->breathing());
    d.g.world.input().setButton("FireBreath", true);
    d.g.world.advanceFrames(1);
    EXPECT_EQ(shots(), 2);
    d.g.world.input().setButton("FireBreath", false);
    d.g.world.advanceFrames(1);

    // A hidden launcher breathes nothing; the roar still plays.
    d.fly->fire->gameObject().setActive(false);
    // The handlers are called directly, without the button, to keep this part independent of input
    // frames.
    d.fly->pointdownfire();
    d.fly->pointup();
    EXPECT_EQ(shots(), 2);
    // Two button presses and one direct call make three roars, although just two breaths came out.
    EXPECT_EQ(d.oneShotsOf("dragon_roar"), roars + 3);
}

TEST(DragonFlightModel, KeepsItsSceneEngineForceAndTurnsLessAtFullForwardStick) {
    DragonLevel d;
    // Read before the first flight, so that take-off or climbing overwriting the scene's value
    // would be noticed.
    const float sceneValue = d.model->_engineForce;
    d.fly->FlyingDragon();
    // Two seconds of climbing give room for the six seconds of turning that follow; touching
    // something would end the flight.
    d.climb(2);
    EXPECT_FLOAT_EQ(d.model->_engineForce, sceneValue);

    struct Case {
        float h, v;
        float target;  // TurnForce × lerp(h, h × (1.5 − |v|), max(0, v))
    };
    // With a TurnForce of 3, full stick both ways gives lerp(1, 0.5, 1) = 0.5, so 1.5. At half
    // stick the factor 1.5 − 0.5 is 1, so 0.5 × 3 = 1.5 with no reduction. Pulling back gives
    // max(0, −1) = 0, so the turn keeps its full −3.
    for (const Case& c :
         {Case{1, 0, 3}, Case{1, 1, 1.5f}, Case{-1, -1, -3}, Case{0.5f, 0.5f, 1.5f}}) {
        d.g.world.input().setAxis("Horizontal", c.h);
        d.g.world.input().setAxis("Vertical", c.v);
        d.g.world.advanceSeconds(1.5);  // 75 steps close all but 1% of the gap
        // Each case starts from the turn the previous one left. The widest jump is 4.5, from 1.5
        // to −3 and back, and 1% of it is 0.045, which fits the 0.06 tolerance.
        EXPECT_NEAR(d.model->hTurn, c.target, 0.06f) << c.h << ", " << c.v;
        ASSERT_TRUE(d.flying());
    }
}

// A tiny creature: animator with an attack layer, a fire object and a footstep source.
TEST(TurtleAttack, FireObjectFollowsItsEventsAndTheAttackLayerIsReleasedAfterThreeSeconds) {
    gameplay_test::GamePlay g;
    GameObject& turtle = g.world.createObject("Turtle");
    auto& anim = turtle.addComponent<engine::Animator>();
    engine::AnimatorController controller;
    controller.parameters = {{"fire", engine::AnimatorParameterType::Trigger}};
    // The order matters: layers are addressed by index, and the attack weight checked below is
    // that of index 2, the third name here.
    for (const char* layer : {"Base", "Walk", "Attack"}) {
        engine::AnimatorLayer l;
        l.name = layer;
        l.states = {{"Idle", "", 1, ""}};
        controller.layers.push_back(l);
    }
    anim.setController(std::make_shared<engine::AnimatorController>(controller));
    GameObject& fire = g.world.createObject("TurtleFire");
    // Starts hidden, so the first check proves that TurtleFire switched it on.
    fire.setActive(false);
    auto& steps = turtle.addComponent<engine::AudioSource>();
    steps.playOnAwake = false;
    auto& t = turtle.addComponent<game::TurtleAttack>();
    t.turtlenanim = &anim;
    t.turtlefire = &fire;
    t.turtlewalksource = &steps;
    t.turtlewalk = "dragon_step";

    t.TurtleFire();
    EXPECT_TRUE(fire.activeSelf());
    t.TurtleFireDown();
    EXPECT_FALSE(fire.activeSelf());
    t.GroundAttack();
    EXPECT_FLOAT_EQ(anim.getLayerWeight(2), 1);
    // Brackets the release: full weight at 2.9 s, zero at 3.0 s, twice as long as the dragon's
    // ground attack holds its layer.
    g.world.advanceSeconds(2.9);
    EXPECT_FLOAT_EQ(anim.getLayerWeight(2), 1);
    g.world.advanceSeconds(0.1);
    EXPECT_FLOAT_EQ(anim.getLayerWeight(2), 0);
    // The level around the turtle may have played sounds of its own, so only the difference
    // counts.
    const int before = g.oneShots();
    t.TurtleWalk();
    EXPECT_EQ(g.oneShots(), before + 1);
}

TEST(DragonSound, PlaysItsClipsOnItsOwnSourceAndKeepsQuietOnTheLionEvent) {
    gameplay_test::GamePlay g;
    GameObject& o = g.world.createObject("DragonVoice");
    auto& source = o.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& s = o.addComponent<game::DragonSound>();
    s.dragonfly = "dragon_wings";
    s.dragonroar = "dragon_roar";
    s.DragonFly();
    s.DragonRoar();
    s.LionRoar();
    std::vector<std::string> played;
    for (const auto& e : g.audio().events()) {
        // The level's other objects write to the same log; filtering by object name leaves what
        // this source played.
        if (e.kind == engine::AudioEvent::Kind::OneShot && e.object == "DragonVoice") {
            played.push_back(e.clip);
        }
    }
    // Comparing the whole list checks the order and also that the third call, LionRoar, added
    // nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"dragon_wings", "dragon_roar"}));
}

TEST(HoldButtonRelay, ReportsPressAndReleaseOnceAndLetsGoWhenHidden) {
    gameplay_test::GamePlay g;
    GameObject& o = g.world.createObject("Climb");
    auto& relay = o.addComponent<game::HoldButtonRelay>();
    relay.buttonName = "Climb";
    // Records the sequence as well as the counts, so a repeated report or a release before its
    // press would show.
    std::vector<bool> changes;
    int presses = 0, releases = 0;
    relay.onHeldChanged.addListener([&](bool held) { changes.push_back(held); });
    relay.onPress.addListener([&] { ++presses; });
    relay.onRelease.addListener([&] { ++releases; });
    g.world.input().setButton("Climb", true);
    // Three frames with the button down must still give a single true.
    g.world.advanceFrames(3);
    g.world.input().setButton("Climb", false);
    g.world.advanceFrames(2);
    g.world.input().setButton("Climb", true);
    g.world.advanceFrames(1);
    // Hidden while the button is still down, and no frame follows. The release has to be sent from
    // the deactivation itself, or a flyer would go on climbing with its button gone.
    o.setActive(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_FALSE(relay.held());
}

}  // namespace
