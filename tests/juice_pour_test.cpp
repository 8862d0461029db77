// The juice pour: what it logs, how the glass's layers grow, where the stream falls,
// the stock of the six containers and the refill for coins.

#include <cmath>

#include "game/play/juice_filling_anim.h"
#include "station_fixture.h"

namespace sip::testing {
namespace {

const char* const kContainers[6] = {"mango", "Carrot", "Orange", "Strawberry", "Coffee", "Milk"};
constexpr float kFull = 1.471087f;

class JuicePour : public StationTest {
protected:
    // Starts a pour as the juice button does, without the rest of the press.
    void pour(int layer, int glassKind, int container) {
        UiContoller::JuiceBtnCounter = layer;
        UiContoller::MainGlassNumber = glassKind;
        UiContoller::NumberOfButton = container;
        obj("MainGlassLiquid" + std::to_string(layer)).add<JuiceFillingAnim>();
    }
    float height(const std::string& name) { return obj(name).sprite().size->y; }
};

TEST_F(JuicePour, EachPourLogsItsLayerAndTheCarrotLogsEveryDrainStep) {
    openLevel();
    tapAt("Glass1Btn");
    std::size_t before = log.lines.size();
    tapAt("CarrotJuiceBtn");
    run(1.6);
    std::vector<std::string> expected{"0"};
    expected.insert(expected.end(), 30, "1");  // the container index, once a step
    EXPECT_EQ(linesSince(before), expected);
    run(1);
    before = log.lines.size();
    tapAt("MangoJuiceBtn");
    run(1.6);
    EXPECT_EQ(linesSince(before), std::vector<std::string>{"1"});  // the second layer; mango steps are quiet
}

struct LayerCase {
    int layer;
    int glassKind;
    Vec2 start;   // at the press
    Vec2 full;    // when it has risen
    int order;
    int steps;    // frames in which it rises
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << "layer " << c.layer << " of glass " << c.glassKind; }

class LayerFill : public JuicePour, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerFill, StartsEmptyAtItsWidthAndRisesInTenthsToItsHeight) {
    const LayerCase& c = GetParam();
    openLevel();
    const std::string layer = "MainGlassLiquid" + std::to_string(c.layer);
    obj(layer).sprite().size = Vec2{0.5f, 0.9f};  // whatever a last drink left
    pour(c.layer, c.glassKind, 2);
    EXPECT_EQ(obj(layer).sprite().size, c.start);
    EXPECT_EQ(obj(layer).sprite().order, c.order);
    int rises = 0;
    float last = height(layer);
    for (int f = 0; f < 120; ++f) {
        frame();
        if (height(layer) > last) ++rises;
        last = height(layer);
    }
    EXPECT_EQ(rises, c.steps);
    EXPECT_EQ(obj(layer).sprite().size, c.full);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGlassAndLayer, LayerFill,
    ::testing::Values(LayerCase{0, 0, {0.71f, 0}, {0.71f, 0.6910563f}, 33, 7},
                      LayerCase{0, 1, {0.8664756f, 0}, {0.8549035f, 0.4878f}, 33, 5},
                      LayerCase{0, 2, {0.9313006f, 0}, {0.9313006f, 0.6f}, 33, 7},
                      LayerCase{1, 0, {0.71f, 0}, {0.71f, 1.12341f}, 32, 12},
                      LayerCase{1, 1, {0.8664756f, 0}, {0.8549035f, 0.72f}, 32, 8},
                      LayerCase{1, 2, {0.93130064f, 0}, {0.9313006f, 1.021122f}, 32, 11}));

struct StreamCase {
    std::size_t container;
    float x;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << kContainers[c.container]; }

class Stream : public JuicePour, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(Stream, FallsFromItsContainerInItsColourWhileThePourLasts) {
    const StreamCase& c = GetParam();
    openLevel();
    GameObject& ps = obj("PS");
    pour(0, 0, static_cast<int>(c.container));
    EXPECT_EQ(ps.localPosition(), (Vec3{c.x, 1.95f, 0}));
    // The stream has the juice's own colour, the one its layer is drawn in.
    EXPECT_EQ(ps.particles().settings.startColor, generator().OrderFlavourColorDefault.at(c.container));
    EXPECT_TRUE(ps.particles().isPlaying());
    EXPECT_EQ(ps.audio().playCount(), 1);  // the pouring sound
    run(1.3);
    EXPECT_FALSE(ps.particles().isPlaying());
}

INSTANTIATE_TEST_SUITE_P(EveryContainer, Stream,
                         ::testing::Values(StreamCase{0, 0.46f}, StreamCase{1, 1.64f}, StreamCase{2, 2.73f},
                                           StreamCase{3, 3.84f}, StreamCase{4, -5.94f}, StreamCase{5, -4.82f}));

struct PlaceCase {
    const char* button;
    Vec3 glass;
    Vec3 poses;
    float posesScaleX;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.button; }

class PourPlace : public JuicePour, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PourPlace, TakesTheGlassToTheContainerAndBackWhenTheLayerIsFull) {
    const PlaceCase& c = GetParam();
    openLevel();
    tapAt("Glass2Btn");
    tapAt(c.button);
    EXPECT_EQ(obj("MainGlass").localPosition(), c.glass);
    EXPECT_EQ(obj("MainGlass").localScale(), (Vec3{0.6f, 0.6f, 1}));
    EXPECT_EQ(obj("Poses").localPosition(), c.poses);
    EXPECT_EQ(obj("Poses").localScale(), (Vec3{c.posesScaleX, 0.9f, 0.9f}));
    EXPECT_EQ(obj("Poses").sprite().sprite.path, "GamePlay/chr/pose 1");
    EXPECT_EQ(obj("MainGlassLiquid0").sprite().color, generator().OrderFlavourColor.at(UiContoller::NumberOfButton));
    run(1.7);
    EXPECT_EQ(obj("MainGlass").localPosition(), (Vec3{-0.33f, -1.61f, 0}));
    EXPECT_EQ(obj("MainGlass").localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(obj("Poses").localPosition(), (Vec3{-0.579f, -0.17f, 0}));
    EXPECT_EQ(obj("Poses").localScale(), (Vec3{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(obj("Poses").sprite().sprite.path, "GamePlay/chr/standing");
}

INSTANTIATE_TEST_SUITE_P(EveryJuice, PourPlace,
                         ::testing::Values(PlaceCase{"MangoJuiceBtn", {0.48f, 0.409f, 0}, {-0.61f, -0.26f, 0}, 0.9f},
                                           PlaceCase{"CarrotJuiceBtn", {1.63f, 0.409f, 0}, {0.5f, -0.26f, 0}, 0.9f},
                                           PlaceCase{"OrangeJuiceBtn", {2.73f, 0.409f, 0}, {1.63f, -0.26f, 0}, 0.9f},
                                           PlaceCase{"StrawberryJuiceBtn", {3.85f, 0.409f, 0}, {2.74f, -0.26f, 0}, 0.9f},
                                           PlaceCase{"CoffeeBtn", {-5.95f, 0.409f, 0}, {-4.87f, -0.26f, 0}, -0.9f},
                                           PlaceCase{"MilkBtn", {-4.84f, 0.409f, 0}, {-3.72f, -0.26f, 0}, -0.9f}));

// A pressed juice pours its own colour, at the first level as at every other: the
// first level's order only ever asks for mango, yet the carrot is open there too.
struct ColourCase {
    int level;
    const char* button;
    std::size_t juice;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.button << " at level " << c.level; }

class PouredColour : public JuicePour, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(PouredColour, IsTheJuicesOwn) {
    const ColourCase& c = GetParam();
    openLevel(c.level, c.level);
    tapAt("Glass1Btn");
    tapAt(c.button);
    EXPECT_EQ(obj("MainGlassLiquid0").sprite().color, generator().OrderFlavourColorDefault.at(c.juice));
    run(2.5);
    tapAt(c.button);
    EXPECT_EQ(obj("MainGlassLiquid1").sprite().color, generator().OrderFlavourColorDefault.at(c.juice));
}

INSTANTIATE_TEST_SUITE_P(Levels, PouredColour,
                         ::testing::Values(ColourCase{1, "MangoJuiceBtn", 0}, ColourCase{1, "CarrotJuiceBtn", 1},
                                           ColourCase{2, "CarrotJuiceBtn", 1}, ColourCase{19, "MilkBtn", 5},
                                           ColourCase{20, "CoffeeBtn", 4}));

// ---- the stock ----------------------------------------------------------------------------

TEST_F(JuicePour, FivePoursEmptyAContainerWhichThenOffersARefillByTheCoins) {
    openLevel();
    const float after[5] = {1.171087f, 0.871087f, 0.571087f, 0.271087f, -0.028913f};
    for (int n = 0; n < 5; ++n) {
        pour(n % 2, 0, 0);
        run(1.5);
        EXPECT_NEAR(height("mango"), after[n], 1e-5) << "pour " << n + 1;
        EXPECT_EQ(session->store().getFloat("MangoJuice", 99), height("mango")) << "pour " << n + 1;
        EXPECT_EQ(active("VideoFill0"), n == 4);
    }
    GamePlay::CollectedCoinsCount = 9;
    frame();
    EXPECT_TRUE(active("VideoFill0"));
    EXPECT_FALSE(active("CoinFill0"));
    GamePlay::CollectedCoinsCount = 10;
    frame();
    EXPECT_TRUE(active("CoinFill0"));
    EXPECT_FALSE(active("VideoFill0"));
    for (int other = 1; other < 6; ++other) EXPECT_FALSE(active("CoinFill" + std::to_string(other)));

    // A sixth pour still fills the glass; the container reads exactly empty.
    pour(1, 0, 0);
    run(1.5);
    EXPECT_EQ(obj("mango").sprite().size, (Vec2{1.02f, 0}));
    EXPECT_EQ(height("MainGlassLiquid1"), 1.12341f);
    EXPECT_NEAR(session->store().getFloat("MangoJuice", 99), -0.028913f, 1e-5);  // not written again
    EXPECT_TRUE(active("CoinFill0"));
}

// The fifth pour's last steps take the jar below 0, which shows its refill at once: a
// refill bought then is kept, not drained away by the rest of that pour.
TEST_F(JuicePour, ARefillBoughtWhileTheLastPourDrainsIsKept) {
    openLevel();
    GamePlay::CollectedCoinsCount = 100;
    obj("Orange").sprite().size = Vec2{1.02f, 0.05f};
    pour(0, 0, 2);
    int frames = 0;
    while (!active("CoinFill2") && frames++ < 200) frame();
    ASSERT_TRUE(active("CoinFill2"));
    ASSERT_GT(height("Orange"), 0.05f - 0.294f);  // the pour is still draining
    tapAt("CoinFill2");
    run(1.5);
    EXPECT_EQ(obj("Orange").sprite().size, (Vec2{1.02f, kFull}));
    EXPECT_EQ(session->store().getFloat("OrangeJuice", 99), kFull);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
    EXPECT_FALSE(active("CoinFill2"));
}

TEST_F(JuicePour, ARefillForCoinsMayLeaveTheCoinsBelowZero) {
    openLevel();
    GamePlay::CollectedCoinsCount = 10;
    obj("Strawberry").sprite().size = Vec2{1.02f, 0};
    frame();
    ASSERT_TRUE(active("CoinFill3"));
    const std::size_t before = log.lines.size();
    tapAt("CoinFill3");
    EXPECT_EQ(GamePlay::CollectedCoinsCount, -40);
    EXPECT_EQ(textOf("Coins"), "-40");
    EXPECT_EQ(linesSince(before), std::vector<std::string>{"-40"});
    EXPECT_EQ(obj("Strawberry").sprite().size, (Vec2{1.02f, kFull}));
    EXPECT_FALSE(active("CoinFill3"));
    EXPECT_FALSE(active("VideoFill3"));
    EXPECT_EQ(obj("CoinP").particles().playCount(), 1);
    frame();
    EXPECT_FALSE(active("CoinFill3"));  // full again: nothing more is offered
}

// The jar above a tap is part of its juice button: a tap on the jar pours, or, while the
// level keeps that juice locked, does nothing.
TEST_F(JuicePour, ATapOnAJarIsATapOnItsJuiceButton) {
    const auto tapJar = [this](const char* jar) {
        const Vec3 at = obj(jar).position();
        const Vec3 s = world().camera().worldToScreen(at);
        world().input().pointerDown({s.x, s.y});
        world().input().pointerUp({s.x, s.y});
        frame();
    };
    openLevel();
    tapAt("Glass1Btn");
    tapJar("StrawberryJarBack");
    EXPECT_EQ(station().OrderButtonNumbers[slot::kJuice0], "Juice3");

    openLevel(2, 2);
    tapAt("Glass1Btn");
    tapJar("StrawberryJarBack");  // strawberry is not unlocked at level 2
    EXPECT_EQ(station().OrderButtonNumbers[slot::kJuice0], "");
    tapJar("CarrotJarBack");
    EXPECT_EQ(station().OrderButtonNumbers[slot::kJuice0], "Juice1");
}

}  // namespace
}  // namespace sip::testing
