// Rasters kept in the cache folder between runs: a second renderer draws the same
// picture without drawing any SVG; a damaged or foreign entry is never shown but made
// again; the folder keeps to its budget. And what is learnt of a raster to draw it
// cheaply, with the covered core of a sprite copied and only its frame blended.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "run_game.h"
#include "scratch_assets.h"
#include "sdl/raster_files.h"
#include "sdl/svg_document.h"

namespace sip::test {
namespace {

namespace fs = std::filesystem;

Pixels filled(int w, int h, std::uint32_t argb) {
    Pixels p(w, h);
    std::fill(p.argb.begin(), p.argb.end(), argb);
    return p;
}

TEST(PixelFacts, OpaqueUniformAndTheCoveredCore) {
    Pixels panel = filled(40, 30, 0xff336699);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 3 || x >= 37 || y < 2 || y >= 28) panel.argb[y * 40 + x] = (x + y) % 2 ? 0x80000000 : 0;
    Pixels holed = filled(40, 30, 0xff336699);
    holed.argb[15 * 40 + 15] = 0x7f336699;  // the middle row's longest covered run is its right part
    holed.argb[5 * 40 + 30] = 0;            // and rows hold above it only up to here
    struct Case {
        const char* name;
        Pixels pixels;
        bool opaque;
        std::optional<std::uint32_t> uniform;
        int x, y, w, h;
    };
    const Case cases[] = {
        {"opaque and of one colour", filled(8, 4, 0xff102030), true, 0xff102030u, 0, 0, 8, 4},
        {"a half-clear backdrop", filled(8, 4, 0x99102030), false, 0x99102030u, 0, 0, 0, 0},
        {"nothing covered", filled(8, 4, 0), false, 0u, 0, 0, 0, 0},
        {"a panel inside its rim", panel, false, std::nullopt, 3, 2, 34, 26},
        {"a hole in the middle row", holed, false, std::nullopt, 16, 6, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelFacts f = factsOf(c.pixels.argb.data(), c.pixels.width, c.pixels.height);
        EXPECT_EQ(f.opaque, c.opaque);
        EXPECT_EQ(f.uniform, c.uniform);
        EXPECT_EQ(f.coreX, c.x);
        EXPECT_EQ(f.coreY, c.y);
        EXPECT_EQ(f.coreW, c.w);
        EXPECT_EQ(f.coreH, c.h);
        for (int y = f.coreY; y < f.coreY + f.coreH; ++y)
            for (int x = f.coreX; x < f.coreX + f.coreW; ++x) ASSERT_EQ(c.pixels.at(x, y) >> 24, 0xffu);
    }
}

class RasterFilesTest : public ::testing::Test {
protected:
    RasterFilesTest() : dir(assets.dir() / "cache") {}
    // Entries 1 to `count` of `p`, stored by a run before, each used an hour after the last.
    void storeEarlier(std::uint64_t count, const Pixels& p) {
        RasterFiles files(dir, 1u << 30);
        for (std::uint64_t k = 1; k <= count; ++k) {
            files.store(k, p, {});
            fs::last_write_time(files.fileOf(k), fs::file_time_type::clock::now() - std::chrono::hours(10 - k));
        }
    }
    ScratchAssets assets;  // for its scratch folder
    fs::path dir;
};

TEST_F(RasterFilesTest, AnEntryComesBackAsItWasStored) {
    RasterFiles files(dir);
    Pixels p(3, 2);
    p.argb = {0xff000001, 0x80000002, 0, 0xff0000ff, 0xffffffff, 0x01020304};
    const PixelFacts facts = factsOf(p.argb.data(), 3, 2);
    files.store(42, p, facts);
    const auto back = files.load(42);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_TRUE(std::equal(p.argb.begin(), p.argb.end(), back->argb()));
    EXPECT_EQ(back->facts().coreW, facts.coreW);
    EXPECT_FALSE(files.load(43));
    EXPECT_FALSE(RasterFiles().load(42)) << "no folder keeps nothing";
}

TEST_F(RasterFilesTest, ADamagedOrForeignEntryReadsAsMissingAndGoes) {
    Pixels p = filled(16, 16, 0xff204060);
    p.argb[200] = 0x80ffffff;
    const auto damage = [&](const char* name, const std::function<void(std::string&)>& change) {
        SCOPED_TRACE(name);
        RasterFiles files(dir);
        files.store(7, p, factsOf(p.argb.data(), 16, 16));
        const fs::path file = files.fileOf(7);
        std::string bytes = slurp(file);
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(files.load(7));
        EXPECT_FALSE(fs::exists(file));
    };
    damage("cut short", [](std::string& b) { b.resize(b.size() - 5); });
    damage("a pixel changed", [](std::string& b) { b[b.size() - 100] ^= 0x10; });
    damage("one byte more", [](std::string& b) { b += 'x'; });
    damage("another key's entry", [](std::string& b) { b[8] ^= 1; });
    damage("not an entry at all", [](std::string& b) { b = "hello"; });
    damage("a size that does not fit", [](std::string& b) { b[16] = 0x7f; });
    p = filled(16, 16, 0x99204060);  // one colour: no pixels kept, the header says it all
    damage("another colour", [](std::string& b) { b[28] ^= 1; });
    damage("another size", [](std::string& b) { b[16] = 8; });
}

TEST_F(RasterFilesTest, TheFolderKeepsToItsBudgetDroppingTheLeastRecentlyUsed) {
    const Pixels p = filled(64, 64, 0xff000000);  // 16 KB an entry
    storeEarlier(8, p);
    ASSERT_TRUE(RasterFiles(dir).load(1));  // used again by a run now: the last to go
    RasterFiles files(dir, 5 * 16 * 1024);  // trims once, before its first write
    files.store(9, p, {});
    EXPECT_TRUE(files.load(1));
    EXPECT_TRUE(files.load(9));
    EXPECT_FALSE(files.load(2));
    EXPECT_FALSE(files.load(3));
    EXPECT_TRUE(files.load(8));
}

// What this run has drawn stays, even when it alone is over the budget (a backdrop on a
// 4K screen is 60 MB): else every start on that screen would find its rasters gone.
TEST_F(RasterFilesTest, WhatThisRunHasUsedStaysWhenItAloneIsOverTheBudget) {
    const Pixels p = filled(64, 64, 0xff000000);  // 16 KB an entry
    storeEarlier(3, p);
    RasterFiles files(dir, 8 * 1024);  // less than one entry
    ASSERT_TRUE(files.load(1));  // this run's first screen
    files.store(4, p, {});       // trims once, before its first write
    EXPECT_TRUE(files.load(1));
    EXPECT_TRUE(files.load(4));
    EXPECT_FALSE(files.load(2));
    EXPECT_FALSE(files.load(3));
}

// A renderer keeping its rasters in a folder, as the window does.
class CachedDrawing : public RasterFilesTest {
protected:
    std::vector<std::uint32_t> frame(int* rasterisations = nullptr) {
        Canvas canvas(640, 360);
        std::ostringstream errors;
        WorldRenderer renderer(canvas.target(), assets.dir() / "sprites", errors, RasterFiles(dir));
        World& world = assets.session().world();
        const ViewRect view = wholeOutput(640, 360);
        world.camera().setScreenSize({static_cast<float>(view.w), static_cast<float>(view.h)});
        renderer.draw(world, view);
        if (rasterisations) *rasterisations = renderer.sprites().rasterisations();
        EXPECT_EQ(errors.str(), "");
        return canvas.picture().argb;
    }
};

TEST_F(CachedDrawing, ASecondStartDrawsTheSamePictureWithoutDrawingSvg) {
    assets.sprite("Box", 100, 100, "#ff0000", R"(<circle cx="50" cy="50" r="30" fill="#00ff00" fill-opacity="0.5"/>)");
    assets.sprite("Bar", 300, 40, "#0000ff");
    assets.scene("S", R"({"name": "Box", "sprite": {"image": "Box"}},
                         {"name": "Bar", "position": [0, -2], "sprite": {"image": "Bar"}},
                         {"name": "Label", "position": [0, 2], "text": {"value": "Sip", "size": 0.6}})");
    assets.session().world().openSceneNow("S");
    int first = 0, second = 0;
    const auto fresh = frame(&first);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(frame(&second), fresh);
    EXPECT_EQ(second, 0);

    // Damage every entry: the picture is still right, drawn afresh.
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string bytes = slurp(e.path());
        bytes[bytes.size() / 2] ^= 0x55;
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    int third = 0;
    EXPECT_EQ(frame(&third), fresh);
    EXPECT_EQ(third, 2);

    // Changed art is a new entry, never the old picture.
    assets.sprite("Box", 100, 100, "#ffff00");
    const auto changed = frame();
    EXPECT_NE(changed, fresh);
    fs::remove_all(dir);
    EXPECT_EQ(frame(), changed);
}

// While SDL starts on another thread, the window's first frame is written down on a
// thread that may not call SDL yet: a label from the cache folder needs none, and a
// missing one asks first (once) whether SDL_ttf may start.
TEST_F(RasterFilesTest, ALabelAsksBeforeSdlIsCalledUnlessItIsInTheCache) {
    const auto label = [&](bool mayCallSdl, int& asked) {
        std::ostringstream errors;
        TextTextures texts(errors, RasterFiles(dir));
        texts.beforeSdl([&] {
            ++asked;
            return mayCallSdl;
        });
        const bool drawn = texts.get("Sip", 20, false, TextAlign::Center, {255, 255, 255, 255}).texture != nullptr;
        texts.get("Shop", 20, false, TextAlign::Center, {255, 255, 255, 255});
        EXPECT_EQ(errors.str(), "");
        return drawn;
    };
    int asked = 0;
    EXPECT_FALSE(label(false, asked)) << "not drawn without SDL";
    EXPECT_EQ(asked, 1);
    asked = 0;
    EXPECT_TRUE(label(true, asked));
    EXPECT_EQ(asked, 1);
    asked = 0;
    EXPECT_TRUE(label(false, asked)) << "from the cache folder";
    EXPECT_EQ(asked, 0);
}

// The covered core of a sprite drawn at its own size is copied and only the rest
// blended; the picture is what blending the whole raster gives.
TEST(CoveredCore, IsDrawnAsTheWholeRasterBlended) {
    ScratchAssets assets;
    // A panel: rounded corners, a soft rim, a half-clear stripe through its middle row.
    assets.write("sprites/Panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120">
        <rect x="4" y="4" width="192" height="112" rx="18" fill="#f0c040" stroke="#804020" stroke-opacity="0.5" stroke-width="6"/>
        <rect x="150" y="40" width="10" height="40" fill="#ffffff" fill-opacity="0.4"/></svg>)");
    assets.sprite("Back", 100, 100, "#208040");
    // At 72 px a unit, x = 0.5/72 puts the panel's centre on a whole pixel (638, 360).
    SceneOnCanvas scene(assets, R"({"name": "Back", "sprite": {"image": "Back", "size": [17.7, 10]}},
        {"name": "Panel", "position": [0.0069444444, 0], "sprite": {"image": "Panel", "order": 1, "size": [2.7777778, 1.6666667]}})");
    scene.draw();
    const Canvas& canvas = scene.canvas;

    std::string error;
    const auto svg = SvgDocument::open(assets.dir() / "sprites/Panel.svg", error);
    ASSERT_TRUE(svg) << error;
    Pixels raster = svg->rasterise(200, 120);
    const PixelFacts facts = factsOf(raster.argb.data(), 200, 120);
    ASSERT_GT(facts.coreW * facts.coreH * 4, 200 * 120) << "the panel should have a large covered core";
    ASSERT_FALSE(facts.opaque);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(expected, nullptr, SDL_MapRGBA(expected->format, 0x20, 0x80, 0x40, 0xff));
    SDL_Surface* panel = SDL_CreateRGBSurfaceWithFormatFrom(raster.argb.data(), 200, 120, 32, 800, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(panel, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(panel, nullptr, expected, nullptr);
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const auto want = static_cast<const std::uint32_t*>(expected->pixels)[y * 200 + x] & 0xffffffu;
            if (canvas.at(538 + x, 300 + y) != want && ++wrong < 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << canvas.at(538 + x, 300 + y) << " not " << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(canvas.at(537, 360), 0x208040u) << "the panel starts where it should";
    SDL_FreeSurface(panel);
    SDL_FreeSurface(expected);
}

}  // namespace
}  // namespace sip::test
