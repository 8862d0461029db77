// CPU time to draw one frame of a scene at 1275 x 720 with SDL's software renderer,
// once its rasters are cached (the steady state of play). Run:
//   build/release/bench/window/sipshop_window_bench

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <sstream>

#include "app/session.h"
#include "view/letterbox.h"
#include "sdl/world_renderer.h"

namespace {

std::ostringstream quiet;  // missing sprites of scenes still being made are named here

std::unique_ptr<sip::Session> benchSession() {
    sip::SessionSettings settings;
    settings.assets = SIPSHOP_SOURCE_ASSETS;
    settings.memoryStore = true;
    settings.errors = &quiet;
    return std::make_unique<sip::Session>(settings);
}

enum class Change { Play, Everything };

// Draws `scene` after `seconds` of play, with saved progress holding `stored`; every
// timed frame is a frame of play (the world runs a 60th of a second first). With
// Change::Everything the whole picture changes each frame, so nothing drawn before
// can be kept: the cost of a frame drawn in full.
void drawScene(benchmark::State& state, const char* scene, double seconds,
               std::initializer_list<std::pair<const char*, int>> stored, Change change = Change::Play) {
    const auto session = benchSession();
    sip::World& world = session->world();
    for (const auto& [key, value] : stored) session->store().setInt(key, value);
    world.openSceneNow(scene);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.tick(1.0 / 60);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1275, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        sip::WorldRenderer renderer(sdl, session->assets() / "sprites", quiet);
        const sip::ViewRect view = sip::letterbox(1275, 720, world.camera().aspect);
        world.camera().setScreenSize({1275, 720});
        renderer.draw(world, view);  // warm: rasters made
        renderer.draw(world, view);
        const sip::Color background = world.camera().background;
        int frame = 0;
        for (auto _ : state) {
            world.tick(1.0 / 60);
            if (change == Change::Everything)
                world.camera().background = ++frame % 2 ? sip::Color{0, 0, 0, 1} : background;
            renderer.draw(world, view);
            SDL_RenderPresent(sdl);
        }
        state.counters["objects"] = static_cast<double>(world.drawOrder().size());
        state.counters["cached"] = static_cast<double>(renderer.layers().cachedCalls());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// Playing level 14: the customer's order on the counter, nothing over it.
void BM_DrawGameplayFrame(benchmark::State& state) {
    drawScene(state, "DemoScene", 2.6, {{"ActiveLevel", 14}, {"level", 14}});
}
// The same frame drawn in full, as when what changes lies at the very bottom.
void BM_DrawGameplayFrameInFull(benchmark::State& state) {
    drawScene(state, "DemoScene", 2.6, {{"ActiveLevel", 14}, {"level", 14}}, Change::Everything);
}
// Under the level-complete popup and its full-screen backdrop (no level was chosen, so
// the level ends as soon as the glass arrives); and that drawn in full.
void BM_DrawGameplayFrameUnderPopup(benchmark::State& state) {
    drawScene(state, "DemoScene", 2.6, {{"ActiveLevel", 0}, {"level", 14}});
}
void BM_DrawGameplayFrameUnderPopupInFull(benchmark::State& state) {
    drawScene(state, "DemoScene", 2.6, {{"ActiveLevel", 0}, {"level", 14}}, Change::Everything);
}
// The main menu as a returning player sees it, and a new player's privacy notice.
void BM_DrawMainMenuFrame(benchmark::State& state) { drawScene(state, "MainMenu", 1.5, {{"Privacy", 1}}); }
void BM_DrawMainMenuFrameUnderNotice(benchmark::State& state) { drawScene(state, "MainMenu", 1.5, {}); }

// The first frame of a scene: every sprite parsed and rasterised afresh.
void BM_FirstFrameOfMainMenu(benchmark::State& state) {
    const auto session = benchSession();
    session->world().openSceneNow("MainMenu");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1275, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        sip::WorldRenderer renderer(sdl, session->assets() / "sprites", quiet);
        renderer.draw(session->world(), {0, 0, 1275, 720});
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_DrawGameplayFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGameplayFrameInFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGameplayFrameUnderPopup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGameplayFrameUnderPopupInFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMainMenuFrameUnderNotice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameOfMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
