// Whole-world cost: a fixed workload stepped headless through the game's own components for
// 120 simulated seconds (7200 frames of 1/60 s, physics every 0.02 s).
//
//   400 m x 400 m ground, 20 box buildings (colliders + navigation sources);
//   30 enemy robots (EnemyRobotShooter / EnemyFireGroundedRobot / EnemyRobotMover, the
//     enemy_robot.json animator, a navigation agent, kinematic body, capsule and a 40 m
//     detection trigger) patrolling 10 spawn points, then chasing the player and firing
//     rigid-body bullets (3 s lifetime) from 15 m;
//   10 enemy cars (EnemyCarAI + CarDamageAi, agent speed 12) chasing the player;
//   20 traffic cars, 1000 kg rigid bodies pushed forward every physics step;
//   the player, a kinematic capsule moving on a 60 m circle at 8 m/s.
//
// One iteration builds that world and runs it. The same frames with only the ground and the
// traffic cars give the physics baseline, and Bullet stepping those same bodies directly gives
// the baseline's own baseline. Goals: >= 300x real time on one core including the world
// build, the build <= 50 ms, peak resident memory <= 40 MB, our baseline <= 1.3x Bullet's.
// The outcome figures (bullets fired, robots engaged, hits on the player) show whether a
// change changed what happens.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include "content/LevelContent.h"

#include <stdlib.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>

#include "game/GameTypes.h"
#include "game/enemies/CarDamageAi.h"
#include "game/enemies/EnemyCarAI.h"
#include "game/enemies/EnemyFireGroundedRobot.h"
#include "game/enemies/EnemyRobotMover.h"
#include "game/enemies/EnemyRobotShooter.h"
#include "game/outcome/UIManager.h"
#include "game/progress/playerPreferenceManagerScript.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/packages/EffectProjectile.h"
#include "platform/packages/LookAtTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

#ifndef MM_DATA_DIR
#define MM_DATA_DIR "data"
#endif

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr int kFrames = 7200;
constexpr double kSimSeconds = kFrames / 60.0;
constexpr double kGoalSpeedup = 300;
constexpr double kGoalBuildMs = 50;
constexpr double kGoalPeakMb = 40;
constexpr double kGoalOverBullet = 1.3;

constexpr float kGround = 400;
constexpr int kBuildings = 20;
const Vec3 kBuildingSize{12, 20, 12};
constexpr int kSpawnPoints = 10;
constexpr float kSpawnRing = 120;

constexpr int kRobots = 30;
constexpr float kDetectionRadius = 40;
constexpr float kRobotRange = 15;
constexpr float kBulletSpeed = 40;

constexpr int kEnemyCars = 10;
constexpr float kCarSpeed = 12;
constexpr float kCarVolume = 22;  // EnemyCar in data/enemies.json
constexpr float kCarRing = 135;

constexpr int kTrafficCars = 20;
constexpr float kTrafficMass = 1000;
constexpr float kTrafficPush = 4000;  // newtons, against 0.5 drag: about 8 m/s
constexpr float kTrafficLane = 185;
constexpr float kWrapZ = 180;

constexpr float kPlayerRing = 60;
constexpr float kPlayerSpeed = 8;

constexpr const char* kRobotTemplate = "EnemyRobot";
constexpr const char* kCarTemplate = "EnemyCar";

Vec3 onRing(float radius, float degrees, float y = 0) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// What one run did, so the figures can be checked against the intended workload.
struct RunStats {
    bool running = false;
    long bulletsFired = 0;
    long bulletsEnded = 0;
    double bulletLifeSum = 0;
    int bulletsAlive = 0;
    int bulletsAliveMax = 0;
    long playerHits = 0;
    void reset() { *this = {}; }
};
RunStats stats;

// Bookkeeping of bullets only: when each appeared and how long it lived.
class BulletProbe : public engine::Component {
    MM_COMPONENT(BulletProbe, engine::Component)

  public:
    void awake() override {
        born = world().time().timePrecise();
        ++stats.bulletsFired;
        stats.bulletsAliveMax = std::max(stats.bulletsAliveMax, ++stats.bulletsAlive);
    }
    void onDestroy() override {
        --stats.bulletsAlive;
        // The world's own teardown is not a bullet ending its flight.
        if (!stats.running) return;
        ++stats.bulletsEnded;
        stats.bulletLifeSum += world().time().timePrecise() - born;
    }
    double born = 0;
};

// Drives the player form around its circle, facing along it.
class PlayerCircle : public engine::Component {
    MM_COMPONENT(PlayerCircle, engine::Component)

  public:
    void update() override {
        const float a = world().time().time() * kPlayerSpeed / kPlayerRing;
        transform().setPosition({kPlayerRing * std::cos(a), 0, kPlayerRing * std::sin(a)});
        transform().setForward({-std::sin(a), 0, std::cos(a)});
    }
};

// Pushes a traffic car along its forward axis; it re-enters at the far end of its lane.
class TrafficPush : public engine::Component {
    MM_COMPONENT(TrafficPush, engine::Component)

  public:
    void fixedUpdate() override {
        if (!body) body = getComponent<engine::Rigidbody>();
        body->addRelativeForce({0, 0, kTrafficPush});
        const Vec3 p = transform().position();
        if (std::abs(p.z) > kWrapZ) transform().setPosition({p.x, p.y, p.z > 0 ? -kWrapZ : kWrapZ});
    }
    engine::Rigidbody* body = nullptr;
};

GameObject& child(GameObject& parent, const char* name, Vec3 local) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

GameObject& block(engine::World& world, std::string name, Vec3 centre, Vec3 size, bool nav,
                  bool walkable) {
    GameObject& o = world.createObject(std::move(name));
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
    if (nav) {
        auto& source = o.addComponent<engine::NavMeshSource>();
        source.size = size;
        source.walkable = walkable;
    }
    return o;
}

void buildTraffic(engine::World& world) {
    for (int i = 0; i < kTrafficCars; ++i) {
        // Two lanes along the east and west edges, one each way, clear of the buildings.
        const bool east = i % 2 == 0;
        const float z = -kWrapZ + 36.0f * static_cast<float>(i / 2);
        GameObject& car = world.createObject("TrafficCar");
        car.setTag("TrafficCar");
        car.transform().setPosition({east ? kTrafficLane : -kTrafficLane, 0.01f, z});
        car.transform().setRotation(Quat::euler(0, east ? 0.0f : 180.0f, 0));
        auto& rb = car.addComponent<engine::Rigidbody>();
        rb.setMass(kTrafficMass);
        rb.setDrag(0.5f);
        auto& shape = car.addComponent<engine::BoxCollider>();
        shape.setSize({2, 1.6f, 4.4f});
        shape.setCenter({0, 0.8f, 0});
        car.addComponent<TrafficPush>();
    }
}

// The game's own enemy builders, with this workload's numbers.
content::RobotKind robotKind() {
    content::RobotKind kind;
    kind.name = kRobotTemplate;
    kind.health = 120;
    kind.range = kRobotRange;
    kind.bulletSpeed = kBulletSpeed;
    kind.detectionRadius = kDetectionRadius;
    kind.patrol = true;
    return kind;
}

// As the game's enemy car, without its missile (not part of this workload).
content::CarKind carKind() {
    content::CarKind kind;
    kind.name = kCarTemplate;
    kind.health = 40;
    kind.fireRate = 1.5f;
    kind.volume = kCarVolume;
    kind.speed = kCarSpeed;
    return kind;
}

void buildBullet(GameObject& root) {
    content::buildEnemyBullet(root);
    root.addComponent<BulletProbe>();
}

struct Session {
    game::GameManager* gm = nullptr;
};

// The session pieces the enemy components call (as tests/game/enemies/CarFixture.h).
Session buildSession(engine::World& world, GameObject& player) {
    world.createObject("Prefs").addComponent<game::playerPreferenceManagerScript>();
    auto& levelStats = world.createObject("Level").addComponent<game::LevelStats>();
    levelStats.pointsToWin = 1000000;

    GameObject& points = world.createObject("SpawnPoints");
    for (int i = 0; i < kSpawnPoints; ++i) {
        child(points, "Spawn", onRing(kSpawnRing, 36.0f * static_cast<float>(i)));
    }

    Session s;
    s.gm = &world.createObject("Session").addComponent<game::GameManager>();
    // Only its operations are wanted; its level start needs a whole gameplay scene.
    s.gm->setEnabled(false);
    s.gm->activePlayer = &player;
    s.gm->levelStats = &levelStats;
    s.gm->spawnPoints = &points;
    // The player must outlive every hit of the run (hits are counted as they land).
    s.gm->playerHealth = 1e6f;
    world.createObject("UI").addComponent<game::UIManager>();
    return s;
}

GameObject& buildPlayer(engine::World& world) {
    GameObject& player = world.createObject("RobotPlayer");
    player.setTag("Player");
    player.transform().setPosition(onRing(kPlayerRing, 0));
    // Enemies aim at child 0 of "RobotPlayer".
    child(player, "AimPoint", {0, 1.2f, 0});
    child(player, "Body", {0, 1, 0});
    child(player, "Turret", {0, 2, 0});
    auto& body = player.addComponent<engine::CapsuleCollider>();
    body.setRadius(0.6f);
    body.setHeight(2);
    body.setCenter({0, 1, 0});
    auto& rb = player.addComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);
    player.addComponent<PlayerCircle>();
    return player;
}

std::shared_ptr<const engine::AnimatorController> robotController() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        std::string error;
        auto c = engine::loadAnimatorController(
            std::filesystem::path(MM_DATA_DIR) / "anim" / "enemy_robot.json", &error);
        if (!c) std::fprintf(stderr, "enemy robot controller: %s\n", error.c_str());
        return c;
    }();
    return controller;
}

void buildFullWorld(engine::World& world) {
    engine::AudioSystem::of(world).clips().add("ray_shot", 0.2);
    block(world, "Ground", {0, -0.5f, 0}, {kGround, 1, kGround}, true, true);
    for (int i = 0; i < kBuildings; ++i) {
        // Inner ring between the spawn points and the player's circle, outer ring behind.
        const bool inner = i < kBuildings / 2;
        const float angle = 36.0f * static_cast<float>(i % 10) + (inner ? 18.0f : 0.0f);
        block(world, "Building " + std::to_string(i + 1),
              onRing(inner ? 90.0f : 160.0f, angle, kBuildingSize.y / 2), kBuildingSize, true,
              false);
    }
    GameObject& player = buildPlayer(world);
    buildSession(world, player);

    auto robotAnim = robotController();
    world.templates().add(content::kEnemyBullet, buildBullet);
    world.templates().add(kRobotTemplate, [robotAnim](GameObject& root) {
        content::buildRobot(root, robotKind(), robotAnim);
    });
    world.templates().add(kCarTemplate,
                          [](GameObject& root) { content::buildCar(root, carKind()); });

    for (int i = 0; i < kRobots; ++i) {
        // Three robots per spawn point, a few metres apart.
        const float angle = 36.0f * static_cast<float>(i % kSpawnPoints);
        const float radius = kSpawnRing + 4.0f * static_cast<float>(i / kSpawnPoints) - 4.0f;
        world.instantiate(kRobotTemplate, onRing(radius, angle + 3.0f), Quat::identity());
    }
    for (int i = 0; i < kEnemyCars; ++i) {
        world.instantiate(kCarTemplate, onRing(kCarRing, 36.0f * static_cast<float>(i) + 18.0f),
                          Quat::identity());
    }
    buildTraffic(world);
    // Part of building the world; the first frame would otherwise do it.
    // The same grid the game's levels use (see content/Scenes.cpp).
    engine::NavBuildSettings nav = engine::NavMesh::of(world).settings();
    nav.cellSize = 0.5f;
    nav.cellHeight = 0.25f;
    engine::NavMesh::of(world).setSettings(nav);
    engine::NavMesh::of(world).build();
}

void buildBaselineWorld(engine::World& world) {
    block(world, "Ground", {0, -0.5f, 0}, {kGround, 1, kGround}, false, true);
    buildTraffic(world);
}

// The baseline's bodies stepped by Bullet directly: the ground, and the traffic cars as
// boxes raised on a compound (as their collider's centre raises ours), pushed and wrapped
// in the same way.
struct RawTraffic {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(kGround / 2, 0.5f, kGround / 2)};
    btBoxShape carBox{btVector3(1, 0.8f, 2.2f)};
    btCompoundShape carShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> cars;

    RawTraffic() {
        world.setGravity(btVector3(0, -9.81f, 0));
        carShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)),
                               &carBox);
        add(groundShape, 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        for (int i = 0; i < kTrafficCars; ++i) {
            const bool east = i % 2 == 0;
            const float z = -kWrapZ + 36.0f * static_cast<float>(i / 2);
            const btQuaternion heading(btVector3(0, 1, 0), east ? 0.0f : std::numbers::pi_v<float>);
            btRigidBody& car =
                add(carShape, kTrafficMass,
                    btTransform(heading, btVector3(east ? kTrafficLane : -kTrafficLane, 0.01f, z)));
            car.setDamping(0.5f, 0.05f);
            car.forceActivationState(DISABLE_DEACTIVATION);
            cars.push_back(&car);
        }
    }
    ~RawTraffic() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody& add(btCollisionShape& shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia)));
        bodies.back()->setWorldTransform(pose);
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
    void step(float dt) {
        for (btRigidBody* car : cars) {
            btTransform& t = car->getWorldTransform();
            car->applyCentralForce(t.getBasis() * btVector3(0, 0, kTrafficPush));
            const btVector3 p = t.getOrigin();
            if (std::abs(p.z()) > kWrapZ) t.getOrigin().setZ(p.z() > 0 ? -kWrapZ : kWrapZ);
        }
        world.stepSimulation(dt, 0, dt);
    }
};

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kB on Linux
}

// The process's peak as the kernel keeps it, which restartPeak() sets back.
double peakSinceRestartMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    }
    return 0;
}

// Hands freed heap back and sets the kernel's peak to what is resident now; false where the
// kernel cannot.
bool restartPeak() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
// The peak of the worlds that loaded the navigation mesh, from a restart after the one that
// baked it; negative until measured.
double cachedWorldsPeakMb = -1;
// The process's peak before that restart.
double peakBeforeRestartMb = 0;

double currentRssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Counts what the engine logs during the runs, keeping a few distinct lines to show.
struct LogCounter {
    long warnings = 0, errors = 0;
    std::set<std::string> samples;
};
LogCounter logs;

// Where the world keeps its baked navigation mesh: a scratch directory of this run, so the
// first world bakes it and the later ones load it, as a player's second game does.
std::filesystem::path& dataDirectory() {
    static std::filesystem::path path;
    return path;
}
// The first world's build, which bakes the navigation mesh.
double bakingBuildS = 0;

struct Figures {
    double totalS = 0, buildS = 0, runS = 0, peakMb = 0, endMb = 0;
    double physicsS = 0;          // in the simulation's own step
    double peakAfterBuildMb = 0;  // the process's peak once this world was built
    RunStats run;
    int robotsEngaged = 0;
    size_t bodies = 0;
};
// Per benchmark, the fastest repetition, for the summary.
std::map<std::string, Figures>& best() {
    static std::map<std::string, Figures> b;
    return b;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void report(benchmark::State& state, const std::string& name, const Figures& f) {
    state.counters["sim_seconds_per_wall_second"] = kSimSeconds / f.totalS;
    state.counters["run_only_speedup"] = kSimSeconds / f.runS;
    state.counters["build_ms"] = f.buildS * 1e3;
    state.counters["ms_per_frame"] = f.runS * 1e3 / kFrames;
    state.counters["peak_rss_MB_process"] = f.peakMb;
    state.counters["rss_at_end_MB"] = f.endMb;
    state.counters["bodies"] = static_cast<double>(f.bodies);
    Figures& b = best()[name];
    if (b.totalS == 0 || f.totalS < b.totalS) b = f;
}

// Times the simulation's step (the world's physics-step hooks) into `total`.
void timePhysics(engine::World& world, double& total) {
    for (auto& hook : world.hooks().physicsStep) {
        hook = [inner = std::move(hook), &total] {
            const auto t0 = Clock::now();
            inner();
            total += seconds(t0, Clock::now());
        };
    }
}

void BM_World(benchmark::State& state) {
    if (!robotController()) {
        state.SkipWithError("data/anim/enemy_robot.json did not load");
        return;
    }
    Figures f;
    for (auto _ : state) {
        stats.reset();
        f.physicsS = 0;
        const auto t0 = Clock::now();
        engine::WorldOptions options;
        options.dataDirectory = dataDirectory();
        auto world = std::make_unique<engine::World>(std::move(options));
        buildFullWorld(*world);
        const auto t1 = Clock::now();
        if (engine::NavMesh::of(*world).lastOrigin() == engine::NavMeshOrigin::Baked) {
            bakingBuildS = seconds(t0, t1);
        }
        f.peakAfterBuildMb = peakRssMb();
        timePhysics(*world, f.physicsS);
        stats.running = true;
        for (int i = 0; i < kFrames; ++i) world->step();
        stats.running = false;
        const auto t2 = Clock::now();
        f.buildS = seconds(t0, t1);
        f.runS = seconds(t1, t2);
        f.totalS = seconds(t0, t2);
        f.run = stats;
        f.robotsEngaged = 0;
        for (auto* robot : world->findObjectsOfType<game::EnemyRobotShooter>()) {
            f.robotsEngaged += robot->isTarget ? 1 : 0;
        }
        f.bodies = engine::PhysicsWorld::of(*world).bodyCount();
        f.endMb = currentRssMb();
        const bool baked = engine::NavMesh::of(*world).lastOrigin() == engine::NavMeshOrigin::Baked;
        world.reset();  // teardown is not timed
        f.peakMb = peakRssMb();
        if (!baked && cachedWorldsPeakMb >= 0) {
            cachedWorldsPeakMb = std::max(cachedWorldsPeakMb, peakSinceRestartMb());
        }
        if (baked) {
            peakBeforeRestartMb = std::max(peakBeforeRestartMb, peakRssMb());
            if (restartPeak()) cachedWorldsPeakMb = 0;
        }
    }
    report(state, "world", f);
    state.counters["bullets_fired"] = static_cast<double>(f.run.bulletsFired);
    state.counters["bullets_alive_max"] = f.run.bulletsAliveMax;
    state.counters["player_hits"] = static_cast<double>(f.run.playerHits);
    state.counters["robots_engaged"] = f.robotsEngaged;
}

void BM_PhysicsBaseline(benchmark::State& state) {
    Figures f;
    for (auto _ : state) {
        f.physicsS = 0;
        const auto t0 = Clock::now();
        auto world = std::make_unique<engine::World>();
        buildBaselineWorld(*world);
        const auto t1 = Clock::now();
        timePhysics(*world, f.physicsS);
        for (int i = 0; i < kFrames; ++i) world->step();
        const auto t2 = Clock::now();
        f.buildS = seconds(t0, t1);
        f.runS = seconds(t1, t2);
        f.totalS = seconds(t0, t2);
        f.bodies = engine::PhysicsWorld::of(*world).bodyCount();
        f.endMb = currentRssMb();
        world.reset();
        f.peakMb = peakRssMb();
    }
    report(state, "baseline", f);
}

// The same physics steps of the baseline's bodies, by Bullet alone.
void BM_BulletBaseline(benchmark::State& state) {
    constexpr int kSteps = static_cast<int>(kSimSeconds / 0.02 + 0.5);
    Figures f;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto raw = std::make_unique<RawTraffic>();
        const auto t1 = Clock::now();
        for (int i = 0; i < kSteps; ++i) raw->step(0.02f);
        const auto t2 = Clock::now();
        f.buildS = seconds(t0, t1);
        f.runS = f.physicsS = seconds(t1, t2);
        f.totalS = seconds(t0, t2);
        f.bodies = raw->bodies.size();
    }
    report(state, "bullet", f);
}

// The baselines first, so the full world's peak reading is the process's highest; each
// repeated, alternating with the others, so all see the same machine load.
BENCHMARK(BM_BulletBaseline)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PhysicsBaseline)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_World)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* verdict(bool met) {
    return met ? "met" : "missed";
}

// The summary block of the full world.
void printWorld(const Figures& w, const Figures* bullet) {
    const double speedup = kSimSeconds / w.totalS;
    std::printf("  world: %.1fx real time incl. build (%.1fx stepping only)  %s (goal >= %.0fx)\n",
                speedup, kSimSeconds / w.runS, verdict(speedup >= kGoalSpeedup), kGoalSpeedup);
    std::printf(
        "    build %.1f ms with the navigation mesh from its cache  %s (goal <= %.0f ms); "
        "baking it: %.1f ms\n",
        w.buildS * 1e3, verdict(w.buildS * 1e3 <= kGoalBuildMs), kGoalBuildMs, bakingBuildS * 1e3);
    std::printf("    %.3f ms per frame, of which the physics step %.3f ms (%.0f%%)",
                w.runS * 1e3 / kFrames, w.physicsS * 1e3 / kFrames, 100.0 * w.physicsS / w.runS);
    if (bullet) std::printf(", %.1fx Bullet's baseline step", w.physicsS / bullet->physicsS);
    std::printf(
        "\n    %zu bodies and %.1f MB resident at the end (peak %.1f MB right after the "
        "build)\n",
        w.bodies, w.endMb, w.peakAfterBuildMb);
    std::printf(
        "    outcome: bullets fired %ld (max %d alive, mean life %.2f s), player hits %ld, "
        "robots engaged %d/%d\n",
        w.run.bulletsFired, w.run.bulletsAliveMax,
        w.run.bulletsEnded ? w.run.bulletLifeSum / static_cast<double>(w.run.bulletsEnded) : 0.0,
        w.run.playerHits, w.robotsEngaged, kRobots);
}

// One core, as the goal states: the core the process starts on.
bool pinToOneCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool pinned = pinToOneCore();
    game::registerGameTypes();
    // Hits on the player, counted as the game's own hook takes them.
    engine::EffectProjectile::setPlayerHitHook([](float damage) {
        ++stats.playerHits;
        if (game::GameManager* session = game::GameManager::instance.get()) {
            session->ReducePlayerHealth(damage);
        }
    });
    // Logged lines would cost the run their formatting and I/O; count them instead.
    const int sink = engine::log::addSink([](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Warning) ++logs.warnings;
        if (r.level == engine::LogLevel::Error) ++logs.errors;
        if (r.level >= engine::LogLevel::Warning && logs.samples.size() < 5) {
            logs.samples.insert(engine::log::formatLine(r));
        }
    });
    const double startRss = currentRssMb();
    std::string scratch = (std::filesystem::temp_directory_path() / "bench_world-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("bench_world: scratch directory");
        return 1;
    }
    dataDirectory() = scratch;
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    engine::log::removeSink(sink);

    std::printf("\nSummary (fastest repetition; %d frames = %.0f simulated s; %s)\n", kFrames,
                kSimSeconds, pinned ? "pinned to one core" : "not pinned");
    const auto find = [](const char* name) -> const Figures* {
        const auto it = best().find(name);
        return it == best().end() ? nullptr : &it->second;
    };
    const Figures* world = find("world");
    const Figures* base = find("baseline");
    const Figures* bullet = find("bullet");
    if (world) printWorld(*world, bullet);
    if (base) {
        std::printf(
            "  physics baseline (ground + %d traffic cars): %.3f ms per frame, %.1fx real time",
            kTrafficCars, base->runS * 1e3 / kFrames, kSimSeconds / base->totalS);
        if (world)
            std::printf(", %.0f%% of the workload's frame", 100.0 * base->runS / world->runS);
        std::printf("\n");
    }
    if (base && bullet) {
        const double ratio = base->physicsS / bullet->physicsS;
        std::printf(
            "    its physics step %.1f us against Bullet's own %.1f us on the same bodies: "
            "%.2fx  %s (goal <= %.1fx)\n",
            base->physicsS * 1e6 / (kSimSeconds / 0.02),
            bullet->physicsS * 1e6 / (kSimSeconds / 0.02), ratio, verdict(ratio <= kGoalOverBullet),
            kGoalOverBullet);
    }
    const double peak = std::max(peakRssMb(), peakBeforeRestartMb);
    std::printf(
        "  peak resident memory %.1f MB for the whole process, whose first world bakes the "
        "navigation mesh  %s (goal <= %.0f MB)\n",
        peak, verdict(peak <= kGoalPeakMb), kGoalPeakMb);
    std::printf(
        "    (getrusage ru_maxrss: benchmark library and every run included; %.1f MB resident "
        "before the first run)\n",
        startRss);
    if (cachedWorldsPeakMb > 0) {
        std::printf(
            "    %.1f MB through the worlds that load the mesh, from a reset of the peak after "
            "the bake  %s\n",
            cachedWorldsPeakMb, verdict(cachedWorldsPeakMb <= kGoalPeakMb));
    }
    std::printf("  engine log during the runs: %ld warnings, %ld errors\n", logs.warnings,
                logs.errors);
    for (const std::string& line : logs.samples) std::printf("    %s\n", line.c_str());
    benchmark::Shutdown();
    return 0;
}
