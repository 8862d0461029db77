// Pointer input: press, drag, release and tap on scene objects, and which object takes
// a tap when several are under the pointer.

#include <gtest/gtest.h>

#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the pointer in world coordinates and checks which object hears about it. open() loads a
// scene and empties the log; press(), move() and release() each convert a world point to the
// screen, hand it to the input and step one frame, so the handlers have run by the time a test
// reads the log. Probe components write the lines that are compared. A press decides which object
// the later drags and the release go to, and a tap also needs the release to land on that object.
class Pointer : public ::testing::Test {
protected:
    void open(const std::string& objects) {
        lab.scene("Alpha", objects);
        lab.world.openSceneNow("Alpha");
        // Drops what the objects logged while the scene opened, so tests see pointer lines alone.
        lab.log.take();
    }
    void press(Vec2 p) {
        lab.world.input().pointerDown(lab.screenOf(p));
        lab.frames(1);
    }
    void move(Vec2 p) {
        lab.world.input().pointerMove(lab.screenOf(p));
        lab.frames(1);
    }
    void release(Vec2 p) {
        lab.world.input().pointerUp(lab.screenOf(p));
        lab.frames(1);
    }
    Lab lab;
};

// A 2 by 2 target at the origin that reports everything.
constexpr const char* kTarget =
    R"([{"name": "Pad", "collider": {"size": [2, 2]}, "components": [{"type": "Probe"}]}])";

TEST_F(Pointer, PressDragEveryFrameWhileHeldReleaseAndTap) {
    open(kTarget);
    press({0, 0});
    // The frame of the press already gives a first drag step, after the down.
    EXPECT_EQ(lab.log.take(), (Lines{"down Pad", "drag 0.00 0.00 Pad"}));
    lab.frames(1);
    EXPECT_EQ(lab.log.take(), (Lines{"drag 0.00 0.00 Pad"})) << "held, not moved: still a drag step";
    // (3, 2) is well outside the pad, which reaches 1 unit each way from the origin.
    move({3, 2});
    EXPECT_EQ(lab.log.take(), (Lines{"drag 3.00 2.00 Pad"})) << "drags follow the pointer off the object";
    move({0.5f, 0.5f});
    lab.log.take();
    release({0.5f, 0.5f});
    EXPECT_EQ(lab.log.take(), (Lines{"up Pad", "tap Pad"}));
    lab.frames(2);
    EXPECT_TRUE(lab.log.take().empty()) << "no drags once released";
}

TEST_F(Pointer, ReleaseAwayFromThePressedObjectIsNoTap) {
    open(kTarget);
    press({0, 0});
    lab.log.take();
    release({5, 0});
    // The release still goes to the pressed object, so it can end its press; only the tap is
    // withheld.
    EXPECT_EQ(lab.log.take(), Lines{"up Pad"});

    press({5, 0});
    release({0, 0});
    EXPECT_TRUE(lab.log.take().empty()) << "pressed on nothing: released over the pad is no tap";
}

TEST_F(Pointer, PressAndReleaseInOneFrameIsATap) {
    open(kTarget);
    // Press and release fall in the same frame, so no drag line comes between them. 0.9 is just
    // inside the pad's edge at 1, and 1.1 below is just outside.
    lab.tapAt({0.9f, -0.9f});
    EXPECT_EQ(lab.log.take(), (Lines{"down Pad", "up Pad", "tap Pad"}));
    lab.tapAt({1.1f, 0});
    EXPECT_TRUE(lab.log.take().empty());
}

// Which object takes a tap at the origin, and whether the button "Btn" (which calls
// Probe.Ping on itself) fires.
struct HitCase {
    const char* name;
    const char* objects;
    // Empty when no probe should hear the tap.
    Lines heard;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class TopTarget : public Pointer, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TopTarget, TakesTheTap) {
    open(GetParam().objects);
    lab.tapAt({0, 0});
    Lines heard;
    // Down, up and drag lines are left out: the cases are about who takes the tap and what the
    // button calls.
    for (const std::string& line : lab.log.take())
        if (line.rfind("tap ", 0) == 0 || line.rfind("ping ", 0) == 0 || line.rfind("add ", 0) == 0)
            heard.push_back(line);
    EXPECT_EQ(heard, GetParam().heard);
}

// `extra` is pasted by string literal joining inside the button's JSON object, right after "call",
// so it must be empty or start with a comma. The sprite's order of 10 leaves room for covers at 11
// and 9.
#define BTN(extra) \
    R"({"name": "Btn", "sprite": {"order": 10}, "button": {"call": "Probe.Ping")" extra R"(}, "components": [{"type": "Probe"}]})"

// A button that is not interactable still takes the tap from what lies under it: "Off" has no
// Probe, so silence there means Btn heard nothing. In the last case Counter stands at x = 6, out
// of the tap's reach, so its line can come only through the button's call.
INSTANTIATE_TEST_SUITE_P(
    Pointer, TopTarget,
    ::testing::Values(
        HitCase{"a_button_fires", "[" BTN("") "]", {"tap Btn", "ping Btn"}},
        HitCase{"a_cover_with_a_collider_takes_the_tap",
                "[" BTN("") R"(, {"name": "Lock", "sprite": {"order": 11}, "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap Lock"}},
        HitCase{"a_cover_drawn_below_does_not",
                "[" BTN("") R"(, {"name": "Lock", "sprite": {"order": 9}, "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap Btn", "ping Btn"}},
        HitCase{"an_inactive_cover_takes_nothing",
                "[" BTN("") R"(, {"name": "Lock", "active": false, "sprite": {"order": 11}, "collider": {}}])",
                {"tap Btn", "ping Btn"}},
        HitCase{"a_cover_under_an_inactive_parent_takes_nothing",
                "[" BTN("") R"(, {"name": "Locks", "active": false, "children": [
                     {"name": "Lock", "sprite": {"order": 11}, "collider": {}, "components": [{"type": "Probe"}]}]}])",
                {"tap Btn", "ping Btn"}},
        HitCase{"a_non_interactable_button_swallows_the_tap",
                "[" BTN("") R"(, {"name": "Off", "sprite": {"order": 11}, "button": {"interactable": false}}])",
                {}},
        HitCase{"a_non_interactable_button_does_not_fire", "[" BTN(R"(, "interactable": false)") "]", {"tap Btn"}},
        HitCase{"an_inactive_button_takes_nothing",
                R"([{"name": "Btn", "active": false, "sprite": {}, "button": {"call": "Probe.Ping"}, "components": [{"type": "Probe"}]}])",
                {}},
        HitCase{"a_higher_sorting_order_wins_whatever_the_file_order",
                R"([{"name": "High", "sprite": {"order": 5}, "collider": {}, "components": [{"type": "Probe"}]},
                    {"name": "Low", "sprite": {"order": 4}, "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap High"}},
        HitCase{"equal_orders_go_by_hierarchy_order_later_on_top",
                R"([{"name": "First", "sprite": {"order": 5}, "collider": {}, "components": [{"type": "Probe"}],
                     "children": [{"name": "Child", "sprite": {"order": 5}, "collider": {}, "components": [{"type": "Probe"}]}]},
                    {"name": "Second", "sprite": {"order": 5}, "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap Second"}},
        HitCase{"a_child_is_above_its_parent_at_equal_order",
                R"([{"name": "Parent", "sprite": {"order": 5}, "collider": {}, "components": [{"type": "Probe"}],
                     "children": [{"name": "Child", "sprite": {"order": 5}, "collider": {}, "components": [{"type": "Probe"}]}]}])",
                {"tap Child"}},
        HitCase{"canvas_objects_are_above_world_objects",
                R"([{"name": "Ui", "canvas": true, "children": [
                        {"name": "Panel", "sprite": {"order": 0}, "collider": {}, "components": [{"type": "Probe"}]}]},
                    {"name": "World", "sprite": {"order": 100}, "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap Panel"}},
        HitCase{"a_disabled_canvas_takes_nothing",
                R"([{"name": "Ui", "canvas": {"enabled": false}, "children": [
                        {"name": "Panel", "sprite": {"order": 0}, "collider": {}, "components": [{"type": "Probe"}]}]},
                    {"name": "World", "sprite": {"order": 1}, "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap World"}},
        HitCase{"an_object_with_neither_collider_nor_button_takes_nothing",
                R"([{"name": "Picture", "sprite": {"order": 50}, "components": [{"type": "Probe"}]},
                    {"name": "Pad", "collider": {}, "components": [{"type": "Probe"}]}])",
                {"tap Pad"}},
        HitCase{"a_button_elsewhere_calls_the_bound_object",
                R"([{"name": "Btn", "sprite": {}, "button": {"call": "Probe.Add", "on": "Counter", "arg": 4}},
                    {"name": "Counter", "position": [6, 0], "components": [{"type": "Probe"}]}])",
                {"add 4 Counter"}}),
    [](const auto& info) { return std::string(info.param.name); });

#undef BTN

// The hit area follows the object's transform: a collider offset to the right of an
// object mirrored on x lies to its left.
TEST_F(Pointer, HitAreasFollowRotationAndMirroring) {
    // Mirrored's offset (1, 0) times -1 puts its centre at -3 - 1 = -4. Sized has a button but no
    // collider, so its sprite's size is the hit area: with the pivot at the bottom middle it
    // covers x from -1 to 1 and y from 3 to 4.
    open(R"([{"name": "Mirrored", "position": [-3, 0], "scale": [-1, 1], "collider": {"size": [1, 1], "offset": [1, 0]},
              "components": [{"type": "Probe"}]},
             {"name": "Turned", "position": [3, 0], "rotation": 90, "collider": {"size": [1, 1], "offset": [0, 2]},
              "components": [{"type": "Probe"}]},
             {"name": "Sized", "position": [0, 3], "sprite": {"size": [2, 1], "pivot": [0.5, 0]},
              "button": {}, "components": [{"type": "Probe"}]}])");
    // Each call also empties the log, so one tap's lines do not leak into the next check.
    const auto tapsAt = [&](Vec2 p) {
        lab.tapAt(p);
        Lines taps;
        for (const std::string& line : lab.log.take())
            if (line.rfind("tap ", 0) == 0) taps.push_back(line);
        return taps;
    };
    EXPECT_EQ(tapsAt({-4, 0}), Lines{"tap Mirrored"});
    // Where Mirrored's collider would be if the mirroring were ignored; (3, 2) below does the same
    // for Turned's rotation.
    EXPECT_EQ(tapsAt({-2, 0}), Lines{});
    EXPECT_EQ(tapsAt({1, 0}), Lines{"tap Turned"}) << "offset (0, 2) turned by 90 degrees is (-2, 0)";
    EXPECT_EQ(tapsAt({3, 2}), Lines{});
    EXPECT_EQ(tapsAt({0.9f, 3.9f}), Lines{"tap Sized"}) << "a sprite with pivot (0.5, 0) grows upwards";
    EXPECT_EQ(tapsAt({0, 2.9f}), Lines{});
}

TEST_F(Pointer, AButtonLooksPressedWhileHeldAndFiresOnlyIfStillActive) {
    open(R"([{"name": "Btn", "sprite": {}, "button": {"call": "Probe.Ping"}, "components": [{"type": "Probe"}]}])");
    GameObject& btn = lab.object("Btn");
    press({0, 0});
    EXPECT_TRUE(btn.button().pressed);
    // Switched off between press and release: the release must still clear the pressed look, but
    // not call the button.
    btn.setActive(false);
    release({0, 0});
    EXPECT_FALSE(btn.button().pressed);
    for (const std::string& line : lab.log.take()) EXPECT_NE(line, "ping Btn");
}

TEST_F(Pointer, AnObjectDestroyedWhileHeldHearsNoMore) {
    open(kTarget);
    press({0, 0});
    lab.log.take();
    lab.world.destroyNow(lab.object("Pad"));
    // This frame frees the pad's memory, so the release after it would reach a dead object if the
    // input had kept a plain pointer to it.
    lab.frames(1);
    release({0, 0});
    EXPECT_TRUE(lab.log.take().empty());
}

TEST_F(Pointer, TheBackKeyIsHeldForTheFramesItIsDown) {
    open(kTarget);
    lab.world.input().setBackKey(true);
    lab.frames(1);
    // The key keeps its state until it is set again. It was down for one of the three frames,
    // which gives exactly one line.
    lab.world.input().setBackKey(false);
    lab.frames(2);
    EXPECT_EQ(lab.log.take(), Lines{"back Pad"});
}

TEST_F(Pointer, ScreenAndWorldPointsConvertBothWays) {
    const Camera& camera = lab.world.camera();
    EXPECT_FLOAT_EQ(camera.worldHeight(), 10);
    // The width follows from the height and the screen's shape: 10 * 1275 / 720 = 17.7083, half of
    // which is the 8.854167 in the corner checks.
    EXPECT_NEAR(camera.worldWidth(), 17.708334f, 1e-4);
    // Screen (0, 0) is the bottom left corner, with y growing upwards, and the camera's centre is
    // the world's origin.
    EXPECT_TRUE(near(camera.screenToWorld({0, 0, 0}), {-8.854167f, -5, 0}));
    EXPECT_TRUE(near(camera.screenToWorld({1275, 720, 0}), {8.854167f, 5, 0}));
    // A point off both axes, so that a swapped or flipped axis would show in the round trip.
    const Vec3 p{1.84f, -0.1550264f, 0};
    EXPECT_TRUE(near(camera.screenToWorld(camera.worldToScreen(p)), p));
}

}  // namespace
}  // namespace sip::test
