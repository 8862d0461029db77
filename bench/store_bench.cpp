// How long one write of saved progress holds the frame that makes it: on a free file,
// and while another program holds the file's lock. And what opening the store costs at
// start, with the full check of every page and index it makes, against the check alone
// and the quicker check that misses a damaged index.
//
//   build/release/bench/sipshop_bench --benchmark_filter='BM_Write|BM_Open|BM_Check'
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

// A store as a player's is after some play: the game's keys, each written a few times.
fs::path playedStore(const Folder& folder) {
    const fs::path file = folder.path / "progress.db";
    std::ostringstream errors;
    auto store = SqliteStore::open(file, errors);
    for (int round = 0; round < 5; ++round) {
        for (const char* key : {"level", "ActiveLevel", "rate", "Privacy", "ConsentSet", "Sound", "Music", "ColourAid"})
            store->setInt(key, round);
        for (const char* key : {"MangoJuice", "CarrotJuice", "OrangeJuice", "StrawberryJuice", "CoffeeJuice", "MilkJuice"})
            store->setFloat(key, 0.25f * static_cast<float>(round));
    }
    return file;
}

void BM_OpenSavedProgress(benchmark::State& state) {
    Folder folder;
    const fs::path file = playedStore(folder);
    std::ostringstream errors;
    for (auto _ : state) benchmark::DoNotOptimize(SqliteStore::open(file, errors));
    if (!errors.str().empty()) state.SkipWithError(errors.str().c_str());
}

// One check of the same file through a connection kept open, as the store's open runs it.
void checkWith(benchmark::State& state, const char* pragma) {
    Folder folder;
    const fs::path file = playedStore(folder);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &check, nullptr);
        if (sqlite3_step(check) != SQLITE_ROW) state.SkipWithError("the check gave no answer");
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
}

void BM_CheckIntegrity(benchmark::State& state) { checkWith(state, "PRAGMA integrity_check"); }
void BM_CheckQuick(benchmark::State& state) { checkWith(state, "PRAGMA quick_check"); }

BENCHMARK(BM_WriteToAFreeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUnderAnotherProgramsWriteLock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUnderAnotherProgramsLongRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSavedProgress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckIntegrity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckQuick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sip
