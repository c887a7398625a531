// Engine-core frame costs: per-frame dispatch of component updates against a raw loop of
// virtual calls, and the per-frame cost of pending and firing delayed calls and of
// suspended routines, each with 10,000 of them. A summary of the figures and ratios is
// printed after Google Benchmark's table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/World.h"

namespace {

constexpr int kCount = 10'000;
// Far enough ahead that no benchmark run ever reaches it (1e9 s of 1/60 s frames).
constexpr float kFarFuture = 1e9f;
constexpr float kFrame = 1.0f / 60.0f;

// ---- Components ---------------------------------------------------------------------------

// Per-frame work that cannot be folded away: a member write behind a virtual call.
class Ticker : public engine::Component {
    MM_COMPONENT(Ticker, engine::Component)
  public:
    void update() override { ++ticks; }
    uint64_t ticks = 0;
};

// No per-frame step (it stays out of the update list), only targets for delayed calls and
// owners of routines, so those benchmarks measure the scheduler alone.
class Sleeper : public engine::Component {
    MM_COMPONENT(Sleeper, engine::Component)
  public:
    static void describe(engine::TypeBuilder<Sleeper>& t) { t.op("Tick", &Sleeper::Tick); }
    void Tick() { ++*fired; }
    uint64_t* fired = nullptr;
};

engine::Routine sleepForever() {
    while (true) co_await engine::WaitForSeconds{kFarFuture};
}

engine::Routine everyFrame(uint64_t* resumes) {
    while (true) {
        ++*resumes;
        co_await engine::nextFrame;
    }
}

}  // namespace

// ---- Baseline -----------------------------------------------------------------------------

// The same work through a plain class hierarchy: what a hand-written game loop would pay.
// Outside the anonymous namespace and with two overriders, so the compiler cannot prove or
// guess the target and the loop pays a real indirect call, as the engine's step lists do.
namespace bench_baseline {

class PlainBase {
  public:
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};

class Plain : public PlainBase {
  public:
    void update() override { ++ticks; }
    uint64_t ticks = 0;
};

class PlainTwice : public PlainBase {
  public:
    void update() override { ticks += 2; }
    uint64_t ticks = 0;
};

[[gnu::noinline]] void runPlain(const std::vector<std::unique_ptr<PlainBase>>& objects) {
    for (const auto& o : objects) o->update();
}

}  // namespace bench_baseline

namespace {

using bench_baseline::Plain;
using bench_baseline::PlainBase;
using bench_baseline::runPlain;

// ---- Helpers ------------------------------------------------------------------------------

// Items each frame handles; the reporter turns it into ns per item.
void setCounters(benchmark::State& state, double items) {
    state.counters["items"] = items;
}

// `objects` objects with `perObject` components of type T each.
template <class T>
std::vector<T*> populate(engine::World& world, int objects, int perObject) {
    std::vector<T*> out;
    out.reserve(static_cast<size_t>(objects) * perObject);
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& o = world.createObject(std::to_string(i));
        for (int j = 0; j < perObject; ++j) out.push_back(&o.addComponent<T>());
    }
    return out;
}

// Five short repetitions, summarised by the fastest: the machine is shared, and a slower
// repetition measures the other processes more than the engine. Keeps the whole program
// under ~30 s.
void configure(benchmark::internal::Benchmark* b) {
    b->MinTime(0.1)->Repetitions(5)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    });
}

// ---- 1. Per-frame dispatch ----------------------------------------------------------------

void BM_EmptyWorldStep(benchmark::State& state) {
    engine::World world;
    world.step();
    for (auto _ : state) world.step();
    setCounters(state, 1);
}
BENCHMARK(BM_EmptyWorldStep)->Apply(configure);

// Arg 0: objects; arg 1: components per object (10,000 in all).
void BM_DispatchWorldStep(benchmark::State& state) {
    engine::World world;
    auto tickers =
        populate<Ticker>(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    world.step();  // first-frame steps, so only per-frame dispatch remains
    const uint64_t before = tickers.front()->ticks;
    for (auto _ : state) world.step();
    if (tickers.front()->ticks - before != static_cast<uint64_t>(state.iterations())) {
        state.SkipWithError("update() did not run once per frame");
    }
    setCounters(state, static_cast<double>(tickers.size()));
}
BENCHMARK(BM_DispatchWorldStep)
    ->ArgNames({"objects", "per_object"})
    ->Args({kCount, 1})
    ->Args({100, 100})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(configure);

void BM_DispatchBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    objects.reserve(kCount);
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(objects.data());
        runPlain(objects);
        benchmark::ClobberMemory();
    }
    setCounters(state, kCount);
}
BENCHMARK(BM_DispatchBaseline)->Unit(benchmark::kMicrosecond)->Apply(configure);

// Median address gap between consecutive components of the 10,000 x 1 layout: each one is
// its own allocation, between its object's and transform's.
size_t engineComponentStride() {
    engine::World world;
    auto tickers = populate<Ticker>(world, kCount, 1);
    std::vector<size_t> gaps;
    for (size_t i = 1; i < tickers.size(); ++i) {
        const auto a = reinterpret_cast<uintptr_t>(tickers[i - 1]);
        const auto b = reinterpret_cast<uintptr_t>(tickers[i]);
        gaps.push_back(a < b ? b - a : a - b);
    }
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

// The baseline again with the objects spread as far apart as the engine's components, to
// tell the cost of that memory layout from the cost of the engine's dispatch itself.
void BM_DispatchBaselineSpread(benchmark::State& state) {
    static const size_t stride = engineComponentStride();
    // An allocation of n bytes takes about n + 16 (allocator header), rounded up to 16.
    const size_t used = (sizeof(Plain) + 16 + 15) / 16 * 16;
    const size_t pad = stride > used + 32 ? stride - used - 16 : 0;
    std::vector<std::unique_ptr<PlainBase>> objects;
    std::vector<std::unique_ptr<char[]>> filler;
    objects.reserve(kCount);
    filler.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(std::make_unique<Plain>());
        if (pad > 0) filler.push_back(std::make_unique<char[]>(pad));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(objects.data());
        runPlain(objects);
        benchmark::ClobberMemory();
    }
    state.counters["stride_bytes"] = static_cast<double>(stride);
    setCounters(state, kCount);
}
BENCHMARK(BM_DispatchBaselineSpread)->Unit(benchmark::kMicrosecond)->Apply(configure);

// ---- 2./3. Delayed calls and routines -----------------------------------------------------

void BM_PendingInvokes(benchmark::State& state) {
    engine::World world;
    uint64_t fired = 0;
    for (Sleeper* s : populate<Sleeper>(world, kCount, 1)) {
        s->fired = &fired;
        s->invoke("Tick", kFarFuture);
    }
    world.step();
    for (auto _ : state) world.step();
    if (fired != 0 || world.invoker().size() != kCount) state.SkipWithError("calls fired");
    setCounters(state, kCount);
}
BENCHMARK(BM_PendingInvokes)->Unit(benchmark::kMicrosecond)->Apply(configure);

void BM_FiringInvokes(benchmark::State& state) {
    engine::World world;
    uint64_t fired = 0;
    for (Sleeper* s : populate<Sleeper>(world, kCount, 1)) {
        s->fired = &fired;
        s->invokeRepeating("Tick", kFrame, kFrame);
    }
    world.step();
    const uint64_t before = fired;
    for (auto _ : state) world.step();
    // Shows that each call really fired once a frame (float rate against a double clock).
    state.counters["fired_per_frame"] =
        static_cast<double>(fired - before) / static_cast<double>(state.iterations());
    setCounters(state, kCount);
}
BENCHMARK(BM_FiringInvokes)->Unit(benchmark::kMicrosecond)->Apply(configure);

void BM_SleepingRoutines(benchmark::State& state) {
    engine::World world;
    for (Sleeper* s : populate<Sleeper>(world, kCount, 1)) s->startRoutine(sleepForever());
    world.step();
    for (auto _ : state) world.step();
    if (world.routines().size() != kCount) state.SkipWithError("routines ended");
    setCounters(state, kCount);
}
BENCHMARK(BM_SleepingRoutines)->Unit(benchmark::kMicrosecond)->Apply(configure);

void BM_NextFrameRoutines(benchmark::State& state) {
    engine::World world;
    uint64_t resumes = 0;
    for (Sleeper* s : populate<Sleeper>(world, kCount, 1)) s->startRoutine(everyFrame(&resumes));
    world.step();
    const uint64_t before = resumes;
    for (auto _ : state) world.step();
    state.counters["resumed_per_frame"] =
        static_cast<double>(resumes - before) / static_cast<double>(state.iterations());
    setCounters(state, kCount);
}
BENCHMARK(BM_NextFrameRoutines)->Unit(benchmark::kMicrosecond)->Apply(configure);

// ---- Reporting ----------------------------------------------------------------------------

// Shows one row per benchmark, the fastest of its repetitions, with ns per item and the
// spread (cv) of the repetitions, and keeps those figures for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override {
        const Run* mean = find(reports, "mean");
        const Run* stddev = find(reports, "stddev");
        std::vector<Run> shown;
        for (const Run& r : reports) {
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (r.error_occurred || single || r.aggregate_name == "min") shown.push_back(r);
        }
        for (Run& r : shown) {
            if (r.error_occurred) continue;
            const double ns = nanoseconds(r);
            const auto items = r.counters.find("items");
            if (items != r.counters.end() && items->second.value > 0) {
                r.counters["ns_per_item"] = ns / items->second.value;
            }
            if (r.run_type == Run::RT_Aggregate && mean && stddev && nanoseconds(*mean) > 0) {
                r.counters["cv_pct"] = 100 * nanoseconds(*stddev) / nanoseconds(*mean);
            }
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            nsPerFrame_[name] = ns;
            for (const auto& [counter, value] : r.counters) {
                extra_[name + ":" + counter] = value.value;
            }
            // The settings every row shares only lengthen the names.
            r.run_name.min_time.clear();
            r.run_name.repetitions.clear();
        }
        ConsoleReporter::ReportRuns(shown);
    }

    void printSummary() const {
        const double empty = get("BM_EmptyWorldStep");
        const double flat = get("BM_DispatchWorldStep/objects:10000/per_object:1");
        const double grouped = get("BM_DispatchWorldStep/objects:100/per_object:100");
        const double base = get("BM_DispatchBaseline");
        const double spread = get("BM_DispatchBaselineSpread");
        std::printf("\nSummary (10,000 items each; real time per frame, fastest repetition)\n");
        std::printf("  empty world step                 %9.3f us/frame\n", empty / 1e3);
        std::printf("  baseline virtual loop            %9.3f ns/object\n", base / kCount);
        std::printf("  same, objects %4.0f bytes apart   %9.3f ns/object\n",
                    extra("BM_DispatchBaselineSpread:stride_bytes"), spread / kCount);
        std::printf("  %-32s %9s %9s %12s\n", "dispatch (World::step)", "ns/comp", "ratio",
                    "x spread");
        dispatch("10,000 objects x 1 component", flat, base, spread);
        dispatch("100 objects x 100 components", grouped, base, spread);
        std::printf("  (ratio: against the packed baseline; goal <= 2)\n");
        std::printf("  %-32s %9s %9s %9s %12s\n", "scheduler (World::step)", "us/frame", "ms/frame",
                    "ns/item", "x dispatch");
        perFrame("pending delayed calls", "BM_PendingInvokes", flat);
        perFrame("firing delayed calls", "BM_FiringInvokes", flat);
        perFrame("routines on WaitForSeconds", "BM_SleepingRoutines", flat);
        perFrame("routines on nextFrame", "BM_NextFrameRoutines", flat);
        std::printf("  (x dispatch: against the 10,000 x 1 dispatch step; goal < 1 ms/frame)\n");
        const double fired = extra("BM_FiringInvokes:fired_per_frame");
        const double resumed = extra("BM_NextFrameRoutines:resumed_per_frame");
        std::printf("  check: %.0f delayed calls fired and %.0f routines resumed per frame\n",
                    fired, resumed);
    }

  private:
    static const Run* find(const std::vector<Run>& runs, const std::string& aggregate) {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == aggregate) return &r;
        }
        return nullptr;
    }
    static double nanoseconds(const Run& r) {
        const double t = r.GetAdjustedRealTime();
        switch (r.time_unit) {
            case benchmark::kSecond:
                return t * 1e9;
            case benchmark::kMillisecond:
                return t * 1e6;
            case benchmark::kMicrosecond:
                return t * 1e3;
            case benchmark::kNanosecond:
                return t;
        }
        return t;
    }
    double get(const std::string& name) const {
        auto it = nsPerFrame_.find(name);
        return it == nsPerFrame_.end() ? 0 : it->second;
    }
    double extra(const std::string& key) const {
        auto it = extra_.find(key);
        return it == extra_.end() ? 0 : it->second;
    }
    static void dispatch(const char* what, double step, double base, double spread) {
        if (step <= 0 || base <= 0) return;
        const double ratio = step / base;
        std::printf("  %-32s %9.3f %9.2f %12.2f  %s\n", what, step / kCount, ratio,
                    spread > 0 ? step / spread : 0.0, ratio <= 2 ? "met" : "missed");
    }
    void perFrame(const char* what, const std::string& name, double flat) const {
        const double ns = get(name);
        if (ns <= 0) return;
        std::printf("  %-32s %9.2f %9.3f %9.1f %12.2f  %s\n", what, ns / 1e3, ns / 1e6, ns / kCount,
                    flat > 0 ? ns / flat : 0.0, ns < 1e6 ? "met" : "missed");
    }

    std::map<std::string, double> nsPerFrame_;
    std::map<std::string, double> extra_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colour only on a terminal, so logs stay plain.
    SummaryReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
