// How the station's buttons read, drawn as the window draws them: an open button looks
// brighter than the same button closed, and a padlocked button never looks brighter
// than a closed one, whether or not the station has opened what lies under the lock.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scratch_assets.h"

namespace sip::test {
namespace {

const char* const kStationButtons[] = {
    "Glass1Btn",       "Glass2Btn",        "Glass3Btn",        "MangoJuiceBtn",        "CarrotJuiceBtn",
    "OrangeJuiceBtn",  "StrawberryJuiceBtn", "CoffeeBtn",      "MilkBtn",              "OrangeToppingBtn",
    "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn",    "IceBtn",
    "FlavouredIceBtn", "CreamBtn",         "CandyToppingBtn",  "StrawBtn",             "SprialStrawBtn",
    "BaskitBtn"};

struct Station {
    std::map<std::string, float> brightness;  // mean, 0 to 255, over what each button draws
    std::map<std::string, bool> padlocked;    // a cover takes the taps meant for it
};

// The station drawn at a stored level (lower levels keep more padlocks) once the first
// customer is in, its buttons all open or all closed.
Station drawStation(int level, bool open) {
    GameOnCanvas game;
    game.store().setInt("level", level);
    game.store().setInt("ActiveLevel", level);
    World& w = game.world();
    w.openSceneNow("DemoScene");
    for (int i = 0; i < 160; ++i) w.tick(1.0 / 60);
    for (const char* name : kStationButtons) w.object(name).button().interactable = open;
    game.draw();

    Station station;
    for (const char* name : kStationButtons) {
        GameObject& b = w.object(name);
        const Rect hit = *w.localHitArea(b);
        const Vec2 middle = b.worldMatrix().apply({(hit.min.x + hit.max.x) / 2, (hit.min.y + hit.max.y) / 2});
        station.padlocked[name] = w.hitTest(middle) != &b;
        // What the button draws (a juice button's hit area takes in its jar too).
        const Rect area = b.hasSprite() ? spriteArea(w, b) : hit;
        double sum = 0;
        int n = 0;
        for (float u = 0.15f; u < 0.86f; u += 0.05f)
            for (float v = 0.15f; v < 0.86f; v += 0.05f) {
                const std::uint32_t c = game.at(b.worldMatrix().apply(
                    {area.min.x + u * (area.max.x - area.min.x), area.min.y + v * (area.max.y - area.min.y)}));
                sum += grey(c);
                ++n;
            }
        station.brightness[name] = static_cast<float>(sum / n);
    }
    return station;
}

TEST(ButtonLooks, OpenReadsAvailableClosedAndPadlockedReadUnavailable) {
    constexpr int kLocked = 2;  // a level that keeps most of the station padlocked
    const Station open = drawStation(20, true), closed = drawStation(20, false);
    const Station lockedOpen = drawStation(kLocked, true), lockedClosed = drawStation(kLocked, false);
    int padlocked = 0;
    for (const char* name : kStationButtons) {
        SCOPED_TRACE(name);
        const float bright = open.brightness.at(name), dim = closed.brightness.at(name);
        EXPECT_GT(bright, dim * 1.2f) << "an open button reads brighter than when closed";
        if (!lockedOpen.padlocked.at(name)) continue;
        ++padlocked;
        EXPECT_LE(lockedOpen.brightness.at(name), dim + 2) << "a padlock over an open button reads available";
        EXPECT_LE(lockedClosed.brightness.at(name), dim + 2);
        EXPECT_NEAR(lockedOpen.brightness.at(name), lockedClosed.brightness.at(name), 2)
            << "what the lock covers shows through";
    }
    EXPECT_GT(padlocked, 5);
}

}  // namespace
}  // namespace sip::test
