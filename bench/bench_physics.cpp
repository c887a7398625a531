// Physics step cost: a traffic scene (N 1000 kg box cars pushed forward every step, a
// 400 m ground, 20 box buildings and 30 sphere bullets re-fired every 3 s) stepped through
// our components and PhysicsWorld, and the same bodies stepped by Bullet directly in the
// same run. The summary gives our cost over Bullet's (goal <= 1.3).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Both scenes simulate this same step length. The summary heading in main spells out 0.02 s as
// plain text, so a change here must be made there too.
constexpr float kStep = 0.02f;
constexpr float kPush = 4000.0f;  // newtons forward on each car
constexpr float kCarMass = 1000.0f;
// The ground ends at z = 200, so a car is sent back to -180 while it still has 20 m of ground
// ahead.
constexpr float kWrapZ = 180.0f;
constexpr int kBullets = 30;
// 150 steps of 0.02 s make the 3 s between shots.
constexpr int kBulletLife = 150;  // steps
const engine::Vec3 kCarSize{2.0f, 1.5f, 4.0f};
const engine::Vec3 kBuildingSize{10.0f, 20.0f, 10.0f};
constexpr float kBulletRadius = 0.1f;

// Twenty cars to a row, 10 m apart, with rows 12 m apart. The integer division picks the row: car
// 25 is in column 5 of row 1, at x = -45, z = -138. Half the height in y sets the car exactly on
// the ground, whose top is at 0.
engine::Vec3 carStart(int i) {
    return {-95.0f + 10.0f * (i % 20), kCarSize.y / 2, -150.0f + 12.0f * (i / 20)};
}
// Two rows of ten: building 13 stands at x = -30, z = 80. The car lanes at x = -95, -85 and so on
// run along the buildings' side faces, so a car driving straight on overlaps a building by half
// its width and hits it.
engine::Vec3 buildingAt(int i) {
    return {-90.0f + 20.0f * (i % 10), kBuildingSize.y / 2, i < 10 ? 0.0f : 80.0f};
}
engine::Vec3 bulletStart(int i) {
    return {-60.0f + 4.0f * i, 1.5f, -100.0f};
}
const engine::Vec3 kBulletVelocity{0.0f, 2.0f, 40.0f};

// Zero iterations marks an entry with no run yet, so the first run stored under a name always
// replaces it.
struct Best {
    benchmark::IterationCount iterations = 0;
    double ns = 0;
};
// Per benchmark, the fastest of its longest runs (the repetitions, not the short runs
// Google Benchmark makes to size them), for the summary.
std::map<std::string, Best>& best() {
    static std::map<std::string, Best> b;
    return b;
}

// Times the loop with its own clock, because main needs the figures after the runs to form the
// ratio. The 50 warm-up steps are untimed and are repeated whenever the benchmark function is
// entered, since each entry builds a new scene.
template <class Step>
void measure(benchmark::State& state, const std::string& name, Step&& step) {
    for (int i = 0; i < 50; ++i) step();  // past the first contacts
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    Best& b = best()[name];
    // More iterations win even when slower: 500 iterations at 1000 ns replace 1 iteration at 900
    // ns. Time decides only between equal counts.
    if (state.iterations() > b.iterations || (state.iterations() == b.iterations && ns < b.ns)) {
        b = {state.iterations(), ns};
    }
}

// ---- Ours ---------------------------------------------------------------------------------

class TrafficCar : public engine::Component {
    MM_COMPONENT(TrafficCar, engine::Component)

  public:
    void fixedUpdate() override {
        // Looked up on the first physics step and kept. The car must have a Rigidbody by then, as
        // the result is used without a null check.
        if (!body) body = getComponent<engine::Rigidbody>();
        body->addRelativeForce({0, 0, kPush});
        engine::Vec3 p = transform().position();
        if (p.z > kWrapZ) transform().setPosition({p.x, p.y, -kWrapZ});
    }
    engine::Rigidbody* body = nullptr;
};

class Bullet : public engine::Component {
    MM_COMPONENT(Bullet, engine::Component)

  public:
    void fixedUpdate() override {
        // The count goes up before the test, so the shot is re-fired on the 150th call and then
        // every 150 calls. RawScene::step counts the same way, which keeps both scenes' re-fires
        // on the same step.
        if (++age < kBulletLife) return;
        age = 0;
        transform().setPosition(start);
        getComponent<engine::Rigidbody>()->setVelocity(kBulletVelocity);
    }
    engine::Vec3 start;
    int age = 0;
};

// Creates the same bodies in the same order as the RawScene constructor. Sizes, masses, start
// points or counts changed here must change there as well, or the ratio compares different scenes.
void buildOurs(engine::World& world, int cars) {
    using namespace engine;
    GameObject& ground = world.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({400, 1, 400});
    for (int i = 0; i < 20; ++i) {
        GameObject& b = world.createObject("building");
        b.transform().setPosition(buildingAt(i));
        b.addComponent<BoxCollider>().setSize(kBuildingSize);
    }
    for (int i = 0; i < cars; ++i) {
        GameObject& car = world.createObject("car");
        car.transform().setPosition(carStart(i));
        car.addComponent<BoxCollider>().setSize(kCarSize);
        car.addComponent<Rigidbody>().setMass(kCarMass);
        car.addComponent<TrafficCar>();
    }
    for (int i = 0; i < kBullets; ++i) {
        GameObject& shot = world.createObject("bullet");
        shot.transform().setPosition(bulletStart(i));
        shot.addComponent<SphereCollider>().setRadius(kBulletRadius);
        auto& rb = shot.addComponent<Rigidbody>();
        rb.setMass(0.05f);
        rb.setVelocity(kBulletVelocity);
        shot.addComponent<Bullet>().start = bulletStart(i);
    }
    world.step();  // first-frame steps, so the components are in the physics-step list
}

void BM_PhysicsStepOurs(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    engine::World world;
    buildOurs(world, cars);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    // The physics step of the frame loop: components' fixedUpdate, then the simulation.
    measure(state, "ours/" + std::to_string(cars), [&] {
        // The forces have to be added before the simulation step that uses them. Calling these two
        // parts directly keeps the rest of World::step() out of the timing.
        world.lifecycle().runFixedUpdates();
        physics.step(kStep);
    });
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}

// ---- Bullet directly ----------------------------------------------------------------------

struct RawScene {
    // Order matters: the dispatcher and the world take pointers to the members above them, and
    // destruction runs in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> cars;
    std::vector<btRigidBody*> bullets;
    std::vector<int> ages;

    ~RawScene() {
        // The bodies are destroyed before the world, which would otherwise still hold pointers to
        // freed bodies in its own destructor.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    // Mass 0 makes a static body, which needs no inertia. The scene owns the body; the returned
    // pointer stays valid as the vector grows, because only the unique_ptrs move.
    btRigidBody* add(btCollisionShape* shape, float mass, engine::Vec3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        // There is no motion state to supply a start position, so it is set here, before the body
        // enters the broadphase.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}));
        // Keeps moving bodies from falling asleep, so resting ones still cost time in each step.
        if (mass > 0) body->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    btCollisionShape* box(engine::Vec3 size) {
        // Bullet takes half extents: a 2 x 1.5 x 4 car becomes 1 x 0.75 x 2.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }

    explicit RawScene(int carCount) {
        world.setGravity(btVector3(0, -9.81f, 0));
        add(box({400, 1, 400}), 0, {0, -0.5f, 0});
        btCollisionShape* building = box(kBuildingSize);
        for (int i = 0; i < 20; ++i) add(building, 0, buildingAt(i));
        btCollisionShape* car = box(kCarSize);
        for (int i = 0; i < carCount; ++i) {
            cars.push_back(add(car, kCarMass, carStart(i)));
            cars.back()->setDamping(0, 0.05f);
        }
        shapes.push_back(std::make_unique<btSphereShape>(kBulletRadius));
        for (int i = 0; i < kBullets; ++i) {
            bullets.push_back(add(shapes.back().get(), 0.05f, bulletStart(i)));
            bullets.back()->setDamping(0, 0.05f);
            bullets.back()->setLinearVelocity(
                {kBulletVelocity.x, kBulletVelocity.y, kBulletVelocity.z});
            ages.push_back(0);
        }
    }

    void step() {
        for (btRigidBody* c : cars) {
            // A reference, so the wrap below moves the body in place.
            btTransform& t = c->getWorldTransform();
            // The basis turns the push from the car's own forward axis into world space, so a car
            // that has spun is pushed where it points.
            c->applyCentralForce(t.getBasis() * btVector3(0, 0, kPush));
            if (t.getOrigin().z() > kWrapZ) t.getOrigin().setZ(-kWrapZ);
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            if (++ages[i] < kBulletLife) continue;
            ages[i] = 0;
            const engine::Vec3 s = bulletStart(static_cast<int>(i));
            bullets[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), {s.x, s.y, s.z}));
            bullets[i]->setLinearVelocity(
                {kBulletVelocity.x, kBulletVelocity.y, kBulletVelocity.z});
        }
        // With zero substeps Bullet advances by exactly the time passed in, with no accumulator or
        // interpolation. It clears the forces afterwards, which is why the push is applied anew in
        // each step.
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_PhysicsStepBullet(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    RawScene scene(cars);
    measure(state, "bullet/" + std::to_string(cars), [&] { scene.step(); });
    state.counters["bodies"] = static_cast<double>(scene.bodies.size());
}

// Alternating, so both see the same machine load.
void configure(benchmark::internal::Benchmark* b) {
    b->Arg(20)
        ->Arg(200)
        ->ArgName("cars")
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2)
        ->Repetitions(3);
}
BENCHMARK(BM_PhysicsStepOurs)->Apply(configure);
BENCHMARK(BM_PhysicsStepBullet)->Apply(configure);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nSummary (fastest repetition, per 0.02 s physics step)\n");
    std::printf("  %-6s %12s %12s %8s\n", "cars", "ours us", "bullet us", "ratio");
    // These counts and the name prefixes must match the arguments in configure and the names
    // passed to measure.
    for (int cars : {20, 200}) {
        const auto ours = best().find("ours/" + std::to_string(cars));
        const auto raw = best().find("bullet/" + std::to_string(cars));
        // A benchmark filter can leave out one side, and then there is no ratio to print.
        if (ours == best().end() || raw == best().end()) continue;
        // Above 1 means ours is slower: 250 us against 200 us gives 1.25, which meets the goal.
        const double ratio = ours->second.ns / raw->second.ns;
        std::printf("  %-6d %12.2f %12.2f %8.2f  %s\n", cars, ours->second.ns / 1e3,
                    raw->second.ns / 1e3, ratio,
                    ratio <= 1.3 ? "met (goal <= 1.3)" : "missed (goal <= 1.3)");
    }
    benchmark::Shutdown();
    return 0;
}
