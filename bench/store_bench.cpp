// Latency of one committed write to the preference store on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/sqlite_store.h"

using namespace engine;

// Times committed integer and text writes to a SqliteStore in a temporary directory whose name
// carries the process id, so runs side by side do not share one. Opening stays outside the timed
// loop, and the store is released before its directory is deleted.
static void BM_StoreWriteInt(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("terminus-bench-" + std::to_string(getpid()));
    auto store = SqliteStore::open(dir);
    int32_t v = 0;
    for (auto _ : state) {
        // The value differs on each pass (1, 2, 3), so no write repeats the stored one.
        store->setInt("Cash", ++v);
    }
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

static void BM_StoreWriteText(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("terminus-bench-t-" + std::to_string(getpid()));
    auto store = SqliteStore::open(dir);
    const std::string record(1500, 'x');  // about the size of the saved progress record
    for (auto _ : state) {
        store->setString("GameData", record);
    }
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteText)->Unit(benchmark::kMicrosecond);
