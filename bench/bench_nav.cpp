// Navigation costs on a 400 m x 400 m ground with 20 box buildings: baking the mesh,
// rebuilding it for a layout met before, one re-path (a path across the map), and
// World::step() with 40 agents each re-pathing once a second to a point near a target
// moving on a 60 m circle at 8 m/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

namespace {

using namespace engine;

constexpr int kAgents = 40;
constexpr int kBuildings = 20;
constexpr float kHalfGround = 200.0f;
constexpr float kTargetRadius = 60.0f;
constexpr float kTargetSpeed = 8.0f;

// The point the agents chase, moving on its circle.
class Target : public Component {
    MM_COMPONENT(Target, Component)
  public:
    void update() override {
        const float a = world().time().time() * kTargetSpeed / kTargetRadius;
        transform().setPosition({kTargetRadius * std::cos(a), 0, kTargetRadius * std::sin(a)});
    }
};

// Re-paths its agent once a second (phases spread over the second) to a point near the target.
class Chaser : public Component {
    MM_COMPONENT(Chaser, Component)
  public:
    void update() override {
        if ((world().time().frameCount() + phase) % 60 != 0) return;
        const Vec3 goal = target->position() + offset;
        if (agent->setDestination(goal)) ++*repaths;
    }
    NavMeshAgent* agent = nullptr;
    Transform* target = nullptr;
    Vec3 offset;
    int phase = 0;
    int* repaths = nullptr;
};

void addBox(World& world, Vec3 position, Vec3 size) {
    GameObject& o = world.createObject("box");
    o.transform().setPosition(position);
    o.addComponent<NavMeshSource>().size = size;
}

// The ground and its buildings: a 5 x 4 grid of blocks 15-30 m wide and 8-25 m high.
void buildLevel(World& world) {
    addBox(world, {0, -0.5f, 0}, {2 * kHalfGround, 1, 2 * kHalfGround});
    Random& random = world.random();
    for (int i = 0; i < kBuildings; ++i) {
        const float x = -160.0f + 80.0f * static_cast<float>(i % 5);
        const float z = -150.0f + 100.0f * static_cast<float>(i / 5);
        const Vec3 size{random.range(15.0f, 30.0f), random.range(8.0f, 25.0f),
                        random.range(15.0f, 30.0f)};
        Vec3 centre{x + random.range(-10.0f, 10.0f), size.y * 0.5f,
                    z + random.range(-10.0f, 10.0f)};
        // The circle's lane stays open: blocks near it move outwards.
        const float r = std::hypot(centre.x, centre.z);
        if (std::abs(r - kTargetRadius) < 25.0f) {
            const float scale = (kTargetRadius + 30.0f) / std::max(r, 1.0f);
            centre = {centre.x * scale, centre.y, centre.z * scale};
        }
        addBox(world, centre, size);
    }
}

struct Chase {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<NavMeshAgent*> agents;
    int repaths = 0;
};

// 40 agents starting at 10 spawn points on a 150 m ring: 30 at 10 m/s stopping 15 m short,
// 10 at 12 m/s stopping 2 m short.
std::unique_ptr<Chase> makeChase(bool withAgents) {
    auto chase = std::make_unique<Chase>();
    World& world = *chase->world;
    buildLevel(world);
    Transform& target = world.createObject("target").addComponent<Target>().transform();
    for (int i = 0; i < kAgents; ++i) {
        const float spawn = static_cast<float>(i % 10) * 0.628f;
        GameObject& o = world.createObject("agent" + std::to_string(i));
        o.transform().setPosition({150 * std::cos(spawn), 0, 150 * std::sin(spawn)});
        if (!withAgents) continue;
        auto& agent = o.addComponent<NavMeshAgent>();
        const bool car = i >= 30;
        agent.speed = car ? 12.0f : 10.0f;
        agent.acceleration = car ? 10.0f : 8.0f;
        agent.stoppingDistance = car ? 2.0f : 15.0f;
        auto& chaser = o.addComponent<Chaser>();
        chaser.agent = &agent;
        chaser.target = &target;
        const float around = static_cast<float>(i) * 6.2832f / kAgents;
        chaser.offset = Vec3{std::cos(around), 0, std::sin(around)} * 5.0f;
        chaser.phase = i * 60 / kAgents;
        chaser.repaths = &chase->repaths;
        chase->agents.push_back(&agent);
    }
    NavMesh::of(world).build();
    return chase;
}

void configure(benchmark::internal::Benchmark* b) {
    b->Repetitions(3)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    });
}

// Baking the mesh: each iteration a fresh world, whose mesh has kept no earlier bake.
void BM_NavBuild(benchmark::State& state) {
    int polygons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        buildLevel(*world);
        NavMesh& mesh = NavMesh::of(*world);
        state.ResumeTiming();
        if (!mesh.build() || mesh.lastOrigin() != NavMeshOrigin::Baked) {
            state.SkipWithError("no baked mesh");
        }
        polygons = mesh.polygonCount();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["polygons"] = polygons;
    state.counters["buildings"] = kBuildings;
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(configure);

// Rebuilding for a layout the mesh has met before (a level played again).
void BM_NavRebuildKept(benchmark::State& state) {
    World world;
    buildLevel(world);
    NavMesh& mesh = NavMesh::of(world);
    mesh.build();
    for (auto _ : state) {
        if (!mesh.build() || mesh.lastOrigin() != NavMeshOrigin::Kept) {
            state.SkipWithError("the mesh was not kept");
        }
    }
}
BENCHMARK(BM_NavRebuildKept)->Unit(benchmark::kMillisecond)->Apply(configure);

// One setDestination across the map: the 40 agents in turn, from their spawn points on the
// 150 m ring to the far side of the target's circle, past the buildings between.
void BM_NavRepath(benchmark::State& state) {
    auto chase = makeChase(true);
    size_t i = 0;
    double corners = 0;
    for (auto _ : state) {
        NavMeshAgent& agent = *chase->agents[i % chase->agents.size()];
        const Vec3 from = agent.transform().position();
        const float away = std::atan2(from.z, from.x) + 3.1416f + static_cast<float>(i % 7) * 0.2f;
        const Vec3 goal{kTargetRadius * std::cos(away), 0, kTargetRadius * std::sin(away)};
        if (!agent.setDestination(goal)) state.SkipWithError("no path");
        corners += static_cast<double>(agent.corners().size());
        ++i;
    }
    state.counters["corners_per_path"] = corners / static_cast<double>(std::max<size_t>(1, i));
}
BENCHMARK(BM_NavRepath)->Unit(benchmark::kMicrosecond)->Apply(configure);

// Arg 0: 1 with the 40 agents and their re-pathing, 0 for the same objects without.
void BM_NavChaseStep(benchmark::State& state) {
    auto chase = makeChase(state.range(0) != 0);
    World& world = *chase->world;
    world.advanceSeconds(5);  // the chase under way
    const int repathsBefore = chase->repaths;
    for (auto _ : state) world.step();
    state.counters["repaths_per_frame"] = static_cast<double>(chase->repaths - repathsBefore) /
                                          static_cast<double>(state.iterations());
    int moving = 0;
    for (NavMeshAgent* a : chase->agents) moving += a->velocity().magnitude() > 0.1f;
    state.counters["moving_agents"] = moving;
}
BENCHMARK(BM_NavChaseStep)
    ->ArgNames({"agents"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(configure);

}  // namespace

BENCHMARK_MAIN();
