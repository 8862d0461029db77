// Drawing through SDL's software renderer: where sprites land in windows of every shape,
// mirroring and rotation, pivots, tints, button looks, missing sprites, the raster
// cache, text and particles.

#include <gtest/gtest.h>

#include <set>

#include "scratch_assets.h"
#include "view/view_rect.h"

namespace sip::test {
namespace {

// Colours are compared as 0xRRGGBB. The background is what a test expects wherever nothing is
// drawn; its blue, 0x80 or 128, also enters the blending sums below.
constexpr std::uint32_t kBackground = 0x000080;
constexpr std::uint32_t kRed = 0xff0000, kBlue = 0x0000ff;

// A test opens a scene, draws it on a canvas and then reads colours back at world points. Reading
// relies on the view and the camera size that the last draw left behind, so a draw has to come
// first.
class Drawing : public ::testing::Test {
protected:
    void open(const std::string& objects) {
        assets.scene("S", objects);
        assets.session().world().openSceneNow("S");
    }
    // Draws one frame over the whole of `canvas` (or into `view` when given).
    void draw(Canvas& canvas, std::optional<ViewRect> view = std::nullopt) {
        // One renderer serves successive frames on the same canvas, so its raster cache and its
        // count of rasterisations carry over from draw to draw. The tests on caching depend on
        // that.
        if (!renderer || rendererFor != canvas.renderer()) {
            renderer = std::make_unique<WorldRenderer>(canvas.target(), assets.dir() / "sprites", errorLines);
            rendererFor = canvas.renderer();
        }
        World& world = assets.session().world();
        view_ = view ? *view : wholeOutput(canvas.width(), canvas.height());
        // The camera takes the size of the view, not of the canvas, so its screen points count
        // from the view's corner. This comes before the draw, and colourAt later uses the same
        // size.
        world.camera().setScreenSize({static_cast<float>(view_.w), static_cast<float>(view_.h)});
        renderer->draw(world, view_);
        SDL_RenderPresent(canvas.renderer());
    }
    // The colour at a world point of the last frame.
    std::uint32_t colourAt(const Canvas& canvas, float x, float y) {
        // Two steps: the camera turns the world point into one within the view, then viewToWindow
        // places it on the canvas. The fraction is cut off, so the pixel read is the one holding
        // the point.
        const Vec3 s = assets.session().world().camera().worldToScreen({x, y, 0});
        const Vec2 w = viewToWindow(view_, {s.x, s.y});
        return canvas.at(static_cast<int>(w.x), static_cast<int>(w.y));
    }

    ScratchAssets assets;
    // Declared ahead of the renderer, which writes to it: members are destroyed in reverse order,
    // so the stream outlives its user.
    std::ostringstream errorLines;
    std::unique_ptr<WorldRenderer> renderer;
    SDL_Renderer* rendererFor = nullptr;
    ViewRect view_;
};

// The play area is as large as it fits, in the middle; the world goes on past it to the
// window's edges, with no bars.
TEST_F(Drawing, SpriteKeepsItsWorldSizeAtEveryWindowShape) {
    // The tighter side sets the scale. At 1275 x 720 a unit is 72 px. Extra width (1600 x 720) or
    // extra height (1275 x 1000) leaves it so, while 640 x 480 is held by its width: 72 * 640 /
    // 1275 = 36.14.
    struct Case {
        int w, h;
        float pixelsPerUnit;
    } cases[] = {{1275, 720, 72}, {2550, 1440, 144}, {1600, 720, 72}, {1275, 1000, 72}, {640, 480, 36.14f}};
    assets.sprite("Box", 100, 100, "#ff0000");
    open(R"({"name": "Box", "sprite": {"image": "Box"}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Canvas canvas(c.w, c.h);
        draw(canvas);
        EXPECT_NEAR(assets.session().world().camera().pixelsPerUnit(), c.pixelsPerUnit, 0.01f);
        // The box is one world unit: 100 px of art at 100 px a unit.
        EXPECT_EQ(colourAt(canvas, 0, 0), kRed);
        // The box ends at 0.5. Samples at 0.45 and 0.56 stay clear of the edge even at 36.14 px a
        // unit, where 0.05 is about 1.8 px.
        EXPECT_EQ(colourAt(canvas, 0.45f, 0.45f), kRed);
        EXPECT_EQ(colourAt(canvas, -0.45f, -0.45f), kRed);
        EXPECT_EQ(colourAt(canvas, 0.56f, 0), kBackground);
        EXPECT_EQ(colourAt(canvas, 0, -0.56f), kBackground);
        EXPECT_EQ(colourAt(canvas, 8.8f, 4.95f), kBackground);  // the play area's corner
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.w - 1, c.h - 1}, std::pair{0, c.h / 2}, std::pair{c.w / 2, 0}})
            EXPECT_EQ(canvas.at(x, y), kBackground) << "at " << x << ", " << y;  // no bars
    }
}

TEST_F(Drawing, RotationAndNegativeScaleTurnAndMirrorTheSprite) {
    // Red on the left half, blue on the right.
    assets.sprite("Half", 200, 100, "#ff0000", R"(<rect x="100" width="100" height="100" fill="#0000ff"/>)");
    // The sprite is 2 units by 1, so a sample 0.7 from the centre hits it along its length and
    // misses it across. The last row fixes the order of scale and rotation: mirrored first, red is
    // on the right, and the quarter turn takes it up. Turning first would leave blue on top.
    struct Case {
        float rotation, scaleX, scaleY;
        std::uint32_t left, right, above, below;
    } cases[] = {
        {0, 1, 1, kRed, kBlue, kBackground, kBackground},
        {0, -1, 1, kBlue, kRed, kBackground, kBackground},
        {180, 1, 1, kBlue, kRed, kBackground, kBackground},
        {90, 1, 1, kBackground, kBackground, kBlue, kRed},  // counter-clockwise: the right half goes up
        {-90, 1, 1, kBackground, kBackground, kRed, kBlue},
        {0, 1, -1, kRed, kBlue, kBackground, kBackground},
        {90, -1, 1, kBackground, kBackground, kRed, kBlue},
    };
    open(R"({"name": "H", "sprite": {"image": "Half"}})");
    GameObject& half = assets.session().world().object("H");
    Canvas canvas(1275, 720);
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " scale " + std::to_string(c.scaleX) + ", " +
                     std::to_string(c.scaleY));
        // Both values are set outright for each case, so nothing carries over from the one before.
        half.setLocalEulerAngles({0, 0, c.rotation});
        half.setLocalScale({c.scaleX, c.scaleY, 1});
        draw(canvas);
        EXPECT_EQ(colourAt(canvas, -0.7f, 0), c.left);
        EXPECT_EQ(colourAt(canvas, 0.7f, 0), c.right);
        EXPECT_EQ(colourAt(canvas, 0, 0.7f), c.above);
        EXPECT_EQ(colourAt(canvas, 0, -0.7f), c.below);
    }
}

TEST_F(Drawing, DrawnSizeAndPivotPlaceTheRectangle) {
    assets.sprite("Box", 100, 100, "#ff0000");
    // With the pivot at the middle of the bottom edge, a 2 x 1 bar at (1, -2) covers x from 0 to 2
    // and y from -2 to -1. The samples lie 0.1 inside or outside those edges.
    open(R"({"name": "Bar", "position": [1, -2], "sprite": {"image": "Box", "size": [2, 1], "pivot": [0.5, 0]}})");
    Canvas canvas(1275, 720);
    draw(canvas);
    EXPECT_EQ(colourAt(canvas, 1.9f, -1.1f), kRed);  // grows up and out from its pivot
    EXPECT_EQ(colourAt(canvas, 0.1f, -1.9f), kRed);
    EXPECT_EQ(colourAt(canvas, 1, -2.1f), kBackground);
    EXPECT_EQ(colourAt(canvas, 1, -0.9f), kBackground);
    EXPECT_EQ(colourAt(canvas, 2.1f, -1.5f), kBackground);
}

TEST_F(Drawing, ColourTintsTheSpriteAndZeroAlphaHidesIt) {
    assets.sprite("White", 100, 100, "#ffffff");
    open(R"({"name": "A", "position": [-2, 0], "sprite": {"image": "White", "color": "#00ff00"}},
            {"name": "B", "position": [2, 0], "sprite": {"image": "White", "color": "#ffffff00"}},
            {"name": "C", "position": [0, 0], "sprite": {"image": "White", "color": [1, 0, 0, 0.5]}})");
    Canvas canvas(1275, 720);
    draw(canvas);
    EXPECT_EQ(colourAt(canvas, -2, 0), 0x00ff00u);
    EXPECT_EQ(colourAt(canvas, 2, 0), kBackground);
    // Red gives 255 * 0.5 = 128 and the navy behind gives 128 * 0.5 = 64 of blue; the tolerance of
    // 3 leaves room for rounding.
    const std::uint32_t half = colourAt(canvas, 0, 0);  // red over navy, half and half
    EXPECT_NEAR(red(half), 128, 3);
    EXPECT_NEAR(blue(half), 64, 3);
}

TEST_F(Drawing, ButtonsDimWhenClosedAndShrinkWhilePressed) {
    assets.sprite("White", 100, 100, "#ffffff");
    // The open button spans x from -4 to -2 and y from -1 to 1. Its label spans y from 0.9 to 1,
    // right up to the top edge, so it would still show at 0.99 if only the button itself shrank.
    open(R"({"name": "Open", "position": [-3, 0], "sprite": {"image": "White", "size": [2, 2]}, "button": {},
             "children": [{"name": "OpenLabel", "position": [0, 0.95], "sprite": {"image": "White", "size": [0.2, 0.1]}}]},
            {"name": "Closed", "position": [3, 0], "sprite": {"image": "White", "size": [2, 2]},
             "button": {"interactable": false}})");
    Canvas canvas(1275, 720);
    draw(canvas);
    EXPECT_EQ(colourAt(canvas, -3, 0), 0xffffffu);
    const std::uint32_t dim = colourAt(canvas, 3, 0);
    // The art is white, so a channel shows the dimming factor directly.
    EXPECT_NEAR(red(dim), 255 * kDimmed, 2);
    EXPECT_EQ(colourAt(canvas, -3.95f, 0), 0xffffffu);

    World& world = assets.session().world();
    // Input takes screen points, and the camera knows its screen size only from the draw above.
    const Vec3 at = world.camera().worldToScreen({-3, 0, 0});
    world.input().pointerDown({at.x, at.y});
    world.tick(1.0 / 60);
    // Without a real press the samples below would say nothing about the pressed look. They bound
    // the shrink: 0.95 from the centre is now bare, 0.85 is still covered.
    ASSERT_TRUE(world.object("Open").button().pressed);
    draw(canvas);
    EXPECT_EQ(colourAt(canvas, -3, 0), 0xffffffu);
    EXPECT_EQ(colourAt(canvas, -3.95f, 0), kBackground);  // pulled in towards its centre
    EXPECT_EQ(colourAt(canvas, -3, 0.99f), kBackground);  // and its children with it
    EXPECT_EQ(colourAt(canvas, -3, 0.85f), 0xffffffu);
}

// A scene file may not name a missing sprite, but the game may still ask for one.
TEST_F(Drawing, MissingSpriteShowsACheckerAndIsNamedOnce) {
    open(R"({"name": "Lost", "sprite": {"size": [2, 2]}}, {"name": "Lost2", "position": [4, 0], "sprite": {}})");
    // Two objects share one missing path and are drawn for three frames, six requests in all, yet
    // a single error line is expected.
    for (const char* name : {"Lost", "Lost2"}) assets.session().world().object(name).sprite().sprite.path = "Nowhere/lost";
    Canvas canvas(1275, 720);
    for (int i = 0; i < 3; ++i) draw(canvas);
    std::set<std::uint32_t> seen;
    // A checker has squares of another colour too, so a row of points is scanned instead of
    // trusting one to fall on magenta.
    for (float x = -0.9f; x <= 0.9f; x += 0.1f) seen.insert(colourAt(canvas, x, 0.3f));
    EXPECT_TRUE(seen.count(0xff00ffu)) << "no magenta checker";
    EXPECT_NE(colourAt(canvas, 4, 0), kBackground);
    // The messages of the session and of the renderer are joined, so a line counts whichever of
    // them wrote it.
    const std::string errors = assets.errors() + errorLines.str();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("Nowhere/lost"), std::string::npos) << errors;
}

// Nor may the game draw a sprite from outside its assets folder, whatever a link says.
TEST_F(Drawing, ASpriteLinkedFromOutsideTheAssetsShowsTheCheckerAndIsNamedOnce) {
    // The file sits beside the assets folder and its path begins with the folder's own path, so a
    // plain comparison of leading text would take it for one inside. It is a valid red picture, so
    // drawing it by mistake would show.
    const auto outside = assets.dir().string() + "-outside.svg";
    std::ofstream(outside) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                              R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
    std::filesystem::create_symlink(outside, assets.dir() / "sprites/Out.svg");
    open(R"({"name": "Out", "sprite": {"size": [2, 2]}})");
    assets.session().world().object("Out").sprite().sprite.path = "Out";
    Canvas canvas(1275, 720);
    for (int i = 0; i < 3; ++i) draw(canvas);
    // Removed only after the frames are drawn: a link to nothing would test a missing sprite
    // instead.
    std::filesystem::remove(outside);
    std::set<std::uint32_t> seen;
    for (float x = -0.9f; x <= 0.9f; x += 0.1f) seen.insert(colourAt(canvas, x, 0.3f));
    EXPECT_TRUE(seen.count(0xff00ffu)) << "no magenta checker";
    EXPECT_FALSE(seen.count(kRed)) << "the file outside was drawn";
    const std::string errors = assets.errors() + errorLines.str();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("sprite \"Out\" leads out of the assets folder"), std::string::npos) << errors;
}

TEST_F(Drawing, BrokenSpriteIsNamedOnceAndShowsTheChecker) {
    // The file exists, so the scene may name it; it is the content that fails, as the rect is
    // never closed.
    assets.write("sprites/Bad.svg", "<svg width=\"100\" height=\"100\"><rect</svg>");
    open(R"({"name": "Bad", "sprite": {"image": "Bad"}})");
    Canvas canvas(1275, 720);
    for (int i = 0; i < 3; ++i) draw(canvas);
    const std::string errors = assets.errors() + errorLines.str();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("Bad.svg"), std::string::npos) << errors;
    EXPECT_NE(colourAt(canvas, 0, 0), kBackground);
}

TEST_F(Drawing, RastersAreCachedAndRemadeForANewWindowSize) {
    assets.sprite("Box", 100, 100, "#ff0000");
    open(R"({"name": "Box", "sprite": {"image": "Box"}})");
    // The canvas has the larger size from the start and only the view changes. A second canvas
    // would bring a new renderer with an empty cache and a count starting again from zero.
    Canvas canvas(2550, 1440);
    for (int i = 0; i < 5; ++i) draw(canvas, ViewRect{0, 0, 1275, 720});
    EXPECT_EQ(renderer->sprites().rasterisations(), 1);
    // The window doubles: the sprite is rasterised again at the new size (a sudden
    // change counts as movement for a frame), then stays cached.
    for (int i = 0; i < 5; ++i) draw(canvas, ViewRect{0, 0, 2550, 1440});
    EXPECT_GT(renderer->sprites().rasterisations(), 1);
    // At most three: the first size, one for the frame that counts as movement, and the exact new
    // one.
    EXPECT_LE(renderer->sprites().rasterisations(), 3);
    EXPECT_EQ(colourAt(canvas, 0.495f, 0), kRed);
    EXPECT_EQ(colourAt(canvas, 0.505f, 0), kBackground);
}

TEST_F(Drawing, AnAnimatedSizeReusesAFewRasters) {
    assets.sprite("Box", 100, 100, "#ff0000");
    open(R"({"name": "Box", "sprite": {"image": "Box"}})");
    Canvas canvas(1275, 720);
    GameObject& box = assets.session().world().object("Box");
    // The box grows from 72 to 108 px over 121 frames. A raster for each whole pixel size would
    // come to 37, so a limit of 10 holds only if nearby sizes share one.
    for (int i = 0; i <= 120; ++i) {
        const float s = 1 + 0.5f * i / 120;  // a two-second grow
        box.setLocalScale({s, s, 1});
        draw(canvas);
    }
    draw(canvas);  // at rest: one more, exact
    EXPECT_LE(renderer->sprites().rasterisations(), 10);
    // At scale 1.5 the edge is at 0.75, and both samples lie about one pixel from it, so the
    // resting frame has to be exact.
    EXPECT_EQ(colourAt(canvas, 0.735f, 0), kRed);
    EXPECT_EQ(colourAt(canvas, 0.765f, 0), kBackground);
}

TEST_F(Drawing, TextIsDrawnAtItsAnchorAndAlignment) {
    open(R"({"name": "Centre", "position": [0, 2], "text": {"value": "Sip", "size": 1, "color": "#ffffff"}},
            {"name": "Right", "position": [0, -2], "text": {"value": "Shop", "size": 1, "color": "#ffffff", "align": "right"}})");
    Canvas canvas(1275, 720);
    draw(canvas);
    // Counts sample points that differ from the background in a band 0.8 high around y. Glyph
    // shapes depend on the font, so the checks ask for some ink or none, not for exact pixels.
    const auto inked = [&](float x0, float x1, float y) {
        int n = 0;
        for (float x = x0; x <= x1; x += 0.02f)
            for (float dy = -0.4f; dy <= 0.4f; dy += 0.02f)
                if (colourAt(canvas, x, y + dy) != kBackground) ++n;
        return n;
    };
    EXPECT_GT(inked(-0.8f, 0, 2), 20);
    EXPECT_GT(inked(0, 0.8f, 2), 20);
    EXPECT_GT(inked(-2, 0, -2), 20);
    EXPECT_EQ(inked(0.05f, 2, -2), 0);  // right-aligned text ends at its anchor
    EXPECT_EQ(inked(3, 5, 2), 0);
    EXPECT_EQ(errorLines.str(), "");
}

TEST_F(Drawing, ParticlesAndPlainRawImagesAreDrawn) {
    // With no speed or gravity the thirty particles stay on the emitter, where the sample is
    // taken, and a lifetime of 5 seconds far outlasts the single tick. The panel names no image
    // and is a plain rectangle from x 2 to 4 and y -0.5 to 0.5.
    open(R"({"name": "Burst", "position": [-3, 0],
             "particles": {"color": "#ff0000", "burst": 30, "speed": 0, "gravity": 0, "size": 0.6, "lifetime": 5,
                           "playOnStart": true}},
            {"name": "Panel", "position": [3, 0], "rawImage": {"size": [2, 1], "color": "#00ff00"}})");
    World& world = assets.session().world();
    world.tick(1.0 / 60);
    ASSERT_FALSE(world.object("Burst").particles().particles().empty());
    Canvas canvas(1275, 720);
    draw(canvas);
    const std::uint32_t burst = colourAt(canvas, -3, 0);
    EXPECT_GT(red(burst), 200);
    EXPECT_LT(green(burst), 30);
    EXPECT_EQ(colourAt(canvas, 3.9f, 0.4f), 0x00ff00u);
    EXPECT_EQ(colourAt(canvas, 3, 0.6f), kBackground);
}

}  // namespace
}  // namespace sip::test
