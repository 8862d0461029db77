// How long one write of saved progress holds the frame that makes it: on a free file,
// and while another program holds the file's lock.
//
//   build/release/bench/sipshop_bench --benchmark_filter=BM_Write
//
// The "slowest_ms" counter is the longest single write of the run; it must stay under
// a frame's worth of stall (50 ms) whatever the other program does.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "store/sqlite_store.h"

namespace sip {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("sipshop-store-bench-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

// `lockSql` is what the other program runs on the file and holds; empty: nobody else.
void writeWhileLocked(benchmark::State& state, const char* lockSql) {
    Folder folder;
    const fs::path file = folder.path / "progress.db";
    std::ostringstream errors;
    auto store = SqliteStore::open(file, errors);
    store->setInt("level", 1);
    sqlite3* other = nullptr;
    if (*lockSql) {
        sqlite3_open(file.c_str(), &other);
        if (sqlite3_exec(other, lockSql, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("no lock");
    }
    double slowest = 0;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->setInt("level", ++value);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["saved"] = store->saved() ? 1 : 0;
    sqlite3_close(other);  // ends its transaction
}

void BM_WriteToAFreeFile(benchmark::State& state) { writeWhileLocked(state, ""); }
void BM_WriteUnderAnotherProgramsWriteLock(benchmark::State& state) { writeWhileLocked(state, "BEGIN IMMEDIATE"); }
// A reader that never ends its transaction: the log cannot be folded back and grows.
void BM_WriteUnderAnotherProgramsLongRead(benchmark::State& state) {
    writeWhileLocked(state, "BEGIN; SELECT count(*) FROM progress");
}

BENCHMARK(BM_WriteToAFreeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUnderAnotherProgramsWriteLock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUnderAnotherProgramsLongRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sip
