// Stars: a completed level earns 1 to 3 by the share of its clock left, the popup fills
// them in one by one, the best of each level is kept, and the level selection shows the
// best of each open level and the total.

#include "game/menus/selection_scene.h"
#include "game/play/stars_earned.h"
#include "gameplay_fixture.h"
#include "support.h"

namespace sip::testing {
namespace {

class Stars : public GameplayTest {
protected:
    // Plays `level` up to its first customer, then ends it by target with `secondsLeft`
    // on the clock, as the served drink's payment does. Answers the stars it earned.
    int completeWith(int level, float secondsLeft, int stored = 20) {
        open({.level = stored, .activeLevel = level});
        SelectionScene::MyBtnNumber = level;
        run(2.55);
        EXPECT_TRUE(play().timerS);
        GamePlay::CollectedCoinsCount = BtnLevel::TotalCoins - GamePlay::PerOrderCoins;
        SelectionScene::TimeNumber = secondsLeft;
        play().AllResetScene();
        EXPECT_TRUE(active("LevelPopup"));
        return obj("LevelPopup").require<StarsEarned>().earned;
    }

    int filledOnPopup() {
        int filled = 0;
        for (const char* star : {"LevelPopupStar1", "LevelPopupStar2", "LevelPopupStar3"})
            filled += obj(star).sprite().sprite == Sprite{"GamePlay/ui/star"};
        return filled;
    }

    void openSelection(const std::vector<std::pair<std::string, int>>& stored) {
        open({.more = stored});
        world().openSceneNow("Selection");
        frame();
    }
    const Sprite& badge(int level) { return obj("Level" + std::to_string(level) + "Stars").sprite().sprite; }
    static Sprite starsLook(int n) { return Sprite{"Selection/stars" + std::to_string(n)}; }
};

TEST_F(Stars, TheShareOfTheClockLeftGivesOneToThreeStars) {
    struct Case {
        int level;
        float secondsLeft;
        int stars;
    };
    // Level 1 runs 180 s and level 20 400 s: half the clock or more left gives three
    // stars, a quarter or more two, less one.
    for (const Case c : {Case{1, 180, 3}, Case{1, 90, 3}, Case{1, 89.9f, 2}, Case{1, 45, 2}, Case{1, 44.9f, 1},
                         Case{1, 1.5f, 1}, Case{20, 200, 3}, Case{20, 199.9f, 2}, Case{20, 100, 2},
                         Case{20, 99.9f, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.secondsLeft) + " s left");
        EXPECT_EQ(completeWith(c.level, c.secondsLeft), c.stars);
        EXPECT_EQ(storedInt(("Stars" + std::to_string(c.level)).c_str()), c.stars);
        EXPECT_EQ(textOf("LevelPopupLine1"),
                  (std::array<const char*, 3>{"Done! Serve faster for more stars.", "Well done! Faster still for three.",
                                              "Every customer went home happy."}[static_cast<std::size_t>(c.stars - 1)]));
    }
}

TEST_F(Stars, ThePopupFillsTheStarsEarnedOneByOne) {
    completeWith(3, 100);  // 100 of 230 s: two stars
    EXPECT_EQ(filledOnPopup(), 0) << "the popup opens with the stars' empty places";
    EXPECT_EQ(obj("LevelPopupStar1").sprite().sprite, Sprite{"GamePlay/ui/star_empty"});
    run(0.52);
    EXPECT_EQ(filledOnPopup(), 1);
    EXPECT_LT(obj("LevelPopupStar1").localScale().x, 1) << "it pops in";
    run(0.4);
    EXPECT_EQ(filledOnPopup(), 2);
    run(2);
    EXPECT_EQ(filledOnPopup(), 2) << "the third stays empty";
    EXPECT_EQ(obj("LevelPopupStar2").localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Stars, TheStarsWaitForTheRatePopupToGo) {
    open({.level = 20, .activeLevel = 4, .rate = 0});  // level 4 asks for a rating
    SelectionScene::MyBtnNumber = 4;
    run(2.55);
    GamePlay::CollectedCoinsCount = 250;
    SelectionScene::TimeNumber = 200;
    play().AllResetScene();
    ASSERT_TRUE(active("RatePopup"));
    run(3);
    EXPECT_EQ(filledOnPopup(), 0) << "not behind the rate popup";
    tapAt("RatePopupLaterBtn");
    run(0.45);
    EXPECT_EQ(filledOnPopup(), 0);
    run(1.2);
    EXPECT_EQ(filledOnPopup(), 3);
}

TEST_F(Stars, ALevelEndedByTheClockWithTheTargetReachedEarnsOneStar) {
    open({.level = 4, .activeLevel = 4});
    SelectionScene::MyBtnNumber = 4;
    run(2.55);
    GamePlay::CollectedCoinsCount = 300;
    SelectionScene::TimeNumber = 1.01f;
    run(0.1);
    ASSERT_TRUE(active("LevelPopup"));
    EXPECT_EQ(obj("LevelPopup").require<StarsEarned>().earned, 1);
    EXPECT_EQ(storedInt("Stars4"), 1);
}

TEST_F(Stars, AFailedLevelKeepsNoStars) {
    open({.level = 4, .activeLevel = 4});
    run(2.55);
    SelectionScene::TimeNumber = 1.01f;
    run(0.1);
    ASSERT_TRUE(active("GameOverPopup"));
    EXPECT_EQ(storedInt("Stars4"), 0);
}

TEST_F(Stars, TheBestOfEachLevelIsKeptAcrossReplays) {
    struct Go {
        float secondsLeft;
        int earned, best;
    };
    open({.level = 6, .activeLevel = 5});
    for (const Go go : {Go{100, 2, 2}, Go{239, 3, 3}, Go{10, 1, 3}, Go{70, 2, 3}}) {
        SCOPED_TRACE(go.secondsLeft);
        // Replay: the scene opens again on the same saved progress.
        world().openSceneNow("DemoScene");
        SelectionScene::MyBtnNumber = 5;
        run(2.55);
        GamePlay::CollectedCoinsCount = 300;
        SelectionScene::TimeNumber = go.secondsLeft;
        play().AllResetScene();
        EXPECT_EQ(obj("LevelPopup").require<StarsEarned>().earned, go.earned);
        EXPECT_EQ(storedInt("Stars5"), go.best);
    }
}

TEST_F(Stars, EachOpenLevelShowsItsBestAndTheSelectionTheTotal) {
    openSelection({{"level", 6}, {"Stars1", 3}, {"Stars2", 1}, {"Stars3", 2}, {"Stars5", 3}});
    const int expected[] = {3, 1, 2, 0, 3, 0};
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(obj("Level" + std::to_string(level) + "Stars").activeInHierarchy());
        EXPECT_EQ(badge(level), starsLook(expected[level - 1]));
    }
    for (int level = 7; level <= 20; ++level)
        EXPECT_FALSE(obj("Level" + std::to_string(level) + "Stars").activeInHierarchy()) << "locked level " << level;
    EXPECT_EQ(textOf("StarsTotal"), "9 / 60");
}

TEST_F(Stars, ASaveWithoutStarsReadsAsNoneAndAValueOutOfRangeAsTheNearest) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
        int level1Stars;
        const char* total;
    };
    for (const Case& c : {Case{"a save from before the stars", {{"level", 9}}, 0, "0 / 60"},
                          Case{"a new player", {}, 0, "0 / 60"},
                          Case{"hand-edited stars", {{"level", 20}, {"Stars1", 9}, {"Stars2", -4}}, 3, "3 / 60"},
                          Case{"every level at its best",
                               {{"level", 20}, {"Stars1", 3},  {"Stars2", 3},  {"Stars3", 3},  {"Stars4", 3},
                                {"Stars5", 3}, {"Stars6", 3},  {"Stars7", 3},  {"Stars8", 3},  {"Stars9", 3},
                                {"Stars10", 3}, {"Stars11", 3}, {"Stars12", 3}, {"Stars13", 3}, {"Stars14", 3},
                                {"Stars15", 3}, {"Stars16", 3}, {"Stars17", 3}, {"Stars18", 3}, {"Stars19", 3},
                                {"Stars20", 3}},
                               3, "60 / 60"}}) {
        SCOPED_TRACE(c.what);
        openSelection(c.stored);
        EXPECT_EQ(badge(1), starsLook(c.level1Stars));
        EXPECT_EQ(textOf("StarsTotal"), c.total);
    }
}

// The stars are saved progress: a restart of the program keeps the best, and a slower
// go after it does not lower it.
TEST(StarsProgram, TheBestIsKeptAcrossRestarts) {
    test::TempDir data;
    // Level 1's one drink, served at once (three stars) or after 140 s (one star). The
    // second go has level 2 open, whose new things are taken as read.
    const auto playLevel1 = [](double secondsFirst) {
        return "set ActiveLevel 1\nopen DemoScene\nwait " + std::to_string(2.6 + secondsFirst) +
               "\ntap Glass1Btn\ntap MangoJuiceBtn\nwait 2.5\ntap MangoJuiceBtn\nwait 2.5\ntap OrangeToppingBtn\n"
               "wait 1.1\ntap StrawBtn\nwait 4\nprint value StarsEarned.earned\nprint key Stars1\n";
    };
    test::RunResult r = test::runScript(playLevel1(0), data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("> value StarsEarned.earned = 3\n> key Stars1 = 3\n"), std::string::npos) << r.out;
    r = test::runScript("set Introduced 2\n" + playLevel1(140), data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("> value StarsEarned.earned = 1\n> key Stars1 = 3\n"), std::string::npos) << r.out;
    EXPECT_EQ(test::runScript("print key Stars1\n", data.path()).out, "> key Stars1 = 3\n");
}

}  // namespace
}  // namespace sip::testing
