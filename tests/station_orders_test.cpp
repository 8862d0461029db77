// Whole drinks built by tapping the station's buttons, for every glass kind: the order is
// served, paid and followed by the next.

#include "station_fixture.h"

namespace sip::testing {
namespace {

// The order's eight slots are filled by position: two juices, fruit, cream, candy, ice, straw,
// then glass. Swapping two entries still compiles but asks for another drink.
struct DrinkCase {
    const char* name;
    DrinkRecord order;
};

void PrintTo(const DrinkCase& c, std::ostream* out) { *out << c.name; }

class ServedDrink : public StationTest, public ::testing::WithParamInterface<DrinkCase> {};

TEST_P(ServedDrink, IsServedWhenTheLastPartGoesInAndPaidTwoSecondsLater) {
    openLevel();
    // This replaces the order the level drew, and must come before the build so that each part is
    // compared with the case's order.
    generator().orders = GetParam().order;
    const std::size_t before = log.lines.size();
    build(GetParam().order);
    EXPECT_EQ(linesSince(before).back(), "All is done");
    EXPECT_EQ(generator().orders, DrinkRecord{});
    EXPECT_FALSE(pulsing());  // every part was right
    // 1.95 s and then 0.05 s bracket the payment: no coins just before the two seconds are up, 50
    // at the end of them.
    run(1.95);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 0);
    run(0.05);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
    EXPECT_EQ(alpha("MainGlass"), 0);  // emptied for the next customer, whose order is in
    EXPECT_FALSE(generator().orders[slot::kGlass].empty());
    run(0.55);
    EXPECT_TRUE(interactable("Glass1Btn"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryGlassKind, ServedDrink,
    ::testing::Values(
        DrinkCase{"tumbler with ice", {"Juice0", "Juice3", "Fruit1", "", "", "Ice0", "Straw0", "Glass0"}},
        DrinkCase{"mug with everything", {"Juice4", "Juice5", "Fruit4", "Cream1", "Candy1", "Ice1", "Straw1", "Glass1"}},
        DrinkCase{"shake glass with cream", {"Juice2", "Juice2", "Fruit0", "Cream1", "", "", "Straw1", "Glass2"}},
        DrinkCase{"shake glass, plain", {"Juice1", "Juice0", "Fruit3", "", "", "", "Straw0", "Glass2"}}));

TEST_F(StationTest, TheOrderAsDrawnIsServedByItsButtons) {
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        openLevel(20, 20, seed);
        // A copy, because serving the drink clears the generator's own record.
        const DrinkRecord order = generator().orders;
        build(order);
        run(2);
        // The count is 50 after every seed, not 50, 100, 150, so opening a level must start it
        // from zero again.
        EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
    }
}

// What one glass button should show. The second number of each size is the liquid's height, 0
// while the glass is empty; widths and positions differ with the kind.
struct GlassCase {
    const char* button;
    int kind;
    Vec2 size0, size1;
    Vec3 position0, position1;
};

void PrintTo(const GlassCase& c, std::ostream* out) { *out << c.button; }

class GlassPress : public StationTest, public ::testing::WithParamInterface<GlassCase> {};

TEST_P(GlassPress, ShowsTheEmptyGlassOfItsKind) {
    const GlassCase& c = GetParam();
    openLevel();
    tapAt(c.button);
    // Kinds count from 0 and buttons from 1: Glass2Btn is kind 1, recorded as "Glass1" and drawn
    // from "GamePlay/glass/glass1".
    const std::string k = std::to_string(c.kind);
    EXPECT_EQ(UiContoller::MainGlassNumber, c.kind);
    EXPECT_EQ(station().OrderButtonNumbers[slot::kGlass], "Glass" + k);
    EXPECT_EQ(obj("MainGlass").sprite().sprite.path, "GamePlay/glass/glass" + k);
    EXPECT_EQ(obj("MGlassF1").sprite().sprite.path, "GamePlay/glass/glass" + k + "_front");
    EXPECT_EQ(alpha("MainGlass"), 1);
    EXPECT_EQ(alpha("MGlassF1"), 1);
    for (const char* layer : {"MainGlassLiquid0", "MainGlassLiquid1"})
        EXPECT_EQ(obj(layer).sprite().sprite.path, "GamePlay/glass/glass" + k + "_liquid") << layer;
    EXPECT_EQ(obj("MainGlassLiquid0").sprite().size, c.size0);
    EXPECT_EQ(obj("MainGlassLiquid1").sprite().size, c.size1);
    EXPECT_EQ(obj("MainGlassLiquid0").localPosition(), c.position0);
    EXPECT_EQ(obj("MainGlassLiquid1").localPosition(), c.position1);
    // Choosing a glass must leave the level's clock running.
    EXPECT_TRUE(play().timerS);
}

INSTANTIATE_TEST_SUITE_P(EveryGlassKind, GlassPress,
                         ::testing::Values(GlassCase{"Glass1Btn", 0, {0.71f, 0}, {0.71f, 0}, {0.004f, -0.646f, 0},
                                                     {0.004000187f, -0.646f, 0}},
                                           GlassCase{"Glass2Btn", 1, {0.8664756f, 0}, {0.8549035f, 0}, {0, -0.488f, 0},
                                                     {0, -0.488f, 0}},
                                           GlassCase{"Glass3Btn", 2, {0.9313006f, 0}, {0.9313006f, 0}, {0, -0.634f, 0},
                                                     {0, -0.635f, 0}}));

}  // namespace
}  // namespace sip::testing
