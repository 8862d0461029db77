// How long a still screen may sleep: World::nextChangeIn on the real scenes. A back end
// whose picture holds still sleeps that long, so every timed change must be in it (a
// wait running out, a tween, the level's clock, an advert's countdown) and nothing that
// is due may be missed; a screen where nothing is due says so.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay_fixture.h"
#include "game/menus/selection_scene.h"
#include "platform/world.h"

namespace sip::testing {
namespace {

Routine waitGame(double seconds, bool* done) {
    co_await wait(seconds);
    *done = true;
}

Routine waitReal(double seconds, bool* done) {
    co_await waitRealtime(seconds);
    *done = true;
}

class StillScreens : public GameplayTest {
protected:
    void openScene(const std::string& name, Progress progress = {.level = 20, .activeLevel = 1}) {
        open(progress);
        if (name != "DemoScene") world().openSceneNow(name);
    }
    double due() { return world().nextChangeIn(); }
    // Frames of 1/60 s until nothing moves any more (at most a minute of them).
    void settle() {
        for (int i = 0; i < 3600 && due() == 0; ++i) frame();
        ASSERT_GT(due(), 0) << "still moving after a minute";
    }
    // Any component of the scene, to own a routine.
    Component& someComponent(const std::string& object) {
        GameObject& o = obj(object);
        EXPECT_FALSE(o.components().empty()) << object;
        return *o.components().front().get();
    }
};

TEST_F(StillScreens, TheMenusOnceSettledHaveNothingDueSoon) {
    for (const char* scene : {"MainMenu", "Selection"}) {
        SCOPED_TRACE(scene);
        openScene(scene);
        EXPECT_EQ(due(), 0) << "a new scene's first frame is due at once";
        settle();
        run(10);
        settle();
        EXPECT_GT(due(), 1.0);
    }
}

TEST_F(StillScreens, ATapIsFollowedUpOnTheNextFrame) {
    openScene("MainMenu");
    settle();
    run(10);
    settle();
    const Vec3 corner = world().camera().worldToScreen({0, 0, 0});
    world().input().pointerDown({corner.x, corner.y});
    EXPECT_EQ(due(), 0);  // waiting to be read
    frame();
    world().input().pointerUp({corner.x, corner.y});
    frame();
    EXPECT_EQ(due(), 0);  // what the tap set going is followed up
}

TEST_F(StillScreens, ATweenIsDueEveryFrameUntilItEndsAndThePausedOnesStand) {
    openScene("MainMenu");
    settle();
    run(10);
    settle();
    GameObject& target = *world().roots().front();
    world().tweens().scale(target, {1.1f, 1.1f, 1}, 0.5f);
    EXPECT_EQ(due(), 0);
    run(0.25);
    EXPECT_EQ(due(), 0);
    world().tweens().pause(target);
    frame();  // the frame the tween moved in last is followed up
    EXPECT_GT(due(), 1.0);
    world().tweens().play(target);
    EXPECT_EQ(due(), 0);
    run(0.3);
    frame();
    EXPECT_GT(due(), 1.0);
}

struct TimedWait {
    const char* what;
    bool realTime;
    float timeScale;
    double expected;  // real seconds until it runs out
};

void PrintTo(const TimedWait& w, std::ostream* out) { *out << w.what; }

const TimedWait kWaits[] = {
    {"2 s of game time", false, 1, 2},
    {"2 s of game time, the game at half speed", false, 0.5f, 4},
    {"2 s of game time, paused: nothing due", false, 0, kNothingDue},
    {"2 s of real time", true, 1, 2},
    {"2 s of real time, paused", true, 0, 2},
};

class TimedWaits : public StillScreens, public ::testing::WithParamInterface<TimedWait> {};

TEST_P(TimedWaits, AreDueWhenTheyRunOutAndRunThenAndNotBefore) {
    const TimedWait& w = GetParam();
    openScene("MainMenu");
    settle();
    run(10);
    settle();
    const double before = due();
    world().time().timeScale = w.timeScale;
    bool done = false;
    someComponent("MainMenu").startRoutine(w.realTime ? waitReal(2, &done) : waitGame(2, &done));
    const double expected = std::min(w.expected, before);
    if (std::isinf(expected)) {
        EXPECT_TRUE(std::isinf(due()));
        world().tick(30);
        EXPECT_FALSE(done);
        return;
    }
    EXPECT_NEAR(due(), expected, 1e-6);
    // The page sleeps part of it, wakes for a tap that does nothing, then sleeps the rest.
    world().tick(expected * 0.25);
    EXPECT_FALSE(done);
    EXPECT_NEAR(due(), expected * 0.75, 1e-6);
    world().tick(due());
    EXPECT_TRUE(done);
    EXPECT_EQ(due(), 0);  // the frame after the wait is followed up
    frame();
    EXPECT_GT(due(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routines, TimedWaits, ::testing::ValuesIn(kWaits));

TEST_F(StillScreens, ALevelsClockIsDueAtItsNextSecondAndStandsWhilePaused) {
    openScene("DemoScene", {.level = 2, .activeLevel = 2});
    run(3);
    ASSERT_TRUE(play().timerS) << "the clock is not running";
    // The clock's own change, apart from the customers and tweens that also move.
    SelectionScene::TimeNumber = 42.25f;
    frame();
    const std::string shown = textOf("Timer");
    const double next = play().changesIn();
    EXPECT_NEAR(next, 0.25 - 1.0 / 60, 1e-4);
    world().tick(next - 0.01);
    EXPECT_EQ(textOf("Timer"), shown);
    world().tick(0.02);
    EXPECT_NE(textOf("Timer"), shown);

    world().tap(obj("PauseBtn"));
    frame();
    ASSERT_EQ(world().time().timeScale, 0);
    EXPECT_TRUE(std::isinf(play().changesIn()));
    settle();
    EXPECT_GT(due(), 1.0);  // a paused level is still
}

}  // namespace
}  // namespace sip::testing
