// Frame cost of the engine, and of the gameplay scene run headless.
//
//   build/release/bench/sipshop_bench
//
// See docs/performance.md for the figures measured so far.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/session.h"
#include "game/game.h"
#include "platform/world.h"
#include "runtime/quiet_log.h"
#include "runtime/scene_library.h"
#include "store/memory_store.h"

namespace sip {
namespace {

// A component with a per-frame handler that does a little, and a routine that waits.
class Ticker : public ComponentOf<Ticker> {
public:
    static const ComponentType& Type() {
        static const ComponentType type = ComponentType::of<Ticker>("Ticker");
        return type;
    }
    void update() override { ++frames; }
    int frames = 0;
};

Routine waitLong() {
    for (;;) co_await wait(1000);
}

// 500 objects (50 shelves of 9 cups, each with a sprite), 50 components with a per-frame
// handler and a waiting routine each, and 100 endless tweens.
struct BusyScene {
    BusyScene() : scenes({}, registry, {}), world(services(), registry, scenes, 1) {
        int n = 0;
        for (int s = 0; s < 50; ++s) {
            GameObject& shelf = world.create("Shelf" + std::to_string(s));
            shelf.setLocalPosition({static_cast<float>(s % 10) - 5, static_cast<float>(s / 10) - 2, 0});
            shelf.addSprite().order = s;
            ++n;
            for (int c = 0; c < 9; ++c, ++n) {
                GameObject& cup = world.create("Cup" + std::to_string(n), &shelf);
                cup.setLocalPosition({0.1f * static_cast<float>(c), 0, 0});
                cup.addSprite().order = c;
                if (c == 0) {
                    cup.add<Ticker>().startRoutine(waitLong());
                }
                if (c < 2) {
                    Tweens& t = world.tweens();
                    if (c == 0) t.moveLocal(cup, {1, 1, 0}, 0.5f).setEndlessYoyo();
                    else t.rotate(cup, {0, 0, 90}, 0.7f).setEase(Ease::OutSine).setEndlessYoyo();
                }
            }
        }
        world.tick(1.0 / 60);  // everything started
    }
    Services services() {
        Services s;
        s.log = &log;
        s.store = &store;
        s.app = &app;
        s.audio = &audio;
        return s;
    }
    QuietLog log;
    MemoryStore store;
    AppServices app;
    SilentAudio audio;
    ComponentRegistry registry;
    SceneLibrary scenes;
    World world;
};

void BM_FrameOfABusyScene(benchmark::State& state) {
    BusyScene scene;
    if (scene.world.roots().size() != 50 || scene.world.tweens().count() != 100) state.SkipWithError("bad scene");
    for (auto _ : state) scene.world.tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOfABusyScene);

SessionSettings benchSettings() {
    static QuietLog log;  // the benchmark's output is its figures alone
    SessionSettings s;
    s.assets = SIPSHOP_SOURCE_ASSETS;
    s.memoryStore = true;
    s.log = &log;
    return s;
}

void BM_IdleGameplayFrame(benchmark::State& state) {
    Session session(benchSettings());
    session.world().openSceneNow("DemoScene");
    for (auto _ : state) session.world().tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations());  // items per second = frames per second
}
BENCHMARK(BM_IdleGameplayFrame);

void BM_LoadAndCheckGameplaySceneFile(benchmark::State& state) {
    Session session(benchSettings());
    for (auto _ : state) {
        SceneLibrary library(session.assets() / "scenes", session.registry(), buildScenes());
        benchmark::DoNotOptimize(&library.load("DemoScene"));
    }
}
BENCHMARK(BM_LoadAndCheckGameplaySceneFile)->Unit(benchmark::kMicrosecond);

void BM_BuildGameplayScene(benchmark::State& state) {
    Session session(benchSettings());
    session.world().openSceneNow("DemoScene");  // the file is read once and kept
    for (auto _ : state) session.world().openSceneNow("DemoScene");
}
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMicrosecond);

// The page's start before its first frame: the session, then the first scene's file read
// and checked (every sprite it names looked up), then the scene opened.
void BM_StartSession(benchmark::State& state) {
    for (auto _ : state) {
        Session session(benchSettings());
        benchmark::DoNotOptimize(&session.world());
    }
}
BENCHMARK(BM_StartSession)->Unit(benchmark::kMicrosecond);

void BM_ReadFirstSceneFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(benchSettings());
        state.ResumeTiming();
        benchmark::DoNotOptimize(&session->scenes().load(session->scenes().nameOf(0)));
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadFirstSceneFile)->Unit(benchmark::kMicrosecond);

void BM_OpenFirstScene(benchmark::State& state) {
    Session session(benchSettings());
    const std::string first = session.scenes().nameOf(0);
    session.scenes().load(first);  // the file is read once and kept
    for (auto _ : state) session.world().openSceneNow(first);
}
BENCHMARK(BM_OpenFirstScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sip
