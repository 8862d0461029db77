// The mini-game's scripted sequence on the real scene: the first bowl tips its cubes into
// the crusher, the crusher's switch crushes them into the second bowl, the second bowl
// pours into the blender, the blender's switch fills it with juice, and the blender can
// be carried away.

#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "support.h"

namespace sip::testing {
namespace {

using test::near;

TEST_F(MinigameTest, TheWholeSequenceFromTheFirstBowlToTheDraggableBlender) {
    // Only the first bowl is armed, half a second after the start.
    run(0.45);
    EXPECT_FALSE(has<Drag>("Bowl"));
    run(0.1);
    ASSERT_TRUE(has<Drag>("Bowl"));
    EXPECT_FALSE(has<Drag>("Bowl2"));
    EXPECT_FALSE(has<Drag>("Blender"));
    EXPECT_FALSE(has<Buttons>("CrushBachineBtn")) << "the crusher waits for its ice";
    EXPECT_FALSE(has<Buttons>("OnBtn"));

    // Into the crusher's rectangle: dropped at once, with the pointer still down.
    press("Bowl");
    moveTo({2.6f, 1.1f, 0});
    EXPECT_FALSE(has<Drag>("Bowl"));
    EXPECT_FALSE(obj("Bowl").hasCollider());
    EXPECT_TRUE(near(obj("Bowl").localPosition(), {3.31f, 1.74f, 0}));
    EXPECT_TRUE(near(obj("Bowl").localScale(), {0.8f, 0.8f, 0}));
    release();
    EXPECT_TRUE(near(obj("Bowl").localPosition(), {3.31f, 1.74f, 0})) << "the release does not take it back";
    EXPECT_EQ(order("Bowl"), 50) << "a dropped bowl keeps the orders it was carried with";
    EXPECT_EQ(order("Ice1"), 51);
    EXPECT_EQ(order("BowlFront"), 52);

    // It tips over one second, linearly (32 frames of 60 since the drop, counting the drop's
    // own and the release's); then the cubes leave it for the hopper.
    run(0.5);
    EXPECT_NEAR(obj("Bowl").localEulerAngles().z, 109.36f * 32 / 60, 0.01f);
    EXPECT_EQ(obj("Ice1").parent(), &obj("Bowl"));
    run(0.5);
    EXPECT_NEAR(obj("Bowl").localEulerAngles().z, 109.36f, 2.0f);
    for (const char* ice : {"Ice1", "Ice2", "Ice3", "Ice4"}) EXPECT_EQ(obj(ice).parent(), &obj("ShopScene")) << ice;
    run(0.5);
    EXPECT_TRUE(near(obj("Ice1").localPosition(), {2.722f, 0.698f, 0}));
    EXPECT_TRUE(near(obj("Ice2").localPosition(), {3.08f, 0.695f, 0}));
    EXPECT_TRUE(near(obj("Ice3").localPosition(), {2.38f, 0.769f, 0}));
    EXPECT_TRUE(near(obj("Ice4").localPosition(), {2.622f, 0.875f, 0}));
    EXPECT_TRUE(has<Buttons>("CrushBachineBtn")) << "the cubes are in: the crusher is armed";
    // Upright again, then it bounces away.
    run(1.0);
    EXPECT_NEAR(obj("Bowl").localEulerAngles().z, 0, 2.0f);
    run(1.0);
    EXPECT_TRUE(near(obj("Bowl").localPosition(), {5.330002f, -1.440001f, 0}));
    EXPECT_FALSE(has<Drag>("Bowl2")) << "only the crushing arms the second bowl";

    // The crusher's switch: the cubes go down into the blades while the crushed ice grows.
    tap("CrushBachineBtn");
    EXPECT_FALSE(has<Buttons>("CrushBachineBtn"));
    EXPECT_FALSE(obj("CrushBachineBtn").hasCollider());
    run(1.0);
    EXPECT_NEAR(obj("CrushIce1").localScale().x, (0.12f + 1) / 2, 0.03f);
    EXPECT_FALSE(has<Drag>("Bowl2"));
    run(1.05);
    EXPECT_TRUE(near(obj("Ice1").localPosition(), {2.702f, 0.12f, 0}));
    EXPECT_TRUE(near(obj("Ice2").localPosition(), {3.059999f, 0.1169999f, 0}));
    EXPECT_TRUE(near(obj("Ice3").localPosition(), {2.36f, 0.191f, 0}));
    EXPECT_TRUE(near(obj("Ice4").localPosition(), {2.602f, 0.2969999f, 0}));
    EXPECT_TRUE(near(obj("CrushIce1").localScale(), {1, 1, 1}));
    ASSERT_TRUE(has<Drag>("Bowl2"));

    // The second bowl over the blender: dropped on its spot, its scale as it was.
    run(0.05);
    dropBowl2OnBlender();
    EXPECT_FALSE(has<Drag>("Bowl2"));
    EXPECT_FALSE(obj("Bowl2").hasCollider());
    EXPECT_TRUE(near(obj("Bowl2").localPosition(), {-0.8f, 1.72f, 0}));
    EXPECT_TRUE(near(obj("Bowl2").localScale(), {1, 1, 1}));
    EXPECT_EQ(order("Bowl2"), 50);
    EXPECT_EQ(order("IceLayer"), 51);
    EXPECT_EQ(order("BowlFront2"), 52);
    run(1.0);
    EXPECT_NEAR(obj("Bowl2").localEulerAngles().z, 66.64f, 1.5f);
    // The pour: the blender's layer grows in while the bowl's layer slides out.
    run(2.0);
    EXPECT_TRUE(near(obj("BlenderLayer").localScale(), {0.6793229f, 0.8964518f, 0}));
    EXPECT_TRUE(near(obj("BlenderLayer").localPosition(), {-0.08491353f, -0.593276f, 0}));
    EXPECT_TRUE(near(obj("IceLayer").localScale(), {0.79f, -0.24f, 0}));
    EXPECT_TRUE(near(obj("IceLayer").localPosition(), {0.1f, -0.24f, 0}));
    run(1.0);
    EXPECT_NEAR(obj("Bowl2").localEulerAngles().z, 0, 1.5f);
    EXPECT_FALSE(has<Buttons>("OnBtn"));
    run(1.05);
    EXPECT_TRUE(near(obj("Bowl2").localPosition(), {0.44f, -1.71f, 0}));
    ASSERT_TRUE(has<Buttons>("OnBtn")) << "the blender's switch is armed once the bowl has bounced away";

    // The blender's switch: half a second later the juice rises, a step a frame.
    const Vec2 empty = juiceSize();
    tap("OnBtn");
    EXPECT_FALSE(has<Buttons>("OnBtn"));
    EXPECT_FALSE(obj("OnBtn").hasCollider());
    run(0.45);
    EXPECT_EQ(juiceSize(), empty);
    run(0.1);
    EXPECT_GT(juiceSize().y, empty.y);
    EXPECT_FLOAT_EQ(juiceSize().x, 1.92f);
    EXPECT_FALSE(has<Drag>("Blender"));
    EXPECT_FLOAT_EQ(obj("BlenderLayer").sprite().color.a, 1);
    run(3.5);
    EXPECT_GE(juiceSize().y, 1.965364f);
    EXPECT_LT(juiceSize().y, 1.965364f + 0.011f) << "it stops at the first step that reaches the top";
    EXPECT_FLOAT_EQ(juiceSize().x, 1.92f);
    EXPECT_EQ(obj("BlenderLayer").sprite().color, Color::white(0));
    EXPECT_TRUE(has<Drag>("Blender"));
}

// The vertical scale goes to -0.24, not 0.24: the layer shrinks through zero height and
// ends mirrored.
TEST_F(MinigameTest, TheSecondBowlsIceLayerPassesThroughZeroAndEndsMirrored) {
    bowlDraggable();
    iceCrushed();
    const float startHeight = obj("IceLayer").localScale().y;
    ASSERT_GT(startHeight, 0);
    dropBowl2OnBlender();
    run(1.0 + 2.0 * 0.5);
    EXPECT_GT(obj("IceLayer").localScale().y, 0);
    run(2.0 * 0.48);
    EXPECT_LT(obj("IceLayer").localScale().y, 0);
    run(0.1);
    EXPECT_FLOAT_EQ(obj("IceLayer").localScale().y, -0.24f);
    EXPECT_FLOAT_EQ(obj("IceLayer").localScale().x, 0.79f);
}

TEST_F(MinigameTest, EachSwitchWorksOnce) {
    bowlPoured();
    tap("CrushBachineBtn");
    EXPECT_FALSE(has<Buttons>("CrushBachineBtn"));
    EXPECT_FALSE(obj("CrushBachineBtn").hasCollider());
    run(1.0);
    tap("CrushBachineBtn");
    EXPECT_EQ(world().tweens().countFor(obj("CrushIce1")), 1u) << "a second tap starts no second crushing";
    run(1.05);
    EXPECT_TRUE(has<Drag>("Bowl2"));
    EXPECT_EQ(world().tweens().countFor(obj("CrushIce1")), 0u);

    bowl2Poured();
    ASSERT_TRUE(has<Buttons>("OnBtn"));
    tap("OnBtn");
    EXPECT_FALSE(has<Buttons>("OnBtn"));
    EXPECT_FALSE(obj("OnBtn").hasCollider());
    run(0.6);
    tap("OnBtn");
    run(0.1);
    const float before = juiceSize().y;
    frame();
    EXPECT_NEAR(juiceSize().y - before, 0.01f, 1e-4f) << "one filling, one step a frame";
}

// A switch tapped before its bowl has poured says why nothing happens: a short hint,
// and the place its bowl goes lit up (once the bowl is there, the hint asks to wait).
// Nothing else changes: no cube moves, no ice is crushed, nothing is armed.
struct EarlyTap {
    const char* when;
    int stage;  // 0 the start, 1 the first bowl tipping, 2 the ice crushed, 3 the second bowl pouring
    const char* machineSwitch;
    const char* hint;
    const char* place;  // lit up, or none
};
void PrintTo(const EarlyTap& c, std::ostream* os) { *os << c.machineSwitch << " " << c.when; }

class EarlySwitch : public MinigameTest, public ::testing::WithParamInterface<EarlyTap> {};

TEST_P(EarlySwitch, SaysWhyAndLightsUpTheBowlsPlace) {
    const EarlyTap& c = GetParam();
    bowlDraggable();
    if (c.stage >= 1) {
        dropBowlOnCrusher();
        run(0.5);
    }
    if (c.stage >= 2) {
        run(3.1);
        iceCrushed();
    }
    if (c.stage >= 3) {
        dropBowl2OnBlender();
        run(1.5);
    }
    const Vec3 cube = obj("Ice1").position();
    const Vec3 crushed = obj("CrushIce1").localScale();
    const Vec2 juice = juiceSize();
    EXPECT_FALSE(obj("ShopHint").activeSelf());
    tap(c.machineSwitch);
    ASSERT_TRUE(obj("ShopHint").activeSelf());
    EXPECT_EQ(obj("ShopHintText").text().text, c.hint);
    for (const char* place : {"CrusherPlace", "BlenderPlace"})
        EXPECT_EQ(obj(place).sprite().color.a > 0, c.place && std::string(place) == c.place) << place;
    EXPECT_TRUE(obj(c.machineSwitch).hasCollider()) << "it still takes the taps that come later";
    run(0.3);
    if (c.stage < 1) {
        EXPECT_TRUE(near(obj("Ice1").position(), cube));
    }
    EXPECT_TRUE(near(obj("CrushIce1").localScale(), crushed));
    EXPECT_EQ(juiceSize(), juice);
    run(2.5);
    EXPECT_FALSE(obj("ShopHint").activeSelf()) << "the hint goes by itself";
    for (const char* place : {"CrusherPlace", "BlenderPlace"}) EXPECT_EQ(obj(place).sprite().color.a, 0) << place;
}

INSTANTIATE_TEST_SUITE_P(
    Minigame, EarlySwitch,
    ::testing::Values(EarlyTap{"at the start", 0, "CrushBachineBtn", "Put the ice in the crusher first",
                               "CrusherPlace"},
                      EarlyTap{"while the bowl tips", 1, "CrushBachineBtn", "Wait for the ice to go in", nullptr},
                      EarlyTap{"at the start", 0, "OnBtn", "Put the crushed ice in first", "BlenderPlace"},
                      EarlyTap{"with the ice crushed", 2, "OnBtn", "Put the crushed ice in first",
                               "BlenderPlace"},
                      EarlyTap{"while the second bowl pours", 3, "OnBtn", "Wait for the ice to go in", nullptr}));

// The lit place is where the bowl is let go to drop: its machine's drop rectangle.
TEST_F(MinigameTest, TheLitPlaceIsTheDropRectangle) {
    struct Place {
        const char* machineSwitch;
        const char* place;
        Vec2 centre, size;
    };
    for (const Place& p : {Place{"CrushBachineBtn", "CrusherPlace", {2.64f, 0.955f}, {2.22f, 2.43f}},
                           Place{"OnBtn", "BlenderPlace", {-2.285f, 1.19f}, {2.59f, 2.44f}}}) {
        SCOPED_TRACE(p.place);
        tap(p.machineSwitch);
        EXPECT_TRUE(near(obj(p.place).position(), {p.centre.x, p.centre.y, 0}));
        ASSERT_TRUE(obj(p.place).sprite().size);
        EXPECT_NEAR(obj(p.place).sprite().size->x * obj(p.place).localScale().x, p.size.x, 0.25f);
        EXPECT_NEAR(obj(p.place).sprite().size->y * obj(p.place).localScale().y, p.size.y, 0.25f);
    }
}

// The crusher is armed once the cubes are in its hopper: then a tap crushes, with no hint.
TEST_F(MinigameTest, TheCrusherSwitchIsArmedOnceTheCubesAreIn) {
    bowlDraggable();
    EXPECT_FALSE(has<Buttons>("CrushBachineBtn"));
    dropBowlOnCrusher();
    run(1.45);
    EXPECT_FALSE(has<Buttons>("CrushBachineBtn")) << "the cubes are still falling";
    run(0.1);
    ASSERT_TRUE(has<Buttons>("CrushBachineBtn"));
    tap("CrushBachineBtn");
    EXPECT_FALSE(obj("ShopHint").activeSelf());
    run(2.1);
    EXPECT_TRUE(near(obj("CrushIce1").localScale(), {1, 1, 1}));
    EXPECT_TRUE(has<Drag>("Bowl2"));
}

// The blender's switch gets its Buttons only when the second bowl has bounced away.
TEST_F(MinigameTest, TheBlenderSwitchDoesNothingBeforeTheSecondBowlHasBouncedAway) {
    const Vec2 empty = juiceSize();
    const auto tapDoesNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        tap("OnBtn");
        EXPECT_FALSE(has<Buttons>("OnBtn"));
        EXPECT_TRUE(obj("OnBtn").hasCollider());
        run(0.6);
        EXPECT_EQ(juiceSize(), empty);
        EXPECT_FALSE(has<Drag>("Blender"));
    };
    tapDoesNothing("at the start");
    bowlPoured();
    iceCrushed();
    tapDoesNothing("with the ice crushed");
    dropBowl2OnBlender();
    run(1.5);
    tapDoesNothing("while the bowl pours");
    run(4.5 - 1.5 - 0.6 - 0.6);
    tapDoesNothing("while the bowl bounces away");
    run(0.5);
    ASSERT_TRUE(has<Buttons>("OnBtn"));
    tap("OnBtn");
    run(0.6);
    EXPECT_GT(juiceSize().y, empty.y);
}

// The filling checks the height before each step: a juice already at the top fills
// nothing, not even its width, and the blender is free right after the half second.
struct TallJuice {
    float height;
    Vec2 filled;
};
class JuiceAlreadyTall : public MinigameTest, public ::testing::WithParamInterface<TallJuice> {};

TEST_P(JuiceAlreadyTall, FreesTheBlenderAfterTheHalfSecond) {
    obj("BlenderJuice").sprite().size = Vec2{1.5f, GetParam().height};
    obj("ShopScene").require<Shop>().BlenderJuiceFilling();
    run(0.45);
    EXPECT_FLOAT_EQ(obj("BlenderLayer").sprite().color.a, 1);
    EXPECT_FALSE(has<Drag>("Blender"));
    run(0.1);
    EXPECT_FLOAT_EQ(obj("BlenderLayer").sprite().color.a, 0);
    EXPECT_TRUE(has<Drag>("Blender"));
    EXPECT_FLOAT_EQ(juiceSize().x, GetParam().filled.x);
    EXPECT_FLOAT_EQ(juiceSize().y, GetParam().filled.y);
}

INSTANTIATE_TEST_SUITE_P(Minigame, JuiceAlreadyTall,
                         ::testing::Values(TallJuice{1.965364f, {1.5f, 1.965364f}},  // exactly full
                                           TallJuice{3.0f, {1.5f, 3.0f}},            // taller than the jar
                                           TallJuice{1.96f, {1.92f, 1.97f}}));       // one step short

TEST_F(MinigameTest, TheHomeButtonOrTheBackKeyLeavesForTheMainMenu) {
    bowlDraggable();
    tap("BackBtn");
    EXPECT_EQ(world().sceneName(), "MainMenu");

    // The back key acts as it is let go, so the menu never sees it held.
    world().openSceneNow("ShopScene");
    bowlDraggable();
    input().setBackKey(true);
    run(0.1);
    EXPECT_EQ(world().sceneName(), "ShopScene");
    input().setBackKey(false);
    frame();
    EXPECT_EQ(world().sceneName(), "MainMenu");
    run(0.5);
    EXPECT_FALSE(world().object("ExitPopBg").activeSelf());
}

}  // namespace
}  // namespace sip::testing
