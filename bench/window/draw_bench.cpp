// CPU time to draw one frame of each scene with SDL's software renderer, at 1275 x 720
// and 1920 x 1080, once its rasters are made (the steady state of play): as played, with
// the unchanged bottom of the picture kept, and drawn in full. Run:
//   build/release/bench/window/sipshop_window_bench

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "runtime/quiet_log.h"
#include "view/view_rect.h"
#include "sdl/world_renderer.h"

namespace {

std::ostringstream quiet;  // missing sprites of scenes still being made are named here

std::unique_ptr<sip::Session> benchSession() {
    static sip::QuietLog log;  // the benchmark's output is its figures alone
    sip::SessionSettings settings;
    settings.assets = SIPSHOP_SOURCE_ASSETS;
    settings.memoryStore = true;
    settings.errors = &quiet;
    settings.log = &log;
    return std::make_unique<sip::Session>(settings);
}

// A moment of a scene: opened with saved progress holding `stored`, after `seconds` of play.
struct Moment {
    const char* name;
    const char* scene;
    double seconds;
    std::vector<std::pair<const char*, int>> stored;
};

const std::vector<Moment> kMoments = {
    {"MainMenu", "MainMenu", 1.5, {{"Privacy", 1}}},
    // A new player's privacy notice.
    {"MainMenuUnderNotice", "MainMenu", 1.5, {}},
    {"Selection", "Selection", 1.5, {{"Privacy", 1}, {"level", 14}}},
    // Halfway through the loading screen's second (it then moves on to the next scene).
    {"Loading", "LoadingScene", 0.5, {{"Privacy", 1}}},
    // Playing level 14: the customer's order on the counter, nothing over it.
    {"Gameplay", "DemoScene", 2.6, {{"ActiveLevel", 14}, {"level", 14}}},
    // Under the level-complete popup and its full-screen backdrop (no level was chosen,
    // so the level ends as soon as the glass arrives).
    {"GameplayUnderPopup", "DemoScene", 2.6, {{"ActiveLevel", 0}, {"level", 14}}},
    {"Shop", "ShopScene", 1.0, {}},
};

enum class Change { Play, Everything };

// The scene opened afresh and played up to the moment.
void goTo(sip::Session& session, const Moment& moment) {
    sip::World& world = session.world();
    for (const auto& [key, value] : moment.stored) session.store().setInt(key, value);
    world.openSceneNow(moment.scene);
    for (int i = 0; i < static_cast<int>(moment.seconds * 60); ++i) world.tick(1.0 / 60);
}

// Every timed frame is a frame of play (the world runs a 60th of a second first); a scene
// that moves on by itself (the loading screen) is opened again, untimed, so that every
// timed frame is one of its own. With Change::Everything the whole picture changes each
// frame, so nothing drawn before can be kept: the cost of a frame drawn in full.
void drawScene(benchmark::State& state, const Moment& moment, int width, int height, Change change) {
    const auto session = benchSession();
    sip::World& world = session->world();
    goTo(*session, moment);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        sip::WorldRenderer renderer({sdl, surface}, session->assets() / "sprites", quiet);
        const sip::ViewRect view = sip::wholeOutput(width, height);
        world.camera().setScreenSize({static_cast<float>(view.w), static_cast<float>(view.h)});
        renderer.draw(world, view);  // warm: rasters made
        renderer.draw(world, view);
        const sip::Color background = world.camera().background;
        int frame = 0;
        for (auto _ : state) {
            world.tick(1.0 / 60);
            if (world.sceneName() != moment.scene) {
                state.PauseTiming();
                goTo(*session, moment);
                state.ResumeTiming();
            }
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

// The first frame of the main menu: every sprite parsed and rasterised afresh.
void firstFrameOfMainMenu(benchmark::State& state) {
    const auto session = benchSession();
    session->world().openSceneNow("MainMenu");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1275, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        sip::WorldRenderer renderer({sdl, surface}, session->assets() / "sprites", quiet);
        renderer.draw(session->world(), {0, 0, 1275, 720});
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace

// BM_Draw<moment>/<width>x<height>[/InFull]
int main(int argc, char** argv) {
    for (const Moment& m : kMoments)
        for (const auto& [w, h] : {std::pair{1275, 720}, std::pair{1920, 1080}})
            for (const Change change : {Change::Play, Change::Everything}) {
                const std::string name = std::string("BM_Draw") + m.name + "/" + std::to_string(w) + "x" +
                                         std::to_string(h) + (change == Change::Everything ? "/InFull" : "");
                benchmark::RegisterBenchmark(name.c_str(), [&m, w = w, h = h, change](benchmark::State& s) {
                    drawScene(s, m, w, h, change);
                })->Unit(benchmark::kMillisecond);
            }
    benchmark::RegisterBenchmark("BM_FirstFrameOfMainMenu", firstFrameOfMainMenu)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
