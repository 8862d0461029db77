// Dragging in the mini-game on the real scene: the drop rectangles and their strict
// bounds, the snap-back of a bowl released elsewhere, the blender that stays where it is
// put, the sorting orders of whatever is held, the cursor, and the drag events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/minigame/parameterless_event.h"

#include "minigame_fixture.h"
#include "scene_boxes.h"
#include "support.h"

namespace sip::testing {
namespace {

using test::near;

float above(float v) { return std::nextafter(v, 100.0f); }
float below(float v) { return std::nextafter(v, -100.0f); }

// A bowl held still at a local position, pressed at its own origin: the drag step puts
// it back on exactly that position, so each bound can be tested to the last bit.
struct DropCase {
    const char* name;
    const char* bowl;
    float x, y;
    bool drops;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropBounds : public MinigameTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropBounds, DropOnlyStrictlyInsideTheRectangle) {
    const DropCase& c = GetParam();
    bowlDraggable();
    if (std::string(c.bowl) == "Bowl2") iceCrushed();
    obj("Blender").setLocalPosition({-7, -3.5f, 0});  // out of the way of the presses
    ASSERT_TRUE(has<Drag>(c.bowl));
    GameObject& bowl = obj(c.bowl);
    bowl.setLocalPosition({c.x, c.y, 0});
    pressAt(bowl.position());
    if (c.drops) {
        EXPECT_FALSE(has<Drag>(c.bowl));
        EXPECT_FALSE(bowl.hasCollider());
        const Vec3 spot = std::string(c.bowl) == "Bowl" ? Vec3{3.31f, 1.74f, 0} : Vec3{-0.8f, 1.72f, 0};
        EXPECT_TRUE(near(bowl.localPosition(), spot));
    } else {
        ASSERT_TRUE(has<Drag>(c.bowl));
        EXPECT_EQ(bowl.localPosition(), (Vec3{c.x, c.y, 0})) << "held still, exactly where it was";
        release();
        EXPECT_TRUE(near(bowl.localPosition(), bowl.get<Drag>()->pos));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Minigame, DropBounds,
    ::testing::Values(
        DropCase{"bowl_inside", "Bowl", 2.5f, 1.0f, true},
        DropCase{"bowl_at_left_edge", "Bowl", 1.53f, 1.0f, false},
        DropCase{"bowl_just_inside_left_edge", "Bowl", above(1.53f), 1.0f, true},
        DropCase{"bowl_at_right_edge", "Bowl", 3.75f, 1.0f, false},
        DropCase{"bowl_just_inside_right_edge", "Bowl", below(3.75f), 1.0f, true},
        DropCase{"bowl_at_bottom_edge", "Bowl", 2.5f, -0.26f, false},
        DropCase{"bowl_just_inside_bottom_edge", "Bowl", 2.5f, above(-0.26f), true},
        DropCase{"bowl_at_top_edge", "Bowl", 2.5f, 2.17f, false},
        DropCase{"bowl_just_inside_top_edge", "Bowl", 2.5f, below(2.17f), true},
        DropCase{"bowl2_inside", "Bowl2", -2.0f, 1.0f, true},
        DropCase{"bowl2_at_left_edge", "Bowl2", -3.58f, 1.0f, false},
        DropCase{"bowl2_just_inside_left_edge", "Bowl2", above(-3.58f), 1.0f, true},
        DropCase{"bowl2_at_right_edge", "Bowl2", -0.99f, 1.0f, false},
        DropCase{"bowl2_just_inside_right_edge", "Bowl2", below(-0.99f), 1.0f, true},
        DropCase{"bowl2_at_bottom_edge", "Bowl2", -2.0f, -0.03f, false},
        DropCase{"bowl2_just_inside_bottom_edge", "Bowl2", -2.0f, above(-0.03f), true},
        DropCase{"bowl2_at_top_edge", "Bowl2", -2.0f, 2.41f, false},
        DropCase{"bowl2_just_inside_top_edge", "Bowl2", -2.0f, below(2.41f), true},
        DropCase{"bowl2_in_the_crushers_rectangle", "Bowl2", 2.5f, 1.0f, false},
        DropCase{"bowl_in_the_blenders_rectangle", "Bowl", -2.0f, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Carried, a bowl is drawn above everything with its layers; let go outside its
// rectangle, it goes back to where it started with the orders it rests at.
struct CarryCase {
    const char* bowl;
    std::vector<const char*> inner;
    const char* front;
    Vec3 away;  // a pointer point outside the bowl's drop rectangle
};
class Carry : public MinigameTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(Carry, ABowlLetGoElsewhereGoesBackWithItsOrders) {
    const CarryCase& c = GetParam();
    bowlDraggable();
    if (std::string(c.bowl) == "Bowl2") iceCrushed();
    GameObject& bowl = obj(c.bowl);
    const Vec3 start = bowl.localPosition();
    const int resting = order(c.bowl);
    bowl.setLocalPosition({start.x, start.y, 0.7f});  // a depth a drag step does not keep

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Vec3 grip = middleOf(c.bowl);
        press(c.bowl);
        EXPECT_EQ(order(c.bowl), 50);
        for (const char* layer : c.inner) EXPECT_EQ(order(layer), 51) << layer;
        EXPECT_EQ(order(c.front), 52);
        moveTo(c.away);
        const Vec3 held = bowl.position();
        EXPECT_TRUE(near(held, {c.away.x + start.x - grip.x, c.away.y + start.y - grip.y, 0}))
            << "it keeps the grip it was taken by";
        EXPECT_EQ(held.z, 0);
        input().setCursorVisible(false);
        release();
        EXPECT_TRUE(input().cursorVisible());
        EXPECT_TRUE(near(bowl.localPosition(), start));
        EXPECT_EQ(order(c.bowl), resting);
        for (const char* layer : c.inner) EXPECT_EQ(order(layer), 3) << layer;
        EXPECT_EQ(order(c.front), 4);
        EXPECT_TRUE(has<Drag>(c.bowl)) << "ready for another press";
    }
}

INSTANTIATE_TEST_SUITE_P(Minigame, Carry,
                         ::testing::Values(CarryCase{"Bowl", {"Ice1", "Ice2", "Ice3", "Ice4"}, "BowlFront", {-6, 2.5f, 0}},
                                           CarryCase{"Bowl2", {"IceLayer"}, "BowlFront2", {6, 3, 0}}),
                         [](const auto& info) { return std::string(info.param.bowl); });

TEST_F(MinigameTest, TheBlenderStaysWhereItIsPutAndKeepsItsOrders) {
    bowlPoured();
    iceCrushed();
    bowl2Poured();
    juiceFilled();
    ASSERT_TRUE(has<Drag>("Blender"));
    const Vec3 grip = middleOf("Blender");
    const Vec3 start = obj("Blender").position();
    press("Blender");
    moveTo({-5, 1, 0});
    EXPECT_EQ(order("BowlFront2"), 52) << "the blender lifts the second bowl's front";
    input().setCursorVisible(false);
    release();
    EXPECT_TRUE(input().cursorVisible());
    const Vec3 put{-5 + start.x - grip.x, 1 + start.y - grip.y, 0};
    EXPECT_TRUE(near(obj("Blender").position(), put));
    EXPECT_EQ(order("Blender"), 50);
    EXPECT_EQ(order("BlenderJuice"), 51);
    EXPECT_EQ(order("BowlFront2"), 4) << "and puts it down with the blender, under it";
    run(1);
    EXPECT_TRUE(near(obj("Blender").position(), put));

    // And again from where it now stands.
    press("Blender");
    moveTo({-4, 2, 0});
    release();
    EXPECT_TRUE(near(obj("Blender").position(), {put.x + 1, put.y + 1, 0}));
}

// While held, a bowl or the blender is drawn above every piece of scenery: the kitchen,
// the machines and their parts, the title. (The other bowls and the ice carry orders of
// their own from their carry; they are not scenery.)
TEST_F(MinigameTest, ACarriedObjectIsDrawnAboveAllScenery) {
    const std::set<std::string> carried = {"Bowl",  "Ice1",       "Ice2",      "Ice3",       "Ice4",
                                           "BowlFront", "Bowl2",  "IceLayer",  "CrushIce1",  "BowlFront2",
                                           "Blender",   "BlenderJuice", "BlenderLayer"};
    const auto expectAboveScenery = [&](const std::string& held) {
        SCOPED_TRACE(held);
        press(held);
        const std::vector<GameObject*> order = world().drawOrder();
        const auto heldAt = std::find(order.begin(), order.end(), &obj(held));
        ASSERT_NE(heldAt, order.end());
        for (auto o = heldAt + 1; o != order.end(); ++o) {
            if (test::inCanvas(**o) || carried.contains((*o)->name())) continue;
            ADD_FAILURE() << (*o)->name() << " is drawn over the held " << held;
        }
        release();
    };
    bowlDraggable();
    expectAboveScenery("Bowl");
    dropBowlOnCrusher();
    run(3.6);
    iceCrushed();
    expectAboveScenery("Bowl2");
    bowl2Poured();
    juiceFilled();
    expectAboveScenery("Blender");
}

// Let go on a bowl or a machine, the blender is drawn over it: nothing shown where the
// blender comes to rest is drawn on top of it, not a bowl's front, nor ice that is gone.
struct RestCase {
    const char* on;
    Vec3 pointer;  // where the blender is let go
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.on; }

class BlenderAtRest : public MinigameTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BlenderAtRest, IsDrawnOverWhatItStandsOn) {
    bowlPoured();
    iceCrushed();
    bowl2Poured();
    juiceFilled();
    press("Blender");
    moveTo(GetParam().pointer);
    release();
    run(0.5);

    GameObject& blender = obj("Blender");
    const Rect at = test::worldRect(blender, test::spriteArea(world(), blender));
    const auto overlaps = [&](const Rect& r) {
        return r.min.x < at.max.x && at.min.x < r.max.x && r.min.y < at.max.y && at.min.y < r.max.y;
    };
    const std::vector<GameObject*> order = world().drawOrder();
    const auto blenderAt = std::find(order.begin(), order.end(), &blender);
    ASSERT_NE(blenderAt, order.end());
    for (auto o = blenderAt + 1; o != order.end(); ++o) {
        GameObject& drawn = **o;
        if (test::inCanvas(drawn) || drawn.parent() == &blender || !drawn.hasSprite()) continue;
        if (drawn.sprite().color.a == 0) continue;  // not seen
        if (overlaps(test::worldRect(drawn, test::spriteArea(world(), drawn))))
            ADD_FAILURE() << drawn.name() << " is drawn over the blender";
    }
}

INSTANTIATE_TEST_SUITE_P(Minigame, BlenderAtRest,
                         ::testing::Values(RestCase{"the second bowl", {0.4f, -0.6f, 0}},
                                           RestCase{"the first bowl", {5.2f, -0.6f, 0}},
                                           RestCase{"the crusher", {2.75f, 0.2f, 0}},
                                           RestCase{"its own base", {-2.3f, -0.05f, 0}}));

// What the machines have used up is no longer drawn: the cubes once crushed, the crushed
// ice of the second bowl once it has gone into the blender.
TEST_F(MinigameTest, WhatIsUsedUpIsNoLongerDrawn) {
    const auto seen = [&](const char* name) { return obj(name).activeInHierarchy() && obj(name).sprite().color.a > 0; };
    bowlPoured();
    tap("CrushBachineBtn");
    run(1.0);
    for (const char* ice : {"Ice1", "Ice2", "Ice3", "Ice4"}) EXPECT_TRUE(seen(ice)) << ice << ", half crushed";
    run(1.1);
    for (const char* ice : {"Ice1", "Ice2", "Ice3", "Ice4"}) EXPECT_FALSE(seen(ice)) << ice << ", crushed away";
    EXPECT_TRUE(seen("CrushIce1"));
    dropBowl2OnBlender();
    run(2.0);
    EXPECT_TRUE(seen("CrushIce1")) << "still pouring";
    run(1.1);
    EXPECT_FALSE(seen("CrushIce1")) << "in the blender now";
    EXPECT_TRUE(seen("BlenderLayer"));
}

// Whatever the object, letting go shows the cursor again.
TEST_F(MinigameTest, EveryReleaseShowsTheCursor) {
    bowlDraggable();
    obj("Bowl2").add<Drag>();
    obj("Blender").add<Drag>();
    frame();
    for (const char* name : {"Bowl", "Bowl2", "Blender"}) {
        SCOPED_TRACE(name);
        press(name);
        input().setCursorVisible(false);
        release();
        EXPECT_TRUE(input().cursorVisible());
    }
}

// The pointer reaches a component added last frame before its start() does: the press
// takes the start values itself, so the bowl still goes back to where it stood.
TEST_F(MinigameTest, APressInTheFrameTheDragStartsKeepsTheStartingPlace) {
    const Vec3 start = obj("Bowl").localPosition();
    const int resting = order("Bowl");
    while (!has<Drag>("Bowl")) frame();
    ASSERT_FALSE(obj("Bowl").get<Drag>()->started());
    press("Bowl");
    moveTo({-6, 2.5f, 0});
    release();
    EXPECT_TRUE(near(obj("Bowl").localPosition(), start));
    EXPECT_EQ(order("Bowl"), resting);
    EXPECT_EQ(obj("Bowl").get<Drag>()->sort, resting);
}

// Each event comes at the very end of its handler: a press's handlers see the orders
// raised, a move's the object moved, a release's the bowl back and the cursor shown.
TEST_F(MinigameTest, DragEventsComeAtTheEndOfEachHandler) {
    bowlDraggable();
    Drag& drag = *obj("Bowl").get<Drag>();
    std::vector<std::string> heard;
    const auto down = drag.ActionDownEvent.add([&] { heard.push_back("down " + std::to_string(order("Bowl"))); });
    const auto move = drag.ActionMoveEvent.add([&] { heard.push_back(obj("Bowl").position().x < 0 ? "move left" : "move"); });
    const auto up = drag.ActionUpEvent.add([&] {
        heard.push_back(std::string("up ") + (input().cursorVisible() ? "shown " : "hidden ") +
                        (near(obj("Bowl").localPosition(), drag.pos) ? "back" : "away"));
    });
    press("Bowl");
    moveTo({-6, 2.5f, 0});
    input().setCursorVisible(false);
    release();
    EXPECT_EQ(heard, (std::vector<std::string>{"down 50", "move", "move left", "up shown back"}))
        << "the press frame has its drag step too";

    drag.ActionDownEvent.remove(down);
    drag.ActionMoveEvent.remove(move);
    drag.ActionUpEvent.remove(up);
    heard.clear();
    press("Bowl");
    release();
    EXPECT_TRUE(heard.empty());
}

TEST(ParameterlessEvent, RunsTheHandlersOfTheMomentInOrder) {
    ParameterlessEvent event;
    EXPECT_TRUE(event.empty());
    event.raise();  // no handlers: nothing happens

    std::vector<int> heard;
    ParameterlessEvent::Token second = 0;
    event.add([&] {
        heard.push_back(1);
        event.remove(second);           // takes effect from the next raise
        event.add([&] { heard.push_back(3); });
    });
    second = event.add([&] { heard.push_back(2); });
    event.raise();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    heard.clear();
    event.remove(12345);  // an unknown token removes nothing
    event.raise();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace sip::testing
