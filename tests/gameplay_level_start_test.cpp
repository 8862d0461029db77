// Level start: the level table, the start popup and the first order.

#include "game/menus/game_manager.h"
#include "game/menus/selection_scene.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

// One row of the level table, as the popup shows it and as the game keeps it. popupTime is the
// same span as seconds, so 03:40 goes with 3 * 60 + 40 = 220, and popupCoins is also the level's
// coin target.
struct LevelCase {
    int level;
    const char* popupTime;
    const char* popupCoins;
    float seconds;
    int perOrder;
    const char* background;
    bool mayAskForRating;
};

// The test framework finds this by its parameter type and uses it in failure messages, so it must
// stay in the namespace of LevelCase.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class LevelTable : public GameplayTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, StartShowsTheRowOfTheActiveLevel) {
    const LevelCase& c = GetParam();
    // The stored level is 20 for each row, so the row can follow only from ActiveLevel.
    open({.level = 20, .activeLevel = c.level});
    EXPECT_EQ(textOf("PopupTime"), c.popupTime);
    EXPECT_EQ(textOf("PopupCoins"), c.popupCoins);
    // An exact comparison works because no frame has run since the scene opened, so the clock has
    // lost nothing.
    EXPECT_EQ(SelectionScene::TimeNumber, c.seconds);
    EXPECT_EQ(BtnLevel::TotalCoins, std::stoi(c.popupCoins));
    EXPECT_EQ(GamePlay::PerOrderCoins, c.perOrder);
    EXPECT_EQ(obj("Bg1").sprite().sprite.path, c.background);
    EXPECT_EQ(play().forRateus, c.mayAskForRating);
}

// Rating is asked for on levels 4, 8, 12, 14, 18 and 20, not on every even one. Level 1 pays its
// whole target of 250 for one order; the others pay 50.
INSTANTIATE_TEST_SUITE_P(
    AllLevels, LevelTable,
    ::testing::Values(LevelCase{1, "03:00", "250", 180, 250, "GamePlay/bgs/1", false},
                      LevelCase{2, "03:40", "250", 220, 50, "GamePlay/bgs/1", false},
                      LevelCase{3, "03:50", "300", 230, 50, "GamePlay/bgs/1", false},
                      LevelCase{4, "03:50", "300", 230, 50, "GamePlay/bgs/1", true},
                      LevelCase{5, "04:00", "350", 240, 50, "GamePlay/bgs/1", false},
                      LevelCase{6, "04:00", "350", 240, 50, "GamePlay/bgs/2", false},
                      LevelCase{7, "04:00", "400", 240, 50, "GamePlay/bgs/2", false},
                      LevelCase{8, "04:10", "400", 250, 50, "GamePlay/bgs/2", true},
                      LevelCase{9, "04:10", "450", 250, 50, "GamePlay/bgs/2", false},
                      LevelCase{10, "04:40", "450", 280, 50, "GamePlay/bgs/2", false},
                      LevelCase{11, "04:40", "500", 280, 50, "GamePlay/bgs/3", false},
                      LevelCase{12, "05:00", "500", 300, 50, "GamePlay/bgs/3", true},
                      LevelCase{13, "05:50", "550", 350, 50, "GamePlay/bgs/3", false},
                      LevelCase{14, "05:50", "550", 350, 50, "GamePlay/bgs/3", true},
                      LevelCase{15, "06:00", "600", 360, 50, "GamePlay/bgs/3", false},
                      LevelCase{16, "06:20", "600", 380, 50, "GamePlay/bgs/dj", false},
                      LevelCase{17, "06:40", "650", 400, 50, "GamePlay/bgs/dj", false},
                      LevelCase{18, "07:10", "650", 430, 50, "GamePlay/bgs/dj", true},
                      LevelCase{19, "07:10", "700", 430, 50, "GamePlay/bgs/dj", false},
                      LevelCase{20, "06:40", "750", 400, 50, "GamePlay/bgs/dj", true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(GameplayTest, ALevelOpenedFromAnotherSceneIsStartedBeforeItsFirstFrameIsDrawn) {
    open({.level = 20, .activeLevel = 2});
    world().openScene("MainMenu");
    frame();
    // The scene change is made by the frame that follows, so that one frame must both load the
    // level and start it. The scene's own popup text is 03:00, so 03:40 proves that level 2's row
    // was applied in time.
    world().openScene("DemoScene");
    frame();  // the frame a back end then draws is the level's first
    EXPECT_EQ(textOf("PopupTime"), "03:40");
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(station().coinFill(i).activeSelf()) << "refill badge " << i;
        EXPECT_FALSE(station().videoFill(i).activeSelf()) << "refill badge " << i;
    }
}

TEST_F(GameplayTest, AnActiveLevelOutsideTheTableAppliesNoRow) {
    // Level 6 first leaves known shared values behind. Then 0 and 21 lie just outside the table's
    // ends, and -1 is negative.
    open({.level = 6, .activeLevel = 6});
    for (int outside : {0, 21, -1}) {
        SCOPED_TRACE(outside);
        session->store().setInt("ActiveLevel", outside);
        world().openSceneNow("DemoScene");
        // The values of level 6 stay; the popup and background are as the scene has them.
        EXPECT_EQ(SelectionScene::TimeNumber, 240);
        EXPECT_EQ(BtnLevel::TotalCoins, 350);
        EXPECT_EQ(GamePlay::PerOrderCoins, 50);
        // Level 6 would show 04:00 and background 2, so these values prove that the scene was
        // loaded afresh and no row touched it.
        EXPECT_EQ(textOf("PopupTime"), "03:00");
        EXPECT_EQ(obj("Bg1").sprite().sprite.path, "GamePlay/bgs/1");
    }
}

TEST_F(GameplayTest, LevelStartSetsUpTheScreen) {
    const int addcountBefore = 1;  // a new session makes a new shared instance
    open({.activeLevel = 1});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 Yes ", "0"}));  // no level stored, no clock yet
    EXPECT_EQ(GameManager::Instance().addcount, addcountBefore + 1);
    EXPECT_FLOAT_EQ(world().camera().aspect, 1.7708334f);
    EXPECT_TRUE(active("StartPopup"));
    for (const char* hidden : {"RatePopup", "VideoAdObject", "InternetObject", "LevelPopup", "GameOverPopup", "PauseBG"})
        EXPECT_FALSE(active(hidden)) << hidden;
    EXPECT_EQ(textOf("Coins"), "0");
    EXPECT_FALSE(GamePlay::Cheking);
    EXPECT_FALSE(play().timerS);
    EXPECT_TRUE(play().AgainGlass);
    for (const char* jar : {"mango", "Carrot", "Orange", "Strawberry", "Coffee", "Milk"}) {
        EXPECT_EQ(obj(jar).sprite().size->x, 1.02f) << jar;
        EXPECT_EQ(obj(jar).sprite().size->y, 1.471087f) << jar;
    }
}

TEST_F(GameplayTest, TheLogShowsTimeNumberBeforeTheTableApplies) {
    open({.level = 4, .activeLevel = 4});
    // TimeNumber is shared and outlives the scene. 500 belongs to no row, so finding it in the log
    // shows that the line is written before level 4's 230 replaces it.
    SelectionScene::TimeNumber = 500;
    log.lines.clear();
    world().openSceneNow("DemoScene");  // the level starts again, from the value left behind
    EXPECT_EQ(log.lines, (std::vector<std::string>{"4 Yes ", "500"}));
    EXPECT_EQ(SelectionScene::TimeNumber, 230);
}

TEST_F(GameplayTest, ANewPlayersFirstOrderArrivesAfterTwoAndAHalfSeconds) {
    open({.activeLevel = 1});
    // Runs of 1.95, 0.1 and 0.45 s bracket two events: the popup closes and the order is made at
    // about 2 s, and the glass arrives by 2.5 s, which opens the glass buttons and starts the
    // clock.
    run(1.95);
    EXPECT_TRUE(active("StartPopup"));
    run(0.1);
    EXPECT_FALSE(active("StartPopup"));
    EXPECT_EQ(generator().orders, (DrinkRecord{"Juice0", "Juice0", "Fruit0", "", "", "", "Straw0", "Glass0"}));
    EXPECT_EQ(storedInt("level"), 1);  // the first order stores the first level
    EXPECT_FALSE(GamePlay::Cheking);   // still sliding in
    EXPECT_FALSE(obj("Glass1Btn").button().interactable);
    run(0.45);
    EXPECT_TRUE(GamePlay::Cheking);
    EXPECT_TRUE(play().timerS);
    for (const char* b : {"Glass1Btn", "Glass2Btn", "Glass3Btn"}) EXPECT_TRUE(obj(b).button().interactable) << b;
    EXPECT_EQ(obj("Glass").localPosition(), (Vec3{-0.05f, -0.1550264f, 0}));
    // The tutorial hint points at the first glass button.
    EXPECT_EQ(alpha("Arrow"), 1);
    EXPECT_NEAR(obj("Arrow").position().x, 2.7f, 1e-4);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 Yes ", "0", "0"}));
}

TEST_F(GameplayTest, TheClockWaitsForTheFirstArrival) {
    open({.level = 2, .activeLevel = 2});
    run(2.4);
    EXPECT_EQ(SelectionScene::TimeNumber, 220);
    // The glass arrives at about 2.5 s, so of the 3.4 s run in all the clock counts about 0.9,
    // which leaves it between 219 and 220.
    run(1.0);
    EXPECT_LT(SelectionScene::TimeNumber, 220);
    EXPECT_GT(SelectionScene::TimeNumber, 219);
}

TEST_F(GameplayTest, PausedTheStartPopupStaysOpen) {
    open({.level = 2, .activeLevel = 2});
    play().PauseBtn();
    // Five seconds would be more than enough to close the popup. No frame ran before the pause, so
    // the full two-second wait is still ahead after resuming, hence 2.1.
    run(5);
    EXPECT_TRUE(active("StartPopup"));
    EXPECT_EQ(generator().orders[slot::kGlass], "");
    play().ResumeBtn();
    run(2.1);
    EXPECT_FALSE(active("StartPopup"));
    EXPECT_EQ(generator().orders[slot::kGlass], "Glass0");
}

TEST_F(GameplayTest, WithoutInternetTheFirstOrderStillComes) {
    open({.level = 3, .activeLevel = 3});
    world().app().setReachability(Reachability::NotReachable);
    run(2.1);
    // The first two lines are those of the level start, checked above, and are skipped.
    EXPECT_EQ(linesSince(2), (std::vector<std::string>{"Error. Check internet connection!"}));
    EXPECT_FALSE(active("RatePopup"));
    EXPECT_EQ(generator().orders[slot::kGlass], "Glass0");
}

TEST_F(GameplayTest, AnEvenLevelSaysRateUsAsItsFirstOrderComes) {
    // Level 4 is one of the rating levels. The line is logged at the first order, but the popup
    // itself is left for the win, as the play loop tests check.
    open({.level = 4, .activeLevel = 4});
    run(2.1);
    EXPECT_EQ(linesSince(2), (std::vector<std::string>{"Rate US"}));
    EXPECT_FALSE(active("RatePopup"));  // the start routine never shows it
}

}  // namespace
}  // namespace sip::testing
