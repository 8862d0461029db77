// The first level's guided drink: the hint arrow leads the player button by button.

#include "game/menus/selection_scene.h"
#include "game/play/effects.h"
#include "station_fixture.h"

namespace sip::testing {
namespace {

class GuidedDrink : public StationTest {
protected:
    // The arrow is shown where it was sent: bobbing from there down to 0.2 below.
    ::testing::AssertionResult arrowAt(float x, float y) {
        GameObject& arrow = obj("Arrow");
        if (arrow.sprite().color.a != 1) return ::testing::AssertionFailure() << "the arrow is hidden";
        if (!arrow.get<DownArrowEffect>()) return ::testing::AssertionFailure() << "the arrow does not bob";
        const Vec3 p = arrow.position();
        if (p.x != x || p.y > y + 1e-5f || p.y < y - 0.2f - 1e-5f)
            return ::testing::AssertionFailure() << "the arrow is at (" << p.x << ", " << p.y << ")";
        return ::testing::AssertionSuccess();
    }
    bool arrowHidden() { return alpha("Arrow") == 0; }
    // A returning first-level player's drink with the two juices given, up to the end of
    // the fruit's animation, when the bin opens.
    void upToTheFruit(const char* first, const char* second) {
        open({.level = 1, .activeLevel = 1});
        run(2.55);
        tapAt("Glass1Btn");
        tapAt(first);
        run(2.5);
        tapAt(second);
        run(2.5);
        tapAt("OrangeToppingBtn");
        run(1.0);
    }
    std::vector<std::string> openToppings() {
        std::vector<std::string> open;
        for (const char* b : {"OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn",
                              "KiviToppingBtn", "StrawBtn", "SprialStrawBtn", "IceBtn", "FlavouredIceBtn", "CreamBtn",
                              "CandyToppingBtn"})
            if (interactable(b)) open.emplace_back(b);
        return open;
    }
};

TEST_F(GuidedDrink, ANewPlayerIsLedThroughTheFirstDrinkAndWinsTheLevel) {
    open({.activeLevel = 1});  // a new player: nothing stored yet
    SelectionScene::MyBtnNumber = 1;  // as the level selection leaves it
    run(2.55);
    ASSERT_EQ(generator().orders, (DrinkRecord{"Juice0", "Juice0", "Fruit0", "", "", "", "Straw0", "Glass0"}));
    EXPECT_TRUE(arrowAt(2.7f, -1.68f));  // the glass button

    tapAt("Glass1Btn");
    EXPECT_TRUE(arrowAt(0.49f, 2.86f));  // the mango juice
    tapAt("MangoJuiceBtn");
    EXPECT_TRUE(arrowHidden());
    std::size_t before = log.lines.size();
    run(2.45);
    EXPECT_TRUE(arrowHidden());
    run(0.05);
    EXPECT_EQ(linesSince(before), std::vector<std::string>{"1234"});
    EXPECT_TRUE(arrowAt(0.49f, 2.86f));  // the mango again
    EXPECT_TRUE(interactable("BaskitBtn"));

    tapAt("MangoJuiceBtn");
    EXPECT_TRUE(arrowHidden());
    run(2.5);
    EXPECT_TRUE(arrowAt(-5.34f, -0.14f));  // the orange slice, and only it
    EXPECT_EQ(openToppings(), std::vector<std::string>{"OrangeToppingBtn"});
    EXPECT_FALSE(interactable("BaskitBtn"));  // held from the second juice to the fruit's end

    tapAt("OrangeToppingBtn");
    EXPECT_TRUE(arrowHidden());
    EXPECT_TRUE(openToppings().empty());
    run(0.5);  // the fruit is over the glass
    EXPECT_TRUE(arrowAt(-1.69f, -1.3f));  // the straw
    EXPECT_EQ(openToppings(), (std::vector<std::string>{"OrangeToppingBtn", "StrawBtn"}));
    EXPECT_FALSE(interactable("BaskitBtn"));
    run(0.5);
    EXPECT_TRUE(interactable("BaskitBtn"));
    EXPECT_FALSE(pulsing());  // nothing has been compared

    before = log.lines.size();
    tapAt("StrawBtn");
    EXPECT_TRUE(arrowHidden());
    EXPECT_EQ(linesSince(before), std::vector<std::string>{"All is done"});
    run(2);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 250);
    EXPECT_TRUE(active("LevelPopup"));
    EXPECT_EQ(storedInt("level"), 2);
}

// A wrong juice on the first level warns as on every other: the bin pulses once its
// button is open again, whichever layer was wrong.
struct WrongJuice {
    const char* first;
    const char* second;
};

void PrintTo(const WrongJuice& c, std::ostream* out) { *out << c.first << " then " << c.second; }

class GuidedWrongJuice : public GuidedDrink, public ::testing::WithParamInterface<WrongJuice> {};

TEST_P(GuidedWrongJuice, SetsTheBinPulsingOnceItOpens) {
    upToTheFruit(GetParam().first, GetParam().second);
    ASSERT_TRUE(interactable("BaskitBtn"));
    EXPECT_TRUE(pulsing());
    const Vec3 scale = obj("trash").localScale();
    run(0.2);
    EXPECT_NE(obj("trash").localScale(), scale) << "the pulse runs";
}

INSTANTIATE_TEST_SUITE_P(EitherLayer, GuidedWrongJuice,
                         ::testing::Values(WrongJuice{"CarrotJuiceBtn", "MangoJuiceBtn"},
                                           WrongJuice{"MangoJuiceBtn", "CarrotJuiceBtn"}));

// After a discard the first level's drink starts again from the glass, and so does the
// arrow, wherever it was.
TEST_F(GuidedDrink, AfterADiscardTheArrowPointsAtTheGlassAgain) {
    upToTheFruit("MangoJuiceBtn", "CarrotJuiceBtn");
    ASSERT_TRUE(arrowAt(-1.69f, -1.3f));  // the straw
    tapAt("BaskitBtn");
    EXPECT_TRUE(arrowAt(2.7f, -1.68f));  // the glass button
    run(1.0);
    EXPECT_TRUE(arrowAt(2.7f, -1.68f));
    tapAt("Glass1Btn");
    EXPECT_TRUE(arrowAt(0.49f, 2.86f));  // and on as before: the mango
}

TEST_F(GuidedDrink, TheOrangeSliceMayBePlacedAgainWhileTheArmTurnsBack) {
    open({.level = 1, .activeLevel = 1});
    run(2.55);
    tapAt("Glass1Btn");
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("OrangeToppingBtn");
    run(0.75);  // halfway back
    tapAt("OrangeToppingBtn");
    EXPECT_EQ(alpha("FruitInHand"), 1);
    run(29.0 / 60);  // the turn, counting the frame of the tap
    EXPECT_EQ(alpha("MainFruit"), 1);
    EXPECT_NEAR(obj("arm").eulerAngles().z, 67.11f, 1e-3);
    // The first slice's return has ended meanwhile; the character still leans to the glass.
    EXPECT_EQ(obj("body").localPosition(), (Vec3{-0.04f, -0.2f, 0}));
    run(0.55);  // both returns have run
    EXPECT_TRUE(station().StandingPose->activeSelf());
    EXPECT_NEAR(obj("arm").eulerAngles().z, 0, 1e-3);
    EXPECT_EQ(station().OrderButtonNumbers[slot::kFruit], "Fruit0");
}

// The straw opens while the fruit's arm is still on its way back; the fruit's return
// then leaves the station to the straw: its pose stays, and the bin stays shut until the
// straw is in, so nothing can land on a glass already binned.
TEST_F(GuidedDrink, AStrawTakenWhileTheFruitArmTurnsBackKeepsTheStationUntilItIsIn) {
    open({.level = 1, .activeLevel = 1});
    run(2.55);
    tapAt("Glass1Btn");
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("CarrotJuiceBtn");  // a wrong second layer: the drink will want binning
    run(2.5);
    tapAt("OrangeToppingBtn");
    run(0.5);  // the fruit is over the glass
    ASSERT_TRUE(interactable("StrawBtn"));
    tapAt("StrawBtn");
    run(0.55);  // the fruit's arm is back
    EXPECT_TRUE(station().StrawDropPos->activeSelf());
    EXPECT_FALSE(interactable("BaskitBtn"));
    EXPECT_TRUE(openToppings().empty());
    run(0.8);  // the straw is in and its arm back
    EXPECT_TRUE(station().StandingPose->activeSelf());
    ASSERT_TRUE(interactable("BaskitBtn"));
    EXPECT_TRUE(pulsing());
    tapAt("BaskitBtn");
    run(2);
    EXPECT_EQ(alpha("MainStraw"), 0);
    EXPECT_EQ(station().OrderButtonNumbers, DrinkRecord{});
}

TEST_F(GuidedDrink, AnUnlockedPlayerPlaysTheFirstLevelUnguided) {
    open({.level = 2, .activeLevel = 1});
    run(2.55);
    tapAt("Glass1Btn");
    EXPECT_TRUE(arrowHidden());
    tapAt("MangoJuiceBtn");
    const std::size_t before = log.lines.size();
    run(2.5);
    EXPECT_EQ(linesSince(before), std::vector<std::string>{});  // no "1234"
    tapAt("MangoJuiceBtn");
    run(2.5);
    EXPECT_EQ(openToppings().size(), 10u);  // every group but the candy
    EXPECT_TRUE(arrowHidden());
}

}  // namespace
}  // namespace sip::testing
