// The stars as the window draws them: on the level-complete popup the stars earned are
// yellow and the others their empty places, and on each open level tile of the
// selection the best stars earned are yellow and the rest dark.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/menus/selection_scene.h"
#include "game/play/game_play.h"
#include "scratch_assets.h"

namespace sip::test {
namespace {

// The yellow of a star, not the beige of its empty place nor the dark of a tile's.
bool yellow(std::uint32_t c) { return red(c) > 220 && green(c) > 170 && blue(c) < 110; }

TEST(StarsLook, ThePopupShowsTheStarsEarnedFilledAndTheRestEmpty) {
    struct Case {
        float secondsLeft;  // of level 3's 230
        int stars;
    };
    for (const Case c : {Case{200, 3}, Case{100, 2}, Case{20, 1}}) {
        SCOPED_TRACE(c.stars);
        GameOnCanvas game;
        game.store().setInt("level", 20);
        game.store().setInt("ActiveLevel", 3);
        World& w = game.world();
        w.openSceneNow("DemoScene");
        for (int i = 0; i < 160; ++i) w.tick(1.0 / 60);
        GamePlay::CollectedCoinsCount = 250;
        SelectionScene::TimeNumber = c.secondsLeft;
        w.object("DemoScene").require<GamePlay>().AllResetScene();
        for (int i = 0; i < 150; ++i) w.tick(1.0 / 60);  // every star has filled and settled
        game.draw();
        for (int star = 1; star <= 3; ++star) {
            const GameObject& o = w.object("LevelPopupStar" + std::to_string(star));
            const Vec2 middle = o.worldMatrix().apply({0, -0.05f});
            EXPECT_EQ(yellow(game.at(middle)), star <= c.stars) << "star " << star << " drawn 0x" << std::hex << game.at(middle);
        }
    }
}

TEST(StarsLook, EachLevelTileShowsItsBestStars) {
    GameOnCanvas game;
    game.store().setInt("level", 4);
    const std::array<int, 4> best = {3, 1, 2, 0};
    for (int level = 1; level <= 4; ++level) game.store().setInt("Stars" + std::to_string(level), best[level - 1]);
    World& w = game.world();
    w.openSceneNow("Selection");
    for (int i = 0; i < 30; ++i) w.tick(1.0 / 60);
    game.draw();
    // The three stars' middles on a badge, in its own space.
    const std::array<Vec2, 3> places = {Vec2{-0.268f, 0.005f}, Vec2{0, 0.005f}, Vec2{0.268f, 0.005f}};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const GameObject& badge = w.object("Level" + std::to_string(level) + "Stars");
        for (int star = 0; star < 3; ++star) {
            const std::uint32_t c = game.at(badge.worldMatrix().apply(places[static_cast<std::size_t>(star)]));
            EXPECT_EQ(yellow(c), star < best[static_cast<std::size_t>(level - 1)]) << "star " << star + 1 << " drawn 0x" << std::hex << c;
        }
    }
}

}  // namespace
}  // namespace sip::test
