// The renderer keeps the unchanged bottom of the picture from frame to frame. Whatever
// happens in the game, a frame drawn that way must be the very frame a fresh renderer
// draws from nothing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <sstream>

#include "app/session.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/game_play.h"
#include "view/view_rect.h"
#include "sdl/frame_painter.h"
#include "sdl/pixels.h"
#include "sdl/scene_calls.h"
#include "sdl/screenshot.h"
#include "sdl/world_renderer.h"
#include "scratch_assets.h"

namespace sip::test {
namespace {

constexpr int kWidth = 640, kHeight = 400;  // taller than the play area: the world shows above and below

TEST(LayerCache, EveryFrameIsTheFrameAFreshRendererDraws) {
    std::ostringstream quiet;
    Session session(realGameSettings(quiet));
    World& world = session.world();
    session.store().setInt("ActiveLevel", 1);
    world.openSceneNow("DemoScene");

    Canvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.renderer()) << SDL_GetError();
    {
        WorldRenderer cached(canvas.target(), session.assets() / "sprites", quiet);
        const ViewRect view = wholeOutput(kWidth, kHeight);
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
                SDL_RenderPresent(canvas.renderer());
            }
            const Pixels kept = canvas.picture();
            const Pixels fresh = renderWorld(session, kWidth, kHeight);
            EXPECT_EQ(differenceOf(kept, fresh).pixels, 0) << "after frame group " << compared;
            ++compared;
        }
        EXPECT_GT(cached.layers().cachedCalls(), 0u);  // the cache was in use at the end
    }
}

// A frame that looks like the last changes nothing and is not drawn; a sprite that moves
// changes only where it was and where it is now.
TEST(LayerCache, AStillFrameChangesNothingAndAMoveOnlyItsPlaces) {
    ScratchAssets assets;
    assets.sprite("Back", 100, 100, "#204060");
    assets.sprite("Box", 100, 100, "#ff0000");
    SceneOnCanvas scene(assets, R"({"name": "Back", "sprite": {"image": "Back", "size": [17.7, 10]}},
                                   {"name": "Box", "position": [-4, 0], "sprite": {"image": "Box", "order": 1}})");
    const SDL_Rect first = scene.draw();
    EXPECT_EQ(first.w, 1275);
    EXPECT_EQ(first.h, 720);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.draw().w, 0) << "still frame " << i;

    scene.world.object("Box").setLocalPosition({4, 0, 0});  // 8 units (576 px) to the right
    const SDL_Rect moved = scene.draw();
    EXPECT_LE(moved.x, 637 - 288 - 36);   // where it was: centred at x 349.5, 72 px wide
    EXPECT_GE(moved.x + moved.w, 637 + 288 + 36);  // and where it is now
    EXPECT_LE(moved.y, 360 - 36);
    EXPECT_GE(moved.y + moved.h, 360 + 36);
    EXPECT_LT(moved.h, 100) << "only the box's rows";
    EXPECT_EQ(scene.draw().w, 0);
    scene.renderer.redrawAll();
    EXPECT_EQ(scene.draw().w, 1275) << "drawn whole once its pixels were lost";
}

// On the canvas the layer is a picture our own code paints; a call only SDL draws (a
// turned sprite) is kept in it too, from a frame drawn whole, and then only what moves
// above it is drawn again.
TEST(LayerCache, APictureOnlySdlDrawsIsKeptInTheLayerToo) {
    ScratchAssets assets;
    assets.sprite("Back", 100, 100, "#204060");
    assets.sprite("Box", 100, 100, "#ff0000", R"(<circle cx="50" cy="50" r="40" fill="#ffff00" fill-opacity="0.5"/>)");
    SceneOnCanvas scene(assets, R"({"name": "Back", "sprite": {"image": "Back", "size": [17.7, 10]}},
                                   {"name": "Turned", "rotation": 30, "sprite": {"image": "Box", "size": [3, 3], "order": 1}},
                                   {"name": "Box", "position": [-4, 0], "sprite": {"image": "Box", "order": 2}})");
    GameObject& box = scene.world.object("Box");
    const auto same = [&] {
        SDL_RenderPresent(scene.canvas.renderer());
        return differenceOf(scene.canvas.picture(), renderWorld(assets.session(), 1275, 720)).pixels == 0;
    };
    EXPECT_EQ(scene.draw().w, 1275);
    EXPECT_TRUE(same());
    EXPECT_EQ(scene.draw().w, 0) << "a still frame, the layer made from the picture on screen";
    for (float x : {-3.5f, -3.0f, -2.5f}) {
        box.setLocalPosition({x, 0, 0});
        const SDL_Rect changed = scene.draw();
        EXPECT_LT(changed.h, 100) << "only the box's rows, at " << x;
        EXPECT_TRUE(same()) << "at " << x;
    }
    EXPECT_GE(scene.renderer.layers().cachedCalls(), 2u);
}

// The window's first frame is painted before the renderer exists; the renderer then
// takes that picture as shown, so the next still frame draws nothing and a move draws
// only its rows, to the pixels a fresh renderer draws.
TEST(LayerCache, AfterThePaintedFirstFrameOnlyWhatChangesIsDrawn) {
    ScratchAssets assets;
    assets.sprite("Back", 100, 100, "#204060");
    assets.sprite("Box", 100, 100, "#ff0000");
    assets.scene("S", R"({"name": "Back", "sprite": {"image": "Back", "size": [17.7, 10]}},
                        {"name": "Box", "position": [-4, 0], "sprite": {"image": "Box", "order": 1}})");
    World& world = assets.session().world();
    world.openSceneNow("S");
    world.camera().setScreenSize({1275, 720});
    Canvas canvas(1275, 720);
    std::ostringstream errors;
    auto calls = std::make_unique<SceneCalls>(assets.dir() / "sprites", errors);
    SDL_Surface* picture = canvas.target().picture;
    const SceneCalls::Frame& frame = calls->record(world, {0, 0, 1275, 720}, 1275, 720);
    ASSERT_TRUE(paintFrame(frame.base, frame.calls,
                           {static_cast<std::uint32_t*>(picture->pixels), picture->pitch / 4, 1275, 720}));
    calls->endFrame();
    WorldRenderer renderer(canvas.target(), std::move(calls));
    renderer.showsLastFrame();
    const auto same = [&] {
        return differenceOf(canvas.picture(), renderWorld(assets.session(), 1275, 720)).pixels == 0;
    };
    EXPECT_EQ(renderer.draw(world, {0, 0, 1275, 720}).w, 0) << "the painted frame is on show already";
    EXPECT_TRUE(same());
    world.object("Box").setLocalPosition({-3, 0, 0});
    const SDL_Rect moved = renderer.draw(world, {0, 0, 1275, 720});
    SDL_RenderPresent(canvas.renderer());
    EXPECT_GT(moved.w, 0);
    EXPECT_LT(moved.h, 100) << "only the box's rows";
    EXPECT_TRUE(same());
}

}  // namespace
}  // namespace sip::test
