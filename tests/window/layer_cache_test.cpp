// The renderer keeps the unchanged bottom of the picture from frame to frame. Whatever
// happens in the game, a frame drawn that way must be the very frame a fresh renderer
// draws from nothing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "app/session.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/game_play.h"
#include "view/letterbox.h"
#include "sdl/pixels.h"
#include "sdl/screenshot.h"
#include "sdl/world_renderer.h"

namespace sip::test {
namespace {

constexpr int kWidth = 640, kHeight = 400;  // letterboxed: bars above and below

Pixels read(SDL_Surface* surface) {
    Pixels out(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(&out.argb[static_cast<std::size_t>(y) * surface->w],
                    static_cast<const unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    for (auto& p : out.argb) p |= 0xff000000u;
    return out;
}

int differingPixels(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i) n += a.argb[i] != b.argb[i];
    return n;
}

TEST(LayerCache, EveryFrameIsTheFrameAFreshRendererDraws) {
    std::ostringstream quiet;
    SessionSettings settings;
    settings.assets = SIPSHOP_SOURCE_ASSETS;
    settings.memoryStore = true;
    settings.errors = &quiet;
    Session session(settings);
    World& world = session.world();
    session.store().setInt("ActiveLevel", 1);
    world.openSceneNow("DemoScene");

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl) << SDL_GetError();
    {
        WorldRenderer cached(sdl, session.assets() / "sprites", quiet);
        const ViewRect view = letterbox(kWidth, kHeight, world.camera().aspect);
        GamePlay& play = world.object("DemoScene").require<GamePlay>();
        UiContoller& station = world.object("GameUI").require<UiContoller>();
        // What happens before each compared frame: the start popup goes, the glass slides
        // in, a glass and a juice are picked (the jar drains under everything), the game
        // is paused, a button under the pause overlay changes only its colour (it closes,
        // so it dims), and the game is resumed. Frames are compared once no size is animating: sprites
        // stretching in flight are drawn from rasters of stepped sizes, which a renderer
        // with no history does not have.
        const std::vector<std::pair<int, std::function<void()>>> moments = {
            {30, [] {}},   {100, [] {}}, {12, [] {}},  {30, [] {}},
            {1, [&] { station.GlassBtns(0); }},        {200, [&] { station.JuiceBtn(0); }},
            {1, [&] { play.PauseBtn(); }},             {5, [] {}},
            {2, [&] { world.object("Glass2Btn").button().interactable = !world.object("Glass2Btn").button().interactable; }},
            {1, [&] { play.ResumeBtn(); }},            {40, [] {}},
        };
        int compared = 0;
        for (const auto& [frames, action] : moments) {
            action();
            for (int i = 0; i < frames; ++i) {
                world.tick(1.0 / 60);
                world.camera().setScreenSize({static_cast<float>(view.w), static_cast<float>(view.h)});
                cached.draw(world, view);  // every frame, as the window does
                SDL_RenderPresent(sdl);
            }
            const Pixels kept = read(surface);
            const Pixels fresh = renderWorld(session, kWidth, kHeight);
            EXPECT_EQ(differingPixels(kept, fresh), 0) << "after frame group " << compared;
            ++compared;
        }
        EXPECT_GT(cached.layers().cachedCalls(), 0u);  // the cache was in use at the end
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace sip::test
