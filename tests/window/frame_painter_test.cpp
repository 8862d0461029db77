// The window's first frame is painted by our own code while SDL starts; a popup's
// backdrop is blended by our own code on the canvas. Both must give the very pixels SDL's
// software renderer draws, so that nothing jumps when SDL takes over.

#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "app/session.h"
#include "scratch_assets.h"
#include "sdl/frame_painter.h"
#include "sdl/scene_calls.h"
#include "sdl/screenshot.h"
#include "view/view_rect.h"

namespace sip::test {
namespace {

struct Painted {
    bool whole = false;  // every call was painted
    Pixels picture;
};

// The world's frame painted in memory, as the window's start paints it.
Painted paint(Session& session, int width, int height) {
    std::ostringstream errors;
    SceneCalls calls(session.assets() / "sprites", errors);
    World& world = session.world();
    const ViewRect view = wholeOutput(width, height);
    world.camera().setScreenSize({static_cast<float>(view.w), static_cast<float>(view.h)});
    const SceneCalls::Frame& frame = calls.record(world, view, width, height);
    Painted p{false, Pixels(width, height)};
    p.whole = paintFrame(frame.base, frame.calls, rowsOf(p.picture));
    for (auto& px : p.picture.argb) px |= 0xff000000u;  // opaque, as renderWorld answers
    return p;
}

// The first frames a player sees, at the window's size and at full HD: the
// main menu of a returning player and of a new one under the privacy notice. (At some
// other sizes a label is scaled a little, which is left to SDL.)
TEST(FramePainter, TheFirstFramesArePaintedAsSdlDrawsThem) {
    struct Case {
        const char* name;
        int privacy;  // -1: a new player
        int width, height;
    } cases[] = {
        {"returning player", 1, 1275, 720},
        {"new player", -1, 1275, 720},
        {"returning player, full HD", 1, 1920, 1080},
        {"new player, full HD", -1, 1920, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream quiet;
        Session session(realGameSettings(quiet));
        if (c.privacy >= 0) session.store().setInt("Privacy", c.privacy);
        session.world().openSceneNow("MainMenu");
        session.world().tick(0);
        const Painted painted = paint(session, c.width, c.height);
        ASSERT_TRUE(painted.whole);
        const Difference d = differenceOf(painted.picture, renderWorld(session, c.width, c.height));
        EXPECT_EQ(d.pixels, 0) << "by up to " << d.most;
    }
}

TEST(FramePainter, BackgroundClippingAndOneColourBackdropsAsSdl) {
    ScratchAssets assets;
    assets.sprite("Box", 100, 100, "#ff0000", R"(<circle cx="50" cy="50" r="30" fill="#00ff00" opacity="0.4"/>)");
    assets.write("sprites/Soft.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" rx="30" fill="#2050a0" fill-opacity="0.7"/></svg>)");
    assets.write("sprites/Shade.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
        <rect width="10" height="10" fill="#102030" fill-opacity="0.6"/></svg>)");
    assets.write("sprites/Clear.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)");
    // A box half out of the view, a soft panel, a clear picture and a backdrop over it all
    // under one more box; the view's background colour shows around them.
    assets.scene("S", R"({"name": "Out", "position": [8.5, 4.5], "sprite": {"image": "Box", "size": [2, 2]}},
                         {"name": "Soft", "position": [-2, 0], "sprite": {"image": "Soft", "size": [3, 3], "order": 1}},
                         {"name": "Clear", "sprite": {"image": "Clear", "size": [2, 2], "order": 2}},
                         {"name": "Shade", "sprite": {"image": "Shade", "size": [20, 12], "order": 3}},
                         {"name": "Top", "position": [2, 0], "sprite": {"image": "Box", "order": 4}})");
    Session& session = assets.session();
    session.world().openSceneNow("S");
    for (const auto& [w, h] : {std::pair{1275, 720}, std::pair{700, 500}, std::pair{1000, 400}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const Painted painted = paint(session, w, h);
        ASSERT_TRUE(painted.whole);
        const Difference d = differenceOf(painted.picture, renderWorld(session, w, h));
        EXPECT_EQ(d.pixels, 0) << "by up to " << d.most;
    }
    EXPECT_EQ(assets.errors(), "");
}

// What the painter does not paint it leaves to SDL, saying so.
TEST(FramePainter, TurnedScaledAndTintedPicturesAreLeftToSdl) {
    ScratchAssets assets;
    assets.sprite("Box", 100, 100, "#ff0000");
    const char* objects[] = {
        R"({"name": "Turned", "rotation": [0, 0, 30], "sprite": {"image": "Box"}})",
        R"({"name": "Tinted", "sprite": {"image": "Box", "color": "#80ff80"}})",
        R"({"name": "Faded", "sprite": {"image": "Box", "color": [1, 1, 1, 0.5]}})",
        R"({"name": "Panel", "rawImage": {"size": [2, 1], "color": "#00ff00"}})",
    };
    for (const char* o : objects) {
        SCOPED_TRACE(o);
        assets.scene("S", o);
        assets.session().world().openSceneNow("S");
        EXPECT_FALSE(paint(assets.session(), 1275, 720).whole);
    }
}

// A translucent picture of one colour over the frame (a popup's backdrop) is blended on
// the canvas's pixels by our own code when the renderer is given its picture, and by
// SDL otherwise: the same pixels either way.
TEST(FramePainter, ABackdropBlendedOnTheCanvasIsSdlsToThePixel) {
    ScratchAssets assets;
    assets.write("sprites/Ramp.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="64">
        <defs><linearGradient id="g"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs>
        <rect width="256" height="64" fill="url(#g)"/><rect y="32" width="256" height="32" fill="#ff8000" opacity="0.5"/></svg>)svg");
    for (const auto& [colour, opacity] : {std::pair{"#102030", "0.6"}, std::pair{"#ffffff", "0.01"},
                                          std::pair{"#000000", "0.99"}, std::pair{"#7f7f7f", "0.5"}}) {
        SCOPED_TRACE(std::string(colour) + " at " + opacity);
        assets.write("sprites/Shade.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") +
                                              R"(<rect width="10" height="10" fill=")" + colour + R"(" fill-opacity=")" +
                                              opacity + R"("/></svg>)");
        assets.scene("S", R"({"name": "Ramp", "sprite": {"image": "Ramp", "size": [17.7, 10]}},
                             {"name": "Shade", "position": [1, 0], "sprite": {"image": "Shade", "size": [12, 8], "order": 1}})");
        assets.session().world().openSceneNow("S");
        Canvas ours(1275, 720), sdls(1275, 720);
        std::ostringstream errors;
        WorldRenderer onPicture(ours.target(), assets.dir() / "sprites", errors);
        WorldRenderer throughSdl(sdls.renderer(), assets.dir() / "sprites", errors);
        World& world = assets.session().world();
        world.camera().setScreenSize({1275, 720});
        onPicture.draw(world, {0, 0, 1275, 720});
        throughSdl.draw(world, {0, 0, 1275, 720});
        SDL_RenderPresent(ours.renderer());
        SDL_RenderPresent(sdls.renderer());
        int differing = 0;
        for (int y = 0; y < 720; y += 3)
            for (int x = 0; x < 1275; ++x) differing += ours.at(x, y) != sdls.at(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(errors.str(), "");
    }
}

}  // namespace
}  // namespace sip::test
