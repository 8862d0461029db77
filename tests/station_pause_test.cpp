// Pausing the game stands every station animation and wait still; resuming goes on.

#include <functional>

#include "station_fixture.h"

namespace sip::testing {
namespace {

// One animation or wait to freeze: the taps in `before` bring the station to the point where
// `press` starts it, and `read` samples what it changes. The samples are compared whole, so under
// pause no value may differ, while after resuming one changed value is enough.
struct Moving {
    const char* what;
    std::vector<const char*> before;  // taps, each after the last has finished
    const char* press;
    // What the animation changes, read as numbers.
    std::function<std::vector<float>(StationTest&)> read;
};

void PrintTo(const Moving& m, std::ostream* out) { *out << m.what; }

std::vector<float> rotationOf(StationTest& t, const char* name) {
    return {t.world().object(name).eulerAngles().z};
}
std::vector<float> placeOf(StationTest& t, const char* name) {
    const Vec3 p = t.world().object(name).localPosition();
    return {p.x, p.y};
}
// A button's state as 1 or 0, so that a wait which only opens buttons can be compared like a
// moving part.
float open(StationTest& t, const char* button) { return t.world().object(button).button().interactable ? 1 : 0; }

const std::vector<const char*> kToppingsOpen = {"Glass1Btn", "MangoJuiceBtn", "MangoJuiceBtn"};
// The taps are taken by value, so adding one leaves the shared list as it was.
std::vector<const char*> after(std::vector<const char*> taps, const char* more) {
    taps.push_back(more);
    return taps;
}

class Paused : public StationTest, public ::testing::WithParamInterface<Moving> {};

TEST_P(Paused, EveryAnimationStandsStillUntilTheGameResumes) {
    const Moving& m = GetParam();
    openLevel();
    // With the order's glass fixed as kind 0, Glass1Btn is right in the cases that use it, and
    // Glass3Btn, kind 2, is surely wrong in the pulse case.
    generator().orders[slot::kGlass] = "Glass0";
    for (const char* b : m.before) {
        tapAt(b);
        run(2.6);
    }
    tapAt(m.press);
    // Long enough to be under way, short enough not to have finished when the pause comes.
    run(0.2);
    play().PauseBtn();
    // Sampled after pausing, so the frames before the pause cannot count as movement.
    const std::vector<float> held = m.read(*this);
    run(3);
    EXPECT_EQ(m.read(*this), held);
    play().ResumeBtn();
    // Together with the 0.2 s before the pause this makes 2.65 s of running time, past the 2.5 s a
    // juice takes to open the next buttons.
    run(2.45);
    EXPECT_NE(m.read(*this), held);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnimation, Paused,
    ::testing::Values(
        Moving{"the pour", {"Glass1Btn"}, "MangoJuiceBtn",
               [](StationTest& t) {
                   GameObject& w = t.world().object("MainGlass");
                   return std::vector<float>{t.world().object("mango").sprite().size->y,
                                             t.world().object("MainGlassLiquid0").sprite().size->y, w.localPosition().x};
               }},
        Moving{"the wait for the second juice", {"Glass1Btn"}, "MangoJuiceBtn",
               [](StationTest& t) { return std::vector<float>{open(t, "CarrotJuiceBtn"), open(t, "BaskitBtn")}; }},
        Moving{"the wait for the toppings", {"Glass1Btn", "MangoJuiceBtn"}, "MangoJuiceBtn",
               [](StationTest& t) { return std::vector<float>{open(t, "OrangeToppingBtn"), open(t, "BaskitBtn")}; }},
        Moving{"the fruit", kToppingsOpen, "OrangeToppingBtn", [](StationTest& t) { return rotationOf(t, "arm"); }},
        Moving{"the cream", kToppingsOpen, "CreamBtn", [](StationTest& t) { return rotationOf(t, "ArmScoop"); }},
        Moving{"the candy", after(kToppingsOpen, "CreamBtn"), "CandyToppingBtn",
               [](StationTest& t) { return placeOf(t, "HandCandy5"); }},
        Moving{"the ice", kToppingsOpen, "IceBtn", [](StationTest& t) { return placeOf(t, "HandIce5"); }},
        Moving{"the flavoured ice", kToppingsOpen, "FlavouredIceBtn",
               [](StationTest& t) { return placeOf(t, "FlavouredHandIce5"); }},
        Moving{"the straw", kToppingsOpen, "StrawBtn", [](StationTest& t) { return rotationOf(t, "StrawArm"); }},
        Moving{"the spiral straw", kToppingsOpen, "SprialStrawBtn",
               [](StationTest& t) { return rotationOf(t, "SpiralArm"); }},
        Moving{"the warning pulse", {}, "Glass3Btn",  // the order's glass is another kind
               [](StationTest& t) { return std::vector<float>{t.world().object("trash").localScale().x}; }}));

TEST_F(StationTest, TheRefillAfterARewardWaitsWhilePaused) {
    openLevel();
    obj("Orange").sprite().size = Vec2{1.02f, 0};
    // Reward number 2 is the one that refills the orange juice, emptied just above.
    GamePlay::VideoBtnPressNumber = 2;
    play().OnSuccess();
    play().PauseBtn();
    // Two seconds would be ample for the refill, which needs at most 0.5 s once the game runs
    // again.
    run(2);
    EXPECT_EQ(obj("Orange").sprite().size->y, 0);
    play().ResumeBtn();
    run(0.5);
    EXPECT_EQ(obj("Orange").sprite().size->y, 1.471087f);
}

}  // namespace
}  // namespace sip::testing
