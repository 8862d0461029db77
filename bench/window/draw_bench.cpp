// CPU time to draw one frame of a scene at 1275 x 720 with SDL's software renderer,
// once its rasters are cached (the steady state of play). Run:
//   build/release/bench/window/sipshop_window_bench

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <sstream>

#include "app/session.h"
#include "sdl/letterbox.h"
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

void drawScene(benchmark::State& state, const char* scene) {
    const auto session = benchSession();
    sip::World& world = session->world();
    world.openSceneNow(scene);
    for (int i = 0; i < 150; ++i) world.tick(1.0 / 60);  // past the start popups and first order

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1275, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        sip::WorldRenderer renderer(sdl, session->assets() / "sprites", quiet);
        const sip::ViewRect view = sip::letterbox(1275, 720, world.camera().aspect);
        world.camera().setScreenSize({1275, 720});
        renderer.draw(world, view);  // warm: rasters made
        renderer.draw(world, view);
        for (auto _ : state) {
            renderer.draw(world, view);
            SDL_RenderPresent(sdl);
        }
        state.counters["objects"] = static_cast<double>(world.drawOrder().size());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

void BM_DrawGameplayFrame(benchmark::State& state) { drawScene(state, "DemoScene"); }
void BM_DrawMainMenuFrame(benchmark::State& state) { drawScene(state, "MainMenu"); }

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
BENCHMARK(BM_DrawMainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameOfMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
