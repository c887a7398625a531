// Committed preference writes per second: SQLite (WAL, synchronous=NORMAL,
// one autocommitted statement per write) against the in-memory baseline.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

// Cycles through a fixed key set so both inserts and updates are exercised
// without the table growing for the whole run.
std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("level." + std::to_string(i) + ".best");
    return keys;
}

void runSetInt(benchmark::State& state, engine::PrefStore& store) {
    const auto keys = makeKeys();
    size_t i = 0;
    for (auto _ : state) {
        store.setInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_SqliteSetInt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        std::string message;
        auto store =
            engine::SqlitePrefStore::open(std::filesystem::path(dir) / "prefs.sqlite", &message);
        if (!store) {
            state.SkipWithError(message.c_str());
        } else {
            size_t failures = 0;
            store->onError = [&failures](const std::string&) { ++failures; };
            runSetInt(state, *store);
            if (failures != 0) state.SkipWithError("writes failed");
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
// Wall time: a commit is mostly waiting on the file system, not CPU.
BENCHMARK(BM_SqliteSetInt)->UseRealTime();

void BM_MemorySetInt(benchmark::State& state) {
    engine::MemoryPrefStore store;
    runSetInt(state, store);
}
BENCHMARK(BM_MemorySetInt)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
