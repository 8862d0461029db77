// No bars at any shape of screen from 4:3 to 21:9: every scene (the gameplay scene with
// each of its four backdrops) is drawn to the screen's edges, so nothing of the camera's
// plain background shows anywhere, as the window and the screenshots draw it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../scene_boxes.h"
#include "scratch_assets.h"
#include "sdl/screenshot.h"

namespace sip::test {
namespace {

constexpr std::uint32_t kMagenta = 0xff00ff;

// Smaller pictures of the same shapes, for speed.
struct Shape {
    const char* name;
    int w, h;
} kShapes[] = {{"4:3", 640, 480}, {"16:9", 640, 360}, {"19.5:9", 844, 390}, {"20:9", 800, 360}, {"21:9", 840, 360}};

TEST(ScreenShapes, EverySceneIsDrawnToTheScreensEdges) {
    struct Case {
        const char* scene;
        int level;  // the gameplay scene's backdrop comes with the level
    } cases[] = {{"MainMenu", 0},  {"Selection", 0},  {"LoadingScene", 0}, {"ShopScene", 0},
                 {"DemoScene", 1}, {"DemoScene", 6}, {"DemoScene", 11},   {"DemoScene", 16}};
    for (const Case& c : cases)
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level) + " at " + shape.name);
            std::ostringstream quiet;
            QuietLog log;
            SessionSettings settings = realGameSettings(quiet);
            settings.log = &log;
            Session session(settings);
            if (c.level) session.store().setInt("ActiveLevel", c.level);
            World& w = session.world();
            w.camera().setScreenSize({static_cast<float>(shape.w), static_cast<float>(shape.h)});
            w.openSceneNow(c.scene);
            w.tick(1.0 / 60);
            w.camera().background = {1, 0, 1, 1};  // shows wherever the scene draws nothing
            const Pixels p = renderWorld(session, shape.w, shape.h);
            int bare = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    if ((p.argb[static_cast<std::size_t>(y) * p.width + x] & 0xffffffu) == kMagenta && bare++ == 0)
                        firstX = x, firstY = y;
            EXPECT_EQ(bare, 0) << "the background shows, first at " << firstX << ", " << firstY;
        }
}

}  // namespace
}  // namespace sip::test
