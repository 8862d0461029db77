// Timed routines: C++20 coroutines owned by the component that started them.

#include <gtest/gtest.h>

#include "support.h"

namespace sip::test {
namespace {

using Frames = std::vector<std::uint64_t>;

// Notes the frame of each step: one before the wait, one after.
Routine noteFrames(World& world, Frames& frames, WaitAwaiter first) {
    // The coroutine keeps `world` and `frames` as references across the wait, so both must live
    // until its last step. `first` is passed by value and stays in the frame.
    frames.push_back(world.time().frameCount);
    co_await first;
    frames.push_back(world.time().frameCount);
}

// Sets `*dropped` when the routine's frame is destroyed, wherever it waits.
struct DropFlag {
    bool* dropped;
    ~DropFlag() { *dropped = true; }
};
// `flag` is a local of the coroutine, so destroying the suspended frame runs its destructor. The
// wait of 1000 seconds is far longer than the few frames these tests run, so a set flag means the
// routine was dropped, not that it finished.
Routine waitForever(bool* dropped) {
    DropFlag flag{dropped};
    co_await wait(1000);
}

// Throws from a resumed step, so the exception comes out of the tick rather than out of
// `startRoutine`.
Routine throwAfterAFrame() {
    co_await nextFrame();
    throw SetupError("the scene has no \"Lid\"");
}

Routine throwAtOnce() {
    throw SetupError("no lid at all");
    // Not reached, but it makes this function a coroutine. Without it the throw would happen while
    // the argument of `startRoutine` is evaluated, before a routine exists.
    co_return;
}

class Routines : public ::testing::Test {
protected:
    Probe& owner(const std::string& name = "Owner") { return world.create(name).add<Probe>(); }
    Lab lab;
    // Declared after `lab`, since members initialise in declaration order and this one refers into
    // it.
    World& world = lab.world;
};

struct WaitCase {
    const char* name;
    WaitAwaiter wait;
    std::uint64_t resumesOnFrame;  // started before frame 1, at 60 frames a second
};
// GoogleTest picks this overload up by argument lookup and shows the case's name in failures
// instead of its raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheFrameTheirTimeIsUp) {
    Frames frames;
    owner().startRoutine(noteFrames(world, frames, GetParam().wait));
    EXPECT_EQ(frames, Frames{0}) << "the first step runs at once";
    // Ticks one frame short of the expected one: for `wait(0.5)` that is 29 ticks with a single
    // entry noted, and the tick after the loop must add frame 30.
    for (std::uint64_t f = 1; f < GetParam().resumesOnFrame; ++f) {
        world.tick(1.0 / 60);
        ASSERT_EQ(frames.size(), 1u) << "resumed early, on frame " << f;
    }
    world.tick(1.0 / 60);
    EXPECT_EQ(frames, (Frames{0, GetParam().resumesOnFrame}));
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaits,
                         ::testing::Values(WaitCase{"nextFrame", nextFrame(), 1},
                                           WaitCase{"zero_seconds_still_a_frame", wait(0), 1},
                                           WaitCase{"less_than_a_frame", wait(0.001), 1},
                                           WaitCase{"half_a_second", wait(0.5), 30},
                                           WaitCase{"two_seconds", wait(2.0), 120},
                                           WaitCase{"real_time", waitRealtime(0.25), 15},
                                           WaitCase{"real_time_zero", waitRealtime(0), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, AWaitStartedDuringAFrameLastsAtLeastOneFrame) {
    Probe& p = owner();
    lab.frames(5);
    Frames frames;
    // A long frame: even a wait shorter than it ends on the next frame, not this one.
    p.startRoutine(noteFrames(world, frames, wait(0)));
    EXPECT_EQ(frames, Frames{5});
    world.tick(1.0);
    EXPECT_EQ(frames, (Frames{5, 6}));
}

// Both waits begin at frame 0. The real-time one ends on frame 30 of the 60 paused frames; the
// game-time one gathers its half second afterwards, on frame 60 + 30 = 90.
TEST_F(Routines, GameTimeWaitsStandStillWhilePausedAndRealTimeWaitsGoOn) {
    Frames game, real;
    Probe& p = owner();
    p.startRoutine(noteFrames(world, game, wait(0.5)));
    p.startRoutine(noteFrames(world, real, waitRealtime(0.5)));
    world.time().timeScale = 0;
    lab.frames(60);
    EXPECT_EQ(game.size(), 1u) << "paused";
    EXPECT_EQ(real, (Frames{0, 30}));
    world.time().timeScale = 1;
    lab.frames(30);
    EXPECT_EQ(game, (Frames{0, 90}));
}

TEST_F(Routines, HalfSpeedDoublesAGameTimeWait) {
    Frames frames;
    owner().startRoutine(noteFrames(world, frames, wait(0.5)));
    // Set after the wait began, so the wait must follow game time as it passes: 60 frames at half
    // speed make 0.5 seconds.
    world.time().timeScale = 0.5f;
    lab.frames(60);
    EXPECT_EQ(frames, (Frames{0, 60}));
}

TEST_F(Routines, AThrowingRoutineReachesTheCallerOfTheFrameAndTheWorldGoesOn) {
    Frames other;
    Probe& p = owner();
    p.startRoutine(throwAfterAFrame());
    p.startRoutine(noteFrames(world, other, wait(0.1)));
    try {
        world.tick(1.0 / 60);
        FAIL() << "no throw";
    } catch (const SetupError& e) {
        EXPECT_STREQ(e.what(), "the scene has no \"Lid\"");
    }
    EXPECT_NO_THROW(lab.frames(10)) << "the thrown routine is over";
    // The throwing tick was frame 1 and still counts: 0.1 seconds at 60 frames a second end on
    // frame 6.
    EXPECT_EQ(other, (Frames{0, 6}));

    EXPECT_THROW(p.startRoutine(throwAtOnce()), SetupError) << "a first step that throws, throws at once";
    EXPECT_NO_THROW(lab.frames(2));
}

TEST_F(Routines, AreDroppedWhenTheirComponentIsRemoved) {
    bool dropped = false;
    Probe& p = owner();
    p.startRoutine(waitForever(&dropped));
    lab.frames(2);
    p.gameObject().remove(p);
    lab.frames(1);
    EXPECT_TRUE(dropped);
}

TEST_F(Routines, AreDroppedWithTheirObject) {
    bool destroyedNow = false, destroyedLater = false;
    Probe& now = owner("Now");
    Probe& later = owner("Later");
    now.startRoutine(waitForever(&destroyedNow));
    later.startRoutine(waitForever(&destroyedLater));
    world.destroyNow(now.gameObject());
    world.destroy(later.gameObject());
    // `destroy` leaves the object in place until a frame runs, unlike `destroyNow`, so its routine
    // is still waiting here.
    EXPECT_FALSE(destroyedLater);
    lab.frames(1);
    EXPECT_TRUE(destroyedNow);
    EXPECT_TRUE(destroyedLater);
}

TEST_F(Routines, AreDroppedWithTheSceneButKeptOnKeptObjects) {
    lab.scene("Alpha", R"([{"name": "Stays", "keep": true, "components": [{"type": "Probe"}]},
                           {"name": "Goes", "components": [{"type": "Probe"}]}])");
    lab.scene("Beta", R"([])");
    world.openSceneNow("Alpha");
    bool staysDropped = false, goesDropped = false;
    lab.probe("Stays").startRoutine(waitForever(&staysDropped));
    lab.probe("Goes").startRoutine(waitForever(&goesDropped));
    // Takes effect during the next frame, which is why one is run before the flags are read.
    world.openScene("Beta");
    lab.frames(1);
    EXPECT_TRUE(goesDropped);
    EXPECT_FALSE(staysDropped);
}

Routine startsAnother(Probe& owner, Frames& frames) {
    co_await nextFrame();
    // Starts a routine while the world is resuming this one. The new one notes frame 1 at once,
    // and its own wait must end on frame 2, not later in frame 1.
    owner.startRoutine(noteFrames(owner.world(), frames, nextFrame()));
}

TEST_F(Routines, ARoutineMayStartAnother) {
    Frames frames;
    Probe& p = owner();
    p.startRoutine(startsAnother(p, frames));
    lab.frames(1);
    EXPECT_EQ(frames, Frames{1});
    lab.frames(1);
    EXPECT_EQ(frames, (Frames{1, 2}));
}

}  // namespace
}  // namespace sip::test
