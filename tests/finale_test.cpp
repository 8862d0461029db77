// The finale: the first time the last level is completed, leaving its popup shows every
// level served and the stars earned before going on where the player chose; once only.

#include "game/menus/loading_scene.h"
#include "game/menus/selection_scene.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

class FinaleTest : public GameplayTest {
protected:
    // Completes `level` by its coin target with most of the clock left.
    void complete(int level, std::vector<std::pair<std::string, int>> stored = {}) {
        stored.emplace_back("rate", 1);  // no rate popup over the level-complete popup
        open({.level = 20, .activeLevel = level, .more = std::move(stored)});
        SelectionScene::MyBtnNumber = level;
        run(2.55);
        GamePlay::CollectedCoinsCount = BtnLevel::TotalCoins - GamePlay::PerOrderCoins;
        play().AllResetScene();
        ASSERT_TRUE(active("LevelPopup"));
        run(1.5);
    }
    bool leftFor(const char* scene) { return world().sceneName() == "LoadingScene" && LoadingScene::SceneName == scene; }
};

TEST_F(FinaleTest, TheFirstCompletionOfTheLastLevelShowsTheFinaleBeforeTheSelection) {
    complete(20, {{"Stars1", 3}, {"Stars2", 2}, {"Stars7", 1}});
    EXPECT_FALSE(active("FinalePopup"));
    tapAt("LevelPopupNextBtn");
    ASSERT_TRUE(active("FinalePopup"));
    EXPECT_FALSE(active("LevelPopup")) << "one popup at a time";
    EXPECT_EQ(world().sceneName(), "DemoScene");
    EXPECT_EQ(textOf("FinaleStars"), "9 / 60") << "these three and the last level's three";
    EXPECT_EQ(textOf("FinaleLine2"), "Replay any level to earn more stars.");
    EXPECT_EQ(storedInt("Finale"), 1);
    EXPECT_FALSE(obj("FinaleConfetti").particles().particles().empty()) << "confetti";
    EXPECT_EQ(textOf("FinaleGoOnBtnLabel"), "Levels");
    run(1);
    tapAt("FinaleGoOnBtn");
    run(0.05);
    EXPECT_TRUE(leftFor("Selection"));
}

TEST_F(FinaleTest, HomeAndReplayGoByWayOfTheFinaleToo) {
    struct Case {
        const char* button;
        const char* label;
        const char* scene;
    };
    for (const Case c : {Case{"LevelPopupHomeBtn", "Home", "MainMenu"}, Case{"LevelPopupReplayBtn", "Replay", "DemoScene"}}) {
        SCOPED_TRACE(c.button);
        complete(20);
        tapAt(c.button);
        ASSERT_TRUE(active("FinalePopup"));
        EXPECT_EQ(world().sceneName(), "DemoScene") << "not left yet";
        EXPECT_EQ(textOf("FinaleGoOnBtnLabel"), c.label);
        run(1);
        tapAt("FinaleGoOnBtn");
        run(0.05);
        EXPECT_TRUE(leftFor(c.scene));
    }
}

TEST_F(FinaleTest, ItIsShownOnceAndOnlyForTheLastLevel) {
    struct Case {
        const char* what;
        int level;
        int finaleStored;
    };
    for (const Case c : {Case{"the last level again", 20, 1}, Case{"another level", 19, 0}}) {
        SCOPED_TRACE(c.what);
        complete(c.level, {{"Finale", c.finaleStored}});
        tapAt("LevelPopupNextBtn");  // straight on: the scene is left in the tap's frame
        EXPECT_TRUE(leftFor("Selection"));
        EXPECT_EQ(storedInt("Finale"), c.finaleStored);
    }
}

TEST_F(FinaleTest, EveryStarEarnedIsSaidSo) {
    std::vector<std::pair<std::string, int>> all;
    for (int level = 1; level <= 19; ++level) all.emplace_back("Stars" + std::to_string(level), 3);
    complete(20, all);
    tapAt("LevelPopupNextBtn");
    EXPECT_EQ(textOf("FinaleStars"), "60 / 60");
    EXPECT_EQ(textOf("FinaleLine2"), "Every star earned. You are a star!");
}

}  // namespace
}  // namespace sip::testing
