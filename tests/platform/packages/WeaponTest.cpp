// The weapon launcher package: launchers and their controller, the projectiles they fire
// and the effects pack's moving projectile, on the virtual clock (1/60 s frames, 0.02 s
// physics steps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/packages/DamagePack.h"
#include "platform/packages/EffectProjectile.h"
#include "platform/packages/ObjectPool.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// Takes the package's damage message the way the game's receivers do.
class DamageLog : public Component {
    MM_COMPONENT(DamageLog, Component)

  public:
    // The hit reaches this component by the name of the operation, so the text must stay the same
    // as the message the projectiles send.
    static void describe(TypeBuilder<DamageLog>& t) {
        t.op("ApplyDamage", &DamageLog::ApplyDamage);
    }
    // Keeps each pack received, so a test can tell one hit from two as well as read its contents.
    std::vector<DamagePack> packs;
    void ApplyDamage(DamagePack pack) { packs.push_back(pack); }
};

// A fighter carrying a gun with a launcher, three kinds of shot to load it with, and helpers to
// build walls, fire and count shots. Shots leave from the gun at (0, 1, 0) towards +Z unless a
// test turns it.
class Weapons : public ::testing::Test {
  protected:
    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    GameObject& fighter = world.createObject("fighter");
    // The gun is a child of the fighter, which lets the tests tell the launcher's own object from
    // the owner of its shots.
    GameObject& gun = world.createObject("gun", &fighter.transform());
    WeaponLauncher& launcher = gun.addComponent<WeaponLauncher>();

    void SetUp() override {
        // A shell flown by its body, a slug that moves by itself (both trigger volumes), and
        // a solid ball that collides.
        auto shot = [](bool body, bool trigger) {
            // Captures by copy, because the template runs this long after the arguments of shot()
            // are gone.
            return [=](GameObject& root) {
                auto& ball = root.addComponent<SphereCollider>();
                ball.setRadius(0.1f);
                ball.setIsTrigger(trigger);
                if (body) root.addComponent<Rigidbody>();
            };
        };
        world.templates().add("shell", shot(true, true));
        world.templates().add("slug", shot(false, true));
        world.templates().add("ball", shot(true, false));
        gun.transform().setPosition({0, 1, 0});
        launcher.projectile = {"shell"};
    }
    // The hit rule is set on the class and outlives the world. Without the reset a later test
    // would run a lambda that refers to the finished test's local variables.
    void TearDown() override { Projectile::setHitRule({}); }

    GameObject& wall(const std::string& name, Vec3 at, Vec3 size = {4, 4, 0.2f}) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // Call it only when the launcher is ready to shoot: a refusal is reported as a failure but
    // does not stop the helper from using the last shot. The reference is good only while the shot
    // exists, so tests that outlast it hold a Ref.
    Projectile& fire() {
        EXPECT_TRUE(launcher.shoot());
        return *launcher.lastShot();
    }
    int live(const std::string& name) {
        int n = 0;
        world.forEachObject(
            [&](GameObject& o) {
                // Objects already marked as destroyed are not counted.
                n += o.name() == name && !o.destroyed();
                return true;
            },
            false);
        return n;
    }
};

TEST_F(Weapons, FireRateAndAmmoDecideWhetherAShotLeaves) {
    launcher.ammo = 2;
    launcher.damage = 25;
    launcher.speed = 40;
    gun.transform().setRotation(Quat::euler(0, 90, 0));
    Projectile& first = fire();
    EXPECT_EQ(first.owner.get(), &fighter);  // the root, not the gun
    EXPECT_EQ(first.damage, 25);
    EXPECT_TRUE(approximately(first.transform().position(), {0, 1, 0}));
    // Turned 90 degrees about Y, the gun points along +X, so the whole speed of 40 is on that
    // axis.
    EXPECT_TRUE(approximately(first.velocity(), {40, 0, 0}, 1e-3f));

    world.advanceFrames(11);  // 0.183 s
    EXPECT_FALSE(launcher.shoot());
    world.advanceFrames(1);  // 0.2 s
    EXPECT_TRUE(launcher.shoot());
    EXPECT_EQ(launcher.ammo, 0);
    // Waits well beyond the firing interval, so that only the empty magazine can be the reason for
    // the refusal.
    world.advanceSeconds(1);
    EXPECT_FALSE(launcher.shoot());

    // A negative count means endless ammunition: the shot leaves and the count stays at -1.
    launcher.ammo = -1;
    EXPECT_TRUE(launcher.shoot());
    EXPECT_EQ(launcher.ammo, -1);
    world.advanceSeconds(1);
    // An empty template reference also stops the shot, though time and ammunition would allow it.
    launcher.projectile = {};
    EXPECT_FALSE(launcher.shoot());
}

TEST_F(Weapons, ShotsExpireAfterTheirLifetimeAndPooledOnesAreReused) {
    launcher.lifetime = 0.5f;
    // Holds the shot by Ref, which can be asked whether it is null after the object has been
    // destroyed.
    Ref<Projectile> plain(fire());
    // The lifetime of 0.5 s is 30 frames, so the shot must still be there after 29.
    world.advanceFrames(29);
    EXPECT_EQ(live("shell"), 1);
    world.advanceFrames(1);
    EXPECT_EQ(live("shell"), 0);
    EXPECT_TRUE(plain.isNull());  // destroyed, not pooled

    ObjectPools& pools = ObjectPools::of(world);
    // From here on an expired shell goes back to the pool and is switched off instead of being
    // destroyed.
    pools.makePoolable("shell");
    Projectile& pooled = fire();
    world.advanceSeconds(0.5);
    EXPECT_EQ(pools.idleCount("shell"), 1u);
    EXPECT_FALSE(pooled.gameObject().activeSelf());
    // The same component comes back, and the checks below make sure that it flies again and starts
    // from the gun, not from where it expired.
    EXPECT_EQ(&fire(), &pooled);
    EXPECT_TRUE(pooled.flying());
    EXPECT_TRUE(approximately(pooled.transform().position(), {0, 1, 0}));
}

TEST_F(Weapons, StraightShotsKeepTheirHeightAndBallisticOnesFall) {
    struct Case {
        const char* shot;
        ProjectileKind kind;
        float drop;  // after 0.5 s
    };
    // Half of g times t squared, with t = 0.5: about 1.23 m.
    const float fall = 0.5f * 9.81f * 0.25f;
    const Case cases[] = {{"shell", ProjectileKind::Straight, 0},
                          {"shell", ProjectileKind::Ballistic, fall},
                          {"slug", ProjectileKind::Straight, 0},
                          {"slug", ProjectileKind::Ballistic, fall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + (c.drop > 0 ? " ballistic" : " straight"));
        launcher.projectile = {c.shot};
        launcher.kind = c.kind;
        launcher.speed = 10;
        // Lets the firing interval of the previous case run out; otherwise fire() would be
        // refused.
        world.advanceSeconds(1);
        Projectile& p = fire();
        world.advanceSeconds(0.5);
        const Vec3 at = p.transform().position();
        // 10 m/s for 0.5 s is 5 m. The tolerance is a little more than the 0.2 m covered in one
        // physics step.
        EXPECT_NEAR(at.z, 5, 0.25f);
        // The gun is at height 1, so this difference is how far the shot has fallen.
        EXPECT_NEAR(1 - at.y, c.drop, 0.15f);
    }
}

TEST_F(Weapons, AHitSendsTheDamagePackAndEndsTheShot) {
    GameObject& target = wall("target", {0, 1, 5});
    DamageLog& damage = target.addComponent<DamageLog>();
    launcher.damage = 30;
    // The three shots meet the wall in different ways: a trigger with a body, a trigger without
    // one and a solid body. The outcome has to be the same.
    for (const char* shot : {"shell", "slug", "ball"}) {
        SCOPED_TRACE(shot);
        damage.packs.clear();
        launcher.projectile = {shot};
        world.advanceSeconds(1);
        Ref<Projectile> p(fire());
        world.advanceSeconds(0.5);
        // Exactly one pack: a shot must not damage the target twice on its way through.
        ASSERT_EQ(damage.packs.size(), 1u);
        EXPECT_EQ(damage.packs[0].Damage, 30);
        EXPECT_EQ(damage.packs[0].Owner.get(), &fighter);
        // An ended shot may be gone or merely no longer flying, and either will do.
        EXPECT_TRUE(p.isNull() || !p->flying());
        EXPECT_EQ(live(shot), 0);
    }
}

TEST_F(Weapons, TheOwnerAndBulletsAreFlownThrough) {
    // The shield hangs from the fighter, so it belongs to the owner of the shots although it
    // stands right in front of the gun.
    GameObject& shield = world.createObject("shield", &fighter.transform());
    shield.transform().setPosition({0, 1, 1});
    shield.addComponent<BoxCollider>().setSize({4, 4, 0.2f});
    DamageLog& own = shield.addComponent<DamageLog>();
    GameObject& bullet = wall("other bullet", {0, 1, 3});
    // The tag is what lets shots pass; apart from it this is a wall like the target behind.
    bullet.setTag("Bullet");
    DamageLog& passed = bullet.addComponent<DamageLog>();
    DamageLog& hit = wall("target", {0, 1, 6}).addComponent<DamageLog>();
    for (const char* shot : {"shell", "slug"}) {
        SCOPED_TRACE(shot);
        launcher.projectile = {shot};
        world.advanceSeconds(1);
        fire();
        world.advanceSeconds(0.5);
    }
    EXPECT_TRUE(own.packs.empty());
    EXPECT_TRUE(passed.packs.empty());
    // One hit from the shell and one from the slug, so both went through the two obstacles and
    // still struck what lies beyond.
    EXPECT_EQ(hit.packs.size(), 2u);
}

TEST_F(Weapons, TriggerVolumesAroundATargetAreFlownThrough) {
    // A sight range around the target, reaching back over the gun: shots start inside it
    // and cross its edge, and only the body inside counts.
    GameObject& target = wall("target", {0, 1, 6});
    target.addComponent<SphereCollider>().setRadius(0.1f);
    GameObject& range = world.createObject("range", &target.transform());
    auto& sphere = range.addComponent<SphereCollider>();
    // Centred on the target at z 6, a radius of 8 reaches back to z -2, behind the gun at z 0.
    sphere.setRadius(8);
    sphere.setIsTrigger(true);
    // The range has a log of its own, so a hit on the volume is not mistaken for one on the body.
    DamageLog& sight = range.addComponent<DamageLog>();
    DamageLog& body = target.addComponent<DamageLog>();
    for (const char* shot : {"shell", "slug"}) {
        SCOPED_TRACE(shot);
        launcher.projectile = {shot};
        world.advanceSeconds(1);
        fire();
        world.advanceSeconds(0.5);
    }
    EXPECT_TRUE(sight.packs.empty());
    EXPECT_EQ(body.packs.size(), 2u);
}

TEST_F(Weapons, TheMuzzleFlashShowsForAMomentWithEveryShot) {
    GameObject& flash = world.createObject("flash", &gun.transform());
    // Hidden at first, so that seeing it active after the shot is the launcher's doing.
    flash.setActive(false);
    launcher.flash = &flash;
    launcher.fireRate = 0.2f;
    world.advanceFrames(1);
    fire();
    EXPECT_TRUE(flash.activeSelf());
    // The flash has to be gone after 0.1 s, before the launcher may shoot again.
    world.advanceSeconds(0.1);
    EXPECT_FALSE(flash.activeSelf());
    // Brings the time since the first shot to 0.3 s, beyond the 0.2 s interval, and the flash must
    // show a second time.
    world.advanceSeconds(0.2);
    fire();
    EXPECT_TRUE(flash.activeSelf());
}

TEST_F(Weapons, FastShotsDoNotPassThroughThinTargets) {
    // 900 m/s covers 18 m a step: the thin plate lies between two poses of the shot.
    DamageLog& plate = wall("plate", {0, 1, 10}, {4, 4, 0.05f}).addComponent<DamageLog>();
    launcher.speed = 900;
    std::vector<std::string> hits;
    // Notes the name of what was hit in place of sending the damage message, in the order of the
    // hits.
    Projectile::setHitRule([&](GameObject& o, const DamagePack&) { hits.push_back(o.name()); });
    for (const char* shot : {"shell", "slug"}) {
        launcher.projectile = {shot};
        world.advanceSeconds(1);
        fire();
        world.advanceSeconds(0.2);
    }
    // One entry for each shot: neither passes through and neither counts the plate twice.
    EXPECT_EQ(hits, (std::vector<std::string>{"plate", "plate"}));
    EXPECT_TRUE(plate.packs.empty());  // the installed rule replaced the message
}

// The boundary case of the sweep: a step of 0.02 s covers 1.2 m, five make 6, and the wall of
// depth 1 centred at 6.5 begins there. A face that belonged to neither the step before nor the
// step after would be missed.
TEST_F(Weapons, AFaceWhereAStepEndsIsHit) {
    // 60 m/s from z 0: the fifth step ends at z 6, on the wall's face.
    wall("wall", {0, 1, 6.5f}, {4, 4, 1});
    std::vector<std::string> hits;
    Projectile::setHitRule([&](GameObject& o, const DamagePack&) { hits.push_back(o.name()); });
    gun.transform().setPosition({0, 1, 0});
    launcher.projectile = {"slug"};
    fire();
    world.advanceSeconds(0.5);
    EXPECT_EQ(hits, std::vector<std::string>{"wall"});
}

TEST_F(Weapons, HomingShotsSteerOnlyWhileHomingIsOn) {
    GameObject& prey = world.createObject("prey");
    // Ahead and to the right at 45 degrees, so flying straight and steering give clearly different
    // headings.
    prey.transform().setPosition({20, 1, 20});
    launcher.kind = ProjectileKind::Homing;
    launcher.target = prey;
    launcher.speed = 20;
    // Degrees per second: the 45 degrees need about an eighth of a second, well within the half
    // second of flight.
    launcher.turnRate = 360;
    for (bool homing : {false, true}) {
        SCOPED_TRACE(homing);
        // The kind and the target stay set in both cases, so this switch alone decides whether the
        // shot steers.
        launcher.homing = homing;
        world.advanceSeconds(1);
        Projectile& p = fire();
        world.advanceSeconds(0.5);
        const Vec3 heading = p.velocity().normalized();
        const Vec3 toPrey = (prey.transform().position() - p.transform().position()).normalized();
        if (homing) {
            // A cosine above 0.99 means within about 8 degrees of the direction to the prey.
            EXPECT_GT(dot(heading, toPrey), 0.99f);
        } else {
            EXPECT_TRUE(approximately(heading, Vec3::forward(), 1e-3f));
        }
    }
}

TEST(WeaponControllerTest, ShootsTheSelectedLauncher) {
    World world;
    // An empty template is enough here, as only the choice of launcher and its ammunition matter.
    world.templates().add("round", [](GameObject&) {});
    GameObject& mech = world.createObject("mech");
    auto& controller = mech.addComponent<WeaponController>();
    auto& guns = mech.addComponent<WeaponLauncher>();
    auto& rockets = mech.addComponent<WeaponLauncher>();
    guns.projectile = rockets.projectile = {"round"};
    // A single rocket, so its count shows which launcher fired and when it runs out.
    rockets.ammo = 1;
    // The position in this list is the number that selectWeapon takes: 0 for the guns, 1 for the
    // rockets.
    controller.launchers = {guns, rockets};

    EXPECT_TRUE(controller.shoot());
    // Untouched, so the first shot came from the guns, which are selected to begin with.
    EXPECT_EQ(rockets.ammo, 1);
    controller.selectWeapon(1);
    EXPECT_TRUE(controller.shoot());
    EXPECT_EQ(rockets.ammo, 0);
    controller.selectWeapon(2);  // refused
    EXPECT_EQ(controller.current, 1);
    // Rules out the firing interval, which leaves the lack of ammunition as the reason for the
    // refusal.
    world.advanceSeconds(1);
    EXPECT_FALSE(controller.shoot());

    const OpInfo* select = controller.typeInfo().findOp("selectWeapon");
    ASSERT_NE(select, nullptr);
    const Value zero = 0;
    // Calls it by name with a list of one argument. Going back to launcher 0 matters, since the
    // rockets are empty by now.
    ASSERT_TRUE(select->invoke(controller, {&zero, 1}, nullptr));
    EXPECT_TRUE(controller.typeInfo().findOp("shoot")->invoke(controller, {}, nullptr));
}

// Effect projectiles fly by themselves from where they are placed, with no launcher. The player's
// damage arrives through a hook and impacts show as spawned sparks, so the tests read both without
// a player component.
class ProjectileEffects : public ::testing::Test {
  protected:
    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    std::vector<float> hurt;

    void SetUp() override {
        // The hook belongs to the class and captures this fixture, so it must be cleared before
        // the fixture goes; TearDown does that.
        EffectProjectile::setPlayerHitHook([this](float d) { hurt.push_back(d); });
        world.templates().add("sparks", [](GameObject&) {});
    }
    void TearDown() override { EffectProjectile::setPlayerHitHook({}); }

    EffectProjectile& bolt(Vec3 at) {
        GameObject& o = world.createObject("bolt");
        o.transform().setPosition(at);
        auto& volume = o.addComponent<SphereCollider>();
        volume.setRadius(0.2f);
        // A trigger without a body of its own: it notices what it enters and is not pushed by it.
        volume.setIsTrigger(true);
        auto& p = o.addComponent<EffectProjectile>();
        p.speed = 10;
        p.hitEffect = {"sparks"};
        return p;
    }
    GameObject& body(const std::string& name, const std::string& tag, Vec3 at) {
        GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize({2, 2, 0.5f});
        // Kinematic, so the body stays where it was put, neither falling nor being knocked away.
        o.addComponent<Rigidbody>().setIsKinematic(true);
        return o;
    }
    int count(const std::string& name) {
        int n = 0;
        world.forEachObject(
            [&](GameObject& o) {
                // Leaves out destroyed objects, so a bolt that has ended reads as 0.
                n += o.name() == name && !o.destroyed();
                return true;
            },
            false);
        return n;
    }
};

TEST_F(ProjectileEffects, PlayerEntriesHurtBeforeTheImpactAndBulletsAreIgnored) {
    body("other bullet", "Bullet", {0, 0, 2});
    body("player", "Player", {0, 0, 4});
    Ref<EffectProjectile> p(bolt({0, 0, 0}));
    // At 10 m/s the bolt is at z 3: past the bullet's box, which ends at 2.25, and short of the
    // player's, which begins at 3.75.
    world.advanceSeconds(0.3);  // through the bullet
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->removed());
    EXPECT_EQ(count("sparks"), 0);
    world.advanceSeconds(0.2);
    // One entry with the default damage, as bolt() does not set any.
    EXPECT_EQ(hurt, std::vector<float>{1.5f});
    EXPECT_TRUE(p.isNull() || p->removed());
    // The effect appears once, for the player; passing the bullet had left none.
    EXPECT_EQ(count("sparks"), 1);
    EXPECT_EQ(count("bolt"), 0);
}

TEST_F(ProjectileEffects, EveryPlayerColliderEnteredHurts) {
    // Two of the player's colliders met in the same step: both hurt, one impact.
    GameObject& player = body("player", "Player", {0, 0, 2});
    GameObject& arm = world.createObject("arm", &player.transform());
    // The arm needs the tag itself, although its parent already has it.
    arm.setTag("Player");
    // The arm's box covers heights 0 to 1 and has the same depth as the body, so both front faces
    // are at z 1.75 and the bolt, with its radius of 0.2, meets them together.
    arm.transform().setLocalPosition({0, 0.5f, 0});
    arm.addComponent<BoxCollider>().setSize({2, 1, 0.5f});
    bolt({0, 0, 0});
    world.advanceSeconds(0.5);
    EXPECT_EQ(hurt, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_EQ(count("sparks"), 1);
}

TEST_F(ProjectileEffects, AMissDisappearsAfterItsLifetime) {
    EffectProjectile& p = bolt({0, 0, 0});
    // Set after the bolt was created but before the world advances, which is early enough to
    // count.
    p.lifetime = 1;
    world.advanceFrames(59);
    EXPECT_EQ(count("bolt"), 1);
    // 59 frames at 10 / 60 m each are 9.833 m. The tight tolerance holds only for movement by
    // frame; whole physics steps of 0.02 s would stop at 9.8.
    EXPECT_NEAR(p.transform().position().z, 59 / 6.0f, 1e-3f);
    // The 60th frame completes the second, and the bolt goes without having hurt anyone.
    world.advanceFrames(1);
    EXPECT_EQ(count("bolt"), 0);
    EXPECT_TRUE(hurt.empty());
}

}  // namespace
