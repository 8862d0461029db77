// How the station's buttons read, drawn as the window draws them: an open button looks
// brighter than the same button closed, and a padlocked button never looks brighter
// than a closed one, whether or not the station has opened what lies under the lock.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>

#include "scratch_assets.h"
#include "sdl/letterbox.h"
#include "sdl/world_renderer.h"

namespace sip::test {
namespace {

class QuietLog final : public Log {
public:
    void info(std::string_view) override {}
    void error(std::string_view) override {}
};

const char* const kStationButtons[] = {
    "Glass1Btn",       "Glass2Btn",        "Glass3Btn",        "MangoJuiceBtn",        "CarrotJuiceBtn",
    "OrangeJuiceBtn",  "StrawberryJuiceBtn", "CoffeeBtn",      "MilkBtn",              "OrangeToppingBtn",
    "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn",    "IceBtn",
    "FlavouredIceBtn", "CreamBtn",         "CandyToppingBtn",  "StrawBtn",             "SprialStrawBtn",
    "BaskitBtn"};

// The mean brightness (0 to 255) of each station button's area, the station's buttons
// all open or all closed, at a stored level (lower levels keep more padlocks).
std::map<std::string, float> brightness(int level, bool open) {
    QuietLog log;
    std::ostringstream errors;
    SessionSettings s;
    s.assets = SIPSHOP_SOURCE_ASSETS;
    s.memoryStore = true;
    s.log = &log;
    s.errors = &errors;
    Session session(s);
    session.store().setInt("level", level);
    session.store().setInt("ActiveLevel", level);
    World& w = session.world();
    w.openSceneNow("DemoScene");
    for (int i = 0; i < 160; ++i) w.tick(1.0 / 60);  // the first customer is in, the locks are set
    for (const char* name : kStationButtons) w.object(name).button().interactable = open;

    Canvas canvas(1275, 720);
    WorldRenderer renderer(canvas.renderer(), std::filesystem::path(SIPSHOP_SOURCE_ASSETS) / "sprites", errors);
    const ViewRect view = letterbox(canvas.width(), canvas.height(), w.camera().aspect);
    w.camera().setScreenSize({static_cast<float>(view.w), static_cast<float>(view.h)});
    renderer.draw(w, view);
    SDL_RenderPresent(canvas.renderer());

    std::map<std::string, float> result;
    for (const char* name : kStationButtons) {
        GameObject& b = w.object(name);
        // What the button draws (a juice button's hit area takes in its jar too).
        std::optional<Rect> area = w.localHitArea(b);
        if (b.hasSprite()) {
            const SpriteRenderer& s = b.sprite();
            const Vec2 size = s.size ? *s.size : w.naturalSize(s.sprite);
            area = Rect{{-s.pivot.x * size.x, -s.pivot.y * size.y}, {(1 - s.pivot.x) * size.x, (1 - s.pivot.y) * size.y}};
        }
        double sum = 0;
        int n = 0;
        for (float u = 0.15f; u < 0.86f; u += 0.05f)
            for (float v = 0.15f; v < 0.86f; v += 0.05f) {
                const Vec2 p = b.worldMatrix().apply({area->min.x + u * (area->max.x - area->min.x),
                                                      area->min.y + v * (area->max.y - area->min.y)});
                const Vec3 screen = w.camera().worldToScreen({p.x, p.y, 0});
                const Vec2 px = viewToWindow(view, {screen.x, screen.y});
                const std::uint32_t c = canvas.at(static_cast<int>(px.x), static_cast<int>(px.y));
                sum += 0.2126 * red(c) + 0.7152 * green(c) + 0.0722 * blue(c);
                ++n;
            }
        result[name] = static_cast<float>(sum / n);
    }
    return result;
}

bool lockedAt(int level, const std::string& button) {
    QuietLog log;
    SessionSettings s;
    s.assets = SIPSHOP_SOURCE_ASSETS;
    s.memoryStore = true;
    s.log = &log;
    Session session(s);
    session.store().setInt("level", level);
    session.store().setInt("ActiveLevel", level);
    World& w = session.world();
    w.openSceneNow("DemoScene");
    for (int i = 0; i < 160; ++i) w.tick(1.0 / 60);
    GameObject& b = w.object(button);
    const auto area = w.localHitArea(b);
    const Vec2 middle = b.worldMatrix().apply({(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2});
    return w.hitTest(middle) != &b;  // a cover takes the tap
}

TEST(ButtonLooks, OpenReadsAvailableClosedAndPadlockedReadUnavailable) {
    constexpr int kLocked = 2;  // a level that keeps most of the station padlocked
    const auto open = brightness(20, true), closed = brightness(20, false);
    const auto lockedOpen = brightness(kLocked, true), lockedClosed = brightness(kLocked, false);
    int padlocked = 0;
    for (const char* name : kStationButtons) {
        SCOPED_TRACE(name);
        EXPECT_GT(open.at(name), closed.at(name) * 1.2f) << "an open button reads brighter than when closed";
        if (!lockedAt(kLocked, name)) continue;
        ++padlocked;
        EXPECT_LE(lockedOpen.at(name), closed.at(name) + 2) << "a padlock over an open button reads available";
        EXPECT_LE(lockedClosed.at(name), closed.at(name) + 2);
        EXPECT_NEAR(lockedOpen.at(name), lockedClosed.at(name), 2) << "what the lock covers shows through";
    }
    EXPECT_GT(padlocked, 5);
}

}  // namespace
}  // namespace sip::test
