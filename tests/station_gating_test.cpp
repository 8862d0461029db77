// Which station buttons can be pressed at each moment of a drink, the warning pulse on
// the discard button, and the discard itself.

#include <functional>
#include <set>

#include "game/menus/selection_scene.h"
#include "station_fixture.h"

namespace sip::testing {
namespace {

using Names = std::vector<std::string>;

const Names kGlass = {"Glass1Btn", "Glass2Btn", "Glass3Btn"};
const Names kJuice = {"MangoJuiceBtn", "CarrotJuiceBtn", "OrangeJuiceBtn", "StrawberryJuiceBtn", "MilkBtn", "CoffeeBtn"};
const Names kFruit = {"OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn"};
const Names kStraw = {"StrawBtn", "SprialStrawBtn"};
const Names kIce = {"IceBtn", "FlavouredIceBtn"};
const Names kCream = {"CreamBtn"};
const Names kCandy = {"CandyToppingBtn"};
const Names kDiscard = {"BaskitBtn"};

// Appends the groups in the order given. It takes pointers because an initializer list of vectors
// would copy each group first.
Names join(std::initializer_list<const Names*> groups) {
    Names all;
    for (const Names* g : groups) all.insert(all.end(), g->begin(), g->end());
    return all;
}

// Must stay below the lists it joins: globals in one file are constructed from top to bottom, and
// above them it would read vectors not yet built.
const Names kEveryButton = join({&kGlass, &kJuice, &kFruit, &kStraw, &kIce, &kCream, &kCandy, &kDiscard});

// A customer's order the drink below differs from in every slot.
const DrinkRecord kOrder = {"Juice0", "Juice0", "Fruit0", "", "", "", "Straw0", "Glass0"};

// One row of the drink's timeline: act runs on the fixture, then the open buttons and the drink
// are compared with the row. It takes a StationTest because that class makes run and tapAt public
// for such callbacks.
struct Step {
    const char* event;
    std::function<void(StationTest&)> act;
    Names open;            // every other station button is closed
    DrinkRecord drink;     // the player's drink afterwards
};

class Gating : public StationTest {
protected:
    // Checks both directions: the named buttons are open and the rest of kEveryButton is closed. A
    // button missing from kEveryButton is not checked at all.
    void expectOnlyOpen(const Names& open, const char* event) {
        const std::set<std::string> expected(open.begin(), open.end());
        for (const std::string& b : kEveryButton)
            EXPECT_EQ(interactable(b), expected.count(b) == 1) << b << " after: " << event;
    }
};

TEST_F(Gating, EachEventOfADrinkOpensAndClosesItsButtons) {
    // Opened by hand rather than with openLevel, which would wait past the moment before the first
    // order, when all buttons must be closed.
    open({.level = 20, .activeLevel = 20});
    expectOnlyOpen({}, "the scene starts");
    run(2.55);
    // Replaces the random order with one that the drink below differs from in each slot, so the
    // finished drink is not served and can still be discarded.
    generator().orders = kOrder;

    const auto tap = [](const char* b) { return [b](StationTest& t) { t.tapAt(b); }; };
    const auto wait = [](double s) { return [s](StationTest& t) { t.run(s); }; };
    const DrinkRecord none{};
    DrinkRecord d = none;
    // Changes the running drink and returns a copy of it. Braced lists evaluate from left to
    // right, so the rows add up: the glass row holds only slot 7, the first juice row slots 7 and
    // 0, and a plain d in a waiting row repeats the drink so far.
    const auto with = [&d](std::size_t slot, const char* code) {
        d[slot] = code;
        return d;
    };
    // A press closes all the buttons, the discard included, until its animation ends. After that
    // the groups not yet used reopen, except that candy waits for the cream: it is missing after
    // the second juice and appears once the cream has ended.
    const std::vector<Step> steps = {
        {"the order arrived", wait(0), kGlass, none},
        {"the glass", tap("Glass3Btn"), join({&kJuice, &kDiscard}), with(7, "Glass2")},
        {"the first juice", tap("CarrotJuiceBtn"), {}, with(0, "Juice1")},
        {"2.5 s later", wait(2.5), join({&kJuice, &kDiscard}), d},
        {"the second juice", tap("OrangeJuiceBtn"), {}, with(1, "Juice2")},
        {"2.5 s later", wait(2.5), join({&kFruit, &kStraw, &kIce, &kCream, &kDiscard}), d},
        {"a fruit", tap("LemonToppingBtn"), {}, with(2, "Fruit3")},
        {"the fruit's end", wait(1.0), join({&kStraw, &kIce, &kCream, &kDiscard}), d},
        {"the cream", tap("CreamBtn"), {}, with(3, "Cream1")},
        {"the cream's end", wait(1.0), join({&kStraw, &kIce, &kCandy, &kDiscard}), d},
        {"the candy", tap("CandyToppingBtn"), {}, with(4, "Candy1")},
        {"the candy's end", wait(0.9), join({&kStraw, &kIce, &kDiscard}), d},
        {"the ice", tap("IceBtn"), {}, with(5, "Ice0")},
        {"the ice's end", wait(0.9), join({&kStraw, &kDiscard}), d},
        {"the spiral straw", tap("SprialStrawBtn"), {}, with(6, "Straw1")},
        {"the straw's end", wait(1.3), kDiscard, d},
        {"the discard", tap("BaskitBtn"), kGlass, none},
    };
    // The steps share one scene and each builds on the last, so a row cannot be moved or left out
    // on its own.
    for (const Step& step : steps) {
        step.act(*this);
        expectOnlyOpen(step.open, step.event);
        EXPECT_EQ(station().OrderButtonNumbers, step.drink) << "after: " << step.event;
    }
}

TEST_F(Gating, TheToppingsOpenOnlyAfterTheSecondJuiceAndAThirdCannotBePoured) {
    openLevel();
    tapAt("Glass1Btn");
    tapAt("MangoJuiceBtn");
    // Stops just short of the 2.5 s pour, and the next 0.05 s completes it, which pins the moment
    // of reopening from both sides.
    run(2.45);
    EXPECT_FALSE(interactable("MangoJuiceBtn"));
    run(0.05);
    EXPECT_TRUE(interactable("MangoJuiceBtn"));
    for (const std::string& b : join({&kFruit, &kStraw, &kIce, &kCream, &kCandy})) EXPECT_FALSE(interactable(b)) << b;
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("MangoJuiceBtn");  // closed: the tap goes nowhere
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 2);
    EXPECT_EQ(station().OrderButtonNumbers[slot::kJuice1], "Juice0");
    // Candy stays shut here because no cream has been added, while the four other groups are open.
    EXPECT_FALSE(UiContoller::CandyBool);
    EXPECT_TRUE(UiContoller::FruitsBool && UiContoller::IceBool && UiContoller::StrawBool && UiContoller::CreamBool);
}

TEST_F(Gating, EitherIceOrEitherStrawClosesItsWholeGroup) {
    // Each pass opens the level afresh, so the group closed by one button does not carry over to
    // the next.
    for (const char* first : {"IceBtn", "FlavouredIceBtn", "StrawBtn", "SprialStrawBtn"}) {
        SCOPED_TRACE(first);
        openLevel();
        tapAt("Glass1Btn");
        tapAt("MangoJuiceBtn");
        run(2.5);
        tapAt("MangoJuiceBtn");
        run(2.5);
        tapAt(first);
        // Long enough for either animation: the timeline above gives ice 0.9 s and a straw 1.3 s.
        run(1.3);
        const bool ice = std::string(first).find("Ice") != std::string::npos;
        for (const std::string& b : ice ? kIce : kStraw) EXPECT_FALSE(interactable(b)) << b;
        for (const std::string& b : ice ? kStraw : kIce) EXPECT_TRUE(interactable(b)) << b;
        // The expected code is the group name plus 1 for the flavoured or spiral kind, else 0:
        // SprialStrawBtn gives Straw1 and IceBtn gives Ice0.
        EXPECT_EQ(station().OrderButtonNumbers[ice ? slot::kIce : slot::kStraw],
                  std::string(ice ? "Ice" : "Straw") + (std::string(first).find("Flavoured") != std::string::npos ||
                                                                std::string(first).find("Sprial") != std::string::npos
                                                            ? "1"
                                                            : "0"));
    }
}

// ---- the warning pulse and the discard ---------------------------------------------------------

TEST_F(Gating, AWrongGlassStartsThePulseWhichTheDiscardStops) {
    openLevel();
    generator().orders = kOrder;
    tapAt("Glass2Btn");  // the order wants glass 0
    EXPECT_TRUE(pulsing());
    run(0.3);
    EXPECT_GT(obj("trash").localScale().x, 1.01f);
    tapAt("MangoJuiceBtn");  // a pour holds the discard button and freezes the pulse
    const Vec3 frozen = obj("trash").localScale();
    run(1);
    EXPECT_EQ(obj("trash").localScale(), frozen);
    // With the second before it, this makes 2.5 s, the length of the pour, after which the pulse
    // moves again.
    run(1.5);
    EXPECT_NE(obj("trash").localScale(), frozen);

    tapAt("BaskitBtn");
    EXPECT_FALSE(pulsing());
    EXPECT_EQ(obj("trash").localScale(), (Vec3{1, 1, 1}));
    // The scale alone could be back at 1 while a tween still runs, so the count must be zero too,
    // and a further second must change nothing.
    EXPECT_EQ(world().tweens().countFor(obj("trash")), 0u);
    run(1);
    EXPECT_EQ(obj("trash").localScale(), (Vec3{1, 1, 1}));
    // The next difference starts a new pulse.
    tapAt("Glass1Btn");
    EXPECT_FALSE(pulsing());
    // The glass now matches, but the order wants Juice0 and this is Juice1; the pulse is looked
    // for once the pour has ended.
    tapAt("CarrotJuiceBtn");
    run(2.5);
    EXPECT_TRUE(pulsing());
}

TEST_F(Gating, AToppingTheOrderLacksStartsThePulseWhenItsAnimationEnds) {
    openLevel();
    DrinkRecord order = kOrder;
    // Candy needs cream first, so the order is given cream; otherwise the cream itself would
    // differ from it and start the pulse early.
    order[slot::kCream] = "Cream1";
    generator().orders = order;
    tapAt("Glass1Btn");
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("CreamBtn");
    run(1.0);
    tapAt("CandyToppingBtn");  // no candy in this order
    // 0.85 s and then 0.05 s more bracket the candy's 0.9 s animation: no pulse just before its
    // end, a pulse at it.
    run(0.85);
    EXPECT_FALSE(pulsing());
    run(0.05);
    EXPECT_TRUE(pulsing());
}

TEST_F(Gating, TheDiscardEmptiesTheGlassAndKeepsTheOrderTheStockAndTheFlags) {
    openLevel();
    generator().orders = kOrder;
    tapAt("Glass2Btn");
    tapAt("MangoJuiceBtn");
    run(2.5);
    tapAt("CarrotJuiceBtn");
    run(2.5);
    tapAt("OrangeToppingBtn");
    run(1.0);
    tapAt("FlavouredIceBtn");
    run(0.9);
    tapAt("StrawBtn");
    run(1.3);
    // Set by hand so that the checks after the discard show these flags being cleared, not merely
    // still false.
    play().Match0 = play().MatchAll = true;
    // Taken after the pour, so the later comparison shows that discarding does not give the juice
    // back.
    const float mango = obj("mango").sprite().size->y;
    const float clock = SelectionScene::TimeNumber;

    tapAt("BaskitBtn");
    EXPECT_EQ(station().OrderButtonNumbers, DrinkRecord{});
    EXPECT_EQ(generator().orders, kOrder);
    EXPECT_TRUE(GamePlay::Cheking);
    EXPECT_FALSE(play().Match0);
    EXPECT_FALSE(play().MatchAll);
    EXPECT_TRUE(play().Match3);  // the order has no cream: the emptied slot matches it at once
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 0);
    EXPECT_EQ(UiContoller::NumberOfButton, 0);
    EXPECT_EQ(UiContoller::MainGlassNumber, 1);
    for (const char* part : {"MainGlass", "MGlassF1", "MainFruit", "MFIce1", "MFIce5", "MainStraw"})
        EXPECT_EQ(alpha(part), 0) << part;
    EXPECT_EQ(alpha("FIce1"), 1);  // the flavoured ice left in the hand stays
    for (const char* layer : {"MainGlassLiquid0", "MainGlassLiquid1"})
        EXPECT_EQ(obj(layer).sprite().size, (Vec2{0.71f, 0})) << layer;
    EXPECT_EQ(obj("mango").sprite().size->y, mango);
    EXPECT_TRUE(play().timerS);  // the clock goes on, by the one frame of the tap
    EXPECT_NEAR(SelectionScene::TimeNumber, clock - 1.0f / 60, 1e-4);
    // The groups used keep their flags until the toppings open again.
    EXPECT_FALSE(UiContoller::FruitsBool);
    EXPECT_FALSE(UiContoller::IceBool);
    EXPECT_FALSE(UiContoller::StrawBool);
    // Cream was opened by the second juice and not used in this drink, so its flag is still set.
    EXPECT_TRUE(UiContoller::CreamBool);
}

// ---- from a served drink to the next customer's glass ------------------------------------------

struct ServedCase {
    const char* name;
    int level;
    std::vector<std::size_t> toppings;  // slots in the order they are added
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ServedCase& c, std::ostream* out) { *out << c.name; }

// Gating supplies the fixture and WithParamInterface adds GetParam, so the parameterized test can
// share the helpers of the plain ones.
class ServedWindow : public Gating, public ::testing::WithParamInterface<ServedCase> {
protected:
    // Builds the order drawn, the toppings in the case's order; returns at the last press.
    void buildInOrder(const DrinkRecord& order, const std::vector<std::size_t>& toppings) {
        tapAt(buttonFor(order[slot::kGlass]));
        tapAt(buttonFor(order[slot::kJuice0]));
        run(2.5);
        tapAt(buttonFor(order[slot::kJuice1]));
        run(2.5);
        // Waits before a topping rather than after it, so the function returns at the frame of the
        // last press, where the window under test begins. Slots the order leaves empty are
        // skipped, as buttonFor throws on an empty code.
        for (std::size_t i = 0; i < toppings.size(); ++i) {
            if (order[toppings[i]].empty()) continue;
            if (i > 0) run(1.3);  // the longest topping animation
            tapAt(buttonFor(order[toppings[i]]));
        }
    }
    bool glassArrived() { return interactable("Glass1Btn"); }
};

TEST_P(ServedWindow, NothingTappedUntilTheNextGlassPaysChangesOrCarriesTheDrink) {
    const ServedCase& c = GetParam();
    openLevel(c.level, c.level);
    // A copy, because the generator's order is replaced when the next customer comes.
    const DrinkRecord order = generator().orders;
    // Marks the place in the log, so that lines written before this drink do not count.
    const std::size_t served = log.lines.size();
    buildInOrder(order, c.toppings);
    ASSERT_EQ(linesSince(served).back(), "All is done");
    const int pay = GamePlay::PerOrderCoins;

    // Every station button, again and again, until the next customer's glass is in.
    int rounds = 0;
    // The limit of 40 rounds makes an order that never arrives fail at the assertion below instead
    // of looping forever.
    for (; !glassArrived() && rounds < 40; ++rounds) {
        for (const std::string& b : kEveryButton) {
            EXPECT_FALSE(interactable(b)) << b << " is open " << rounds * 0.1 << " s after the drink was served";
            tapAt(b);
        }
        run(0.1);
    }
    ASSERT_TRUE(glassArrived()) << "no next order";
    const std::vector<std::string> lines = linesSince(served);
    // Exactly one completion and one payment: none of the taps made in between may serve the same
    // drink again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "All is done"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "My Coins is " + std::to_string(pay)), 1);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, pay);
    EXPECT_EQ(station().OrderButtonNumbers, DrinkRecord{});
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 0);

    // The next drink is built from its glass as any other.
    const DrinkRecord next = generator().orders;
    build(next);
    EXPECT_EQ(linesSince(served).back(), "All is done");
    // The payment follows the last press with a delay, so the total is read only after a wait.
    run(2);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 2 * pay);
}

// Each level is served once with the straw last and once with the fruit last, since either can
// complete the drink. A case must list all the slots its order may fill, or the drink stays
// unfinished and the completion line is missing.
INSTANTIATE_TEST_SUITE_P(
    LastTopping, ServedWindow,
    ::testing::Values(ServedCase{"level 2, straw last", 2, {slot::kFruit, slot::kStraw}},
                      ServedCase{"level 2, fruit last", 2, {slot::kStraw, slot::kFruit}},
                      ServedCase{"level 20, straw last",
                                 20,
                                 {slot::kFruit, slot::kCream, slot::kCandy, slot::kIce, slot::kStraw}},
                      ServedCase{"level 20, fruit last",
                                 20,
                                 {slot::kStraw, slot::kIce, slot::kCream, slot::kCandy, slot::kFruit}}));

TEST_F(Gating, ADiscardGlassAndTwoJuicesRightAfterServingLeaveTheNextDrinkWhole) {
    // Once a way to end the game: serve, discard, glass, two juices, then the next order.
    openLevel();
    build(generator().orders);
    // Just past the straw's 1.3 s animation but before the next customer's glass, so the discard,
    // glass and juice taps that follow must all do nothing.
    run(1.4);
    tapAt("BaskitBtn");
    tapAt("Glass1Btn");
    tapAt("MangoJuiceBtn");
    run(0.1);
    tapAt("CarrotJuiceBtn");
    run(2.6);
    ASSERT_TRUE(interactable("Glass1Btn"));
    tapAt("Glass1Btn");
    tapAt("OrangeJuiceBtn");
    // Orange must land in the first juice slot with the counter at 1; had an earlier tap been
    // carried over, either would differ.
    EXPECT_EQ(station().OrderButtonNumbers[slot::kJuice0], "Juice2");
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 1);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
}

TEST_F(Gating, AJuicePressAfterTwoLayersIsIgnored) {
    openLevel();
    tapAt("Glass1Btn");
    tapAt("MangoJuiceBtn");
    run(2.5);
    // The counter reaches 2 at this press, not when the pour ends, so the call below comes while
    // the second layer is still pouring.
    tapAt("CarrotJuiceBtn");
    const DrinkRecord drink = station().OrderButtonNumbers;
    // Calling the handler directly skips the button's closed state and tests the handler's own
    // limit of two layers.
    station().JuiceBtn(2);  // as a press would, were the button open
    EXPECT_EQ(station().OrderButtonNumbers, drink);
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 2);
    // Still 1 from the carrot press; had the extra press been taken, it would hold the 2 passed
    // above.
    EXPECT_EQ(UiContoller::NumberOfButton, 1);
}

}  // namespace
}  // namespace sip::testing
