// The coin target in view: the level's target beside the coin counter, which keeps its
// own text, the level's number, and the counter saying so once the target is reached.

#include "game/menus/selection_scene.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

class LevelGoal : public GameplayTest {
protected:
    const Color& targetColour() { return obj("CoinTarget").text().color; }
};

TEST_F(LevelGoal, TheTargetAndTheNumberOfTheLevelShowBesideTheCoins) {
    struct Case {
        int level;
        const char* target;
    };
    for (const Case c : {Case{1, "/ 250"}, Case{3, "/ 300"}, Case{19, "/ 700"}, Case{20, "/ 750"}}) {
        SCOPED_TRACE(c.level);
        open({.level = c.level, .activeLevel = c.level});
        EXPECT_EQ(textOf("CoinTarget"), c.target);
        EXPECT_EQ(textOf("LevelNumber"), "Level " + std::to_string(c.level));
        EXPECT_EQ(textOf("Coins"), "0") << "the counter's own text is the coins alone";
        EXPECT_EQ(alpha("CoinGoalReached"), 0);
    }
}

TEST_F(LevelGoal, ALevelOutsideTheTableShowsNoNumber) {
    open({});
    EXPECT_EQ(textOf("LevelNumber"), "");
}

TEST_F(LevelGoal, ReachingTheTargetShowsOnTheCounter) {
    open({.level = 1, .activeLevel = 1});
    // This is a copy because targetColour() returns a reference to the label's live colour. Held
    // by reference, it would change with the label, and the check below would compare the colour
    // with itself.
    const Color shortOf = targetColour();
    run(2.6);
    copyOrder();
    // The coins arrive between 1.9 and 2.1 seconds after copyOrder() returns, so the badge is
    // checked on both sides of the payment.
    run(1.9);
    EXPECT_EQ(alpha("CoinGoalReached"), 0) << "not before the coins are paid";
    run(0.2);
    ASSERT_EQ(textOf("Coins"), "250");
    EXPECT_EQ(alpha("CoinGoalReached"), 1);
    EXPECT_NE(targetColour(), shortOf);
    // The badge is opaque by now, but its scale is read a second later, once the pop has settled.
    run(1);
    EXPECT_EQ(obj("CoinGoalReached").localScale(), (Vec3{1, 1, 1})) << "the badge has popped up";
}

TEST_F(LevelGoal, CoinsSpentBelowTheTargetTakeTheSignAway) {
    open({.level = 3, .activeLevel = 3});
    run(0.1);
    // Level 3 asks for 300, so a count equal to the target already reaches it, and 250 is 50
    // short. Each change is read after one frame.
    GamePlay::CollectedCoinsCount = 300;
    frame();
    EXPECT_EQ(alpha("CoinGoalReached"), 1);
    GamePlay::CollectedCoinsCount = 250;
    frame();
    EXPECT_EQ(alpha("CoinGoalReached"), 0);
}

}  // namespace
}  // namespace sip::testing
