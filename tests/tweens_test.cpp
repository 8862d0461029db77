// Tweens: eases, loops, rotations, moves in world and local space, control, completion.

#include <gtest/gtest.h>

#include <cmath>

#include "support.h"

namespace sip::test {
namespace {

// One row of the ease table: at progress t the ease should give expected. Amplitude and period go
// to applyEase for every row; only the larger-amplitude row sets them itself.
struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
    float amplitude = 1;
    float period = 0.3f;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in EaseCase's namespace.
// Failures then show the row's name instead of raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class Eases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Eases, MapProgressAtKeyPoints) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(applyEase(c.ease, c.t, c.amplitude, c.period), c.expected, 1e-5);
}

// Expected values come from the usual ease formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75;
// OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025; OutElastic at 0.5 is 1 + 2^-5 * sin(150 degrees) =
// 1.015625, past the target. The last two rows hold progress outside 0 to 1 to the end values. Row
// names become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Eases,
    ::testing::Values(EaseCase{"linear_start", Ease::Linear, 0, 0}, EaseCase{"linear_middle", Ease::Linear, 0.25f, 0.25f},
                      EaseCase{"linear_end", Ease::Linear, 1, 1},
                      EaseCase{"out_quad_start", Ease::OutQuad, 0, 0}, EaseCase{"out_quad_middle", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"out_quad_end", Ease::OutQuad, 1, 1},
                      EaseCase{"out_sine_start", Ease::OutSine, 0, 0},
                      EaseCase{"out_sine_middle", Ease::OutSine, 0.5f, 0.70710678f},
                      EaseCase{"out_sine_end", Ease::OutSine, 1, 1},
                      EaseCase{"out_elastic_start", Ease::OutElastic, 0, 0},
                      EaseCase{"out_elastic_middle_overshoots", Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{"out_elastic_end", Ease::OutElastic, 1, 1},
                      EaseCase{"out_elastic_larger_amplitude", Ease::OutElastic, 0.15f, 1 + std::pow(2.0f, -1.5f), 2, 0.3f},
                      EaseCase{"out_bounce_start", Ease::OutBounce, 0, 0},
                      EaseCase{"out_bounce_first_fall", Ease::OutBounce, 0.2f, 0.3025f},
                      EaseCase{"out_bounce_middle", Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{"out_bounce_late", Ease::OutBounce, 0.9f, 0.988125f},
                      EaseCase{"out_bounce_end", Ease::OutBounce, 1, 1},
                      EaseCase{"before_the_start_is_the_start", Ease::OutBounce, -0.5f, 0},
                      EaseCase{"after_the_end_is_the_end", Ease::OutElastic, 1.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A Lab with one object, cup, to move. The constructor creates cup in lab.world, so lab must stay
// declared before tweens and cup.
class Tweening : public ::testing::Test {
protected:
    Tweening() : cup(lab.world.create("Cup")) {}
    // Turns seconds into whole frames at 60 a second: 0.25 becomes 15. Rounding, where a plain
    // cast would cut off, avoids losing a frame when the product lands just under a whole number.
    void seconds(double s) { lab.frames(static_cast<int>(std::lround(s * 60))); }
    Lab lab;
    Tweens& tweens = lab.world.tweens();
    GameObject& cup;
};

TEST_F(Tweening, AMoveReachesItsTargetOnTimeAndCompletesOnce) {
    int completed = 0;
    tweens.moveLocal(cup, {2, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
    seconds(0.5);
    EXPECT_TRUE(near(cup.localPosition(), {1, 0, 0}));
    EXPECT_EQ(completed, 0);
    seconds(0.5);
    // Tolerance 0: the last frame must set the target itself, not a value that rounding left close
    // to it.
    EXPECT_TRUE(near(cup.localPosition(), {2, 0, 0}, 0));
    EXPECT_EQ(completed, 1);
    // Another second shows that the completion action does not run again and that the finished
    // tween has left the list.
    seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweening, TheDefaultEaseStartsQuickAndStopsGently) {
    // No ease is set, so the result shows the default: 4 * 0.75 = 3, as in the OutQuad row at 0.5.
    tweens.moveLocal(cup, {4, 0, 0}, 1);
    seconds(0.5);
    EXPECT_NEAR(cup.localPosition().x, 3, 1e-4) << "quadratic ease-out: three quarters of the way at half time";
}

TEST_F(Tweening, AnElasticTweenTakesItsPeriodInSeconds) {
    // A period of 0.6 s over a 2 s tween is 0.3 of it: at half time, the standard value.
    tweens.scale(cup, {2, 2, 1}, 2).setElastic(1, 0.6f);
    seconds(1);
    // The scale runs from 1 to 2, a distance of 1, so the overshoot shows directly as 2.015625.
    EXPECT_NEAR(cup.localScale().x, 1 + 1.015625f, 1e-4);
    seconds(1);
    EXPECT_TRUE(near(cup.localScale(), {2, 2, 1}, 0));
}

TEST_F(Tweening, AnEndlessYoyoGoesBackAndForthAndNeverCompletes) {
    bool completed = false;
    tweens.moveLocal(cup, {1, 0, 0}, 0.5f).setEase(Ease::Linear).setEndlessYoyo().onComplete([&] { completed = true; });
    // One leg takes 0.5 s, so each step is half a leg; the six values cover out, back and out
    // again.
    const float expected[] = {0.5f, 1, 0.5f, 0, 0.5f, 1};  // every quarter second
    for (float x : expected) {
        seconds(0.25);
        EXPECT_NEAR(cup.localPosition().x, x, 1e-4) << "at " << lab.world.time().time << " s";
    }
    // Some 200 more legs, after which the tween must still be listed and its completion action not
    // run.
    seconds(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.countFor(cup), 1u);
}

TEST_F(Tweening, ARotationTakesTheShortestWay) {
    // From 350 to 10 the short way is 20 degrees up through 360, not 340 down, so a quarter of the
    // time gives 355.
    cup.setLocalEulerAngles({0, 0, 350});
    tweens.rotateLocal(cup, {0, 0, 10}, 1).setEase(Ease::Linear);
    seconds(0.25);
    // std::remainder folds the difference into -180 to 180, so -5 and 355 count as the same angle.
    EXPECT_NEAR(std::remainder(cup.localEulerAngles().z - 355, 360.0f), 0, 1e-3);
    seconds(0.25);
    EXPECT_NEAR(std::remainder(cup.localEulerAngles().z, 360.0f), 0, 1e-3) << "through 0, not through 180";
    seconds(0.5);
    // Compared without folding: the end must read 10, not 370.
    EXPECT_FLOAT_EQ(cup.localEulerAngles().z, 10) << "and lands on the angle asked for";

    tweens.rotateLocal(cup, {0, 0, -350}, 1).setEase(Ease::Linear);  // the same angle as 10
    seconds(0.5);
    EXPECT_NEAR(std::remainder(cup.localEulerAngles().z - 10, 360.0f), 0, 1e-3) << "no turn at all";
}

TEST_F(Tweening, WorldAndLocalMovesUnderAMovingParent) {
    GameObject& tray = lab.world.create("Tray");
    GameObject& local = lab.world.create("Local", &tray);
    GameObject& world = lab.world.create("World", &tray);
    tweens.moveLocal(local, {2, 0, 0}, 1).setEase(Ease::Linear);
    tweens.move(world, {2, 0, 0}, 1).setEase(Ease::Linear);
    seconds(0.5);
    // Moving the parent halfway through separates the two kinds of tween, which match until then.
    tray.setLocalPosition({0, 5, 0});
    seconds(0.5);
    EXPECT_TRUE(near(local.localPosition(), {2, 0, 0}));
    EXPECT_TRUE(near(local.position(), {2, 5, 0})) << "a local move rides along with its parent";
    EXPECT_TRUE(near(world.position(), {2, 0, 0})) << "a world move ends at its world target";
    // The tray now stands at y = 5, so the world target (2, 0) is (2, -5) in the tray's space.
    EXPECT_TRUE(near(world.localPosition(), {2, -5, 0}));
}

TEST_F(Tweening, AWorldRotationUnderATurnedParent) {
    GameObject& arm = lab.world.create("Arm", &cup);
    cup.setLocalEulerAngles({0, 0, 90});
    tweens.rotate(arm, {0, 0, 120}, 0.5f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(arm.eulerAngles().z, 120);
    // The parent is turned by 90, so a world angle of 120 leaves 120 - 90 = 30 for the local one.
    EXPECT_FLOAT_EQ(arm.localEulerAngles().z, 30);
}

TEST_F(Tweening, PausePlayAndKillEveryTweenOfAnObject) {
    bool completed = false;
    GameObject& other = lab.world.create("Other");
    tweens.moveLocal(cup, {1, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { completed = true; });
    tweens.scale(cup, {2, 2, 2}, 1).setEase(Ease::Linear);
    tweens.moveLocal(other, {1, 0, 0}, 1).setEase(Ease::Linear);
    seconds(0.25);
    // pause, play and kill answer how many tweens they acted on: here the move and the scale of
    // cup, not the move of other.
    EXPECT_EQ(tweens.pause(cup), 2);
    seconds(0.5);
    EXPECT_NEAR(cup.localPosition().x, 0.25f, 1e-4) << "paused";
    EXPECT_NEAR(other.localPosition().x, 0.75f, 1e-4) << "other objects go on";
    EXPECT_EQ(tweens.play(cup), 2);
    // The half second spent paused does not count: 0.25 s before and 0.25 s after make 0.5 of the
    // way.
    seconds(0.25);
    EXPECT_NEAR(cup.localPosition().x, 0.5f, 1e-4) << "resumed where it stood";

    EXPECT_EQ(tweens.kill(cup), 2);
    seconds(1);
    // Killing leaves the object where the tween had brought it, without a jump to the target or
    // back to the start.
    EXPECT_NEAR(cup.localPosition().x, 0.5f, 1e-4);
    EXPECT_FALSE(completed) << "a killed tween never completes";
    EXPECT_EQ(tweens.countFor(cup), 0u);
    // Nothing is left to kill, which is answered with 0 and is not an error.
    EXPECT_EQ(tweens.kill(cup), 0);
}

TEST_F(Tweening, CompletionActionsMayStartAndKillTweens) {
    GameObject& lid = lab.world.create("Lid");
    bool lidCompleted = false, secondLeg = false;
    tweens.moveLocal(lid, {5, 0, 0}, 1).onComplete([&] { lidCompleted = true; });
    // This action runs while tweens are being advanced, so it checks that the list can lose and
    // gain entries at that moment. The lid's tween is stopped halfway through its second.
    tweens.moveLocal(cup, {1, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
        tweens.kill(lid);
        tweens.moveLocal(cup, {1, 1, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { secondLeg = true; });
        // The count is 1, so the cup tween that is just completing is no longer counted, only the
        // new one.
        EXPECT_EQ(tweens.kill(cup), 1) << "a tween made in a completion action can be killed at once";
        tweens.moveLocal(cup, {1, 2, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { secondLeg = true; });
    });
    seconds(0.5);
    EXPECT_TRUE(near(cup.localPosition(), {1, 0, 0}));
    seconds(0.25);
    // Halfway from y = 0 to y = 2. The killed tween towards y = 1 would have stood at 0.5 by now.
    EXPECT_TRUE(near(cup.localPosition(), {1, 1, 0}));
    seconds(0.25);
    EXPECT_TRUE(secondLeg);
    EXPECT_TRUE(near(cup.localPosition(), {1, 2, 0}));
    seconds(1);
    EXPECT_FALSE(lidCompleted);
}

TEST_F(Tweening, ATweenOfADestroyedObjectEndsSilently) {
    GameObject& lid = lab.world.create("Lid");
    bool completed = false;
    tweens.moveLocal(cup, {1, 0, 0}, 0.5f).onComplete([&] { completed = true; });
    tweens.moveLocal(lid, {1, 0, 0}, 0.5f).onComplete([&] { completed = true; });
    seconds(0.25);
    // Both ways of destroying an object are covered, destroyNow and destroy. From here on cup and
    // lid must not be used, so the checks read only the flag and the tween count.
    lab.world.destroyNow(cup);
    lab.world.destroy(lid);
    seconds(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweening, TimeScaleZeroFreezesTweens) {
    tweens.moveLocal(cup, {1, 0, 0}, 0.5f).setEase(Ease::Linear);
    seconds(0.25);
    lab.world.time().timeScale = 0;
    // Frames still pass here, but with a time scale of 0 they add no game time.
    seconds(2);
    EXPECT_NEAR(cup.localPosition().x, 0.5f, 1e-4);
    lab.world.time().timeScale = 1;
    seconds(0.25);
    // The remaining 0.25 s of the tween finishes the move, so the frozen seconds were neither
    // counted nor caught up.
    EXPECT_NEAR(cup.localPosition().x, 1, 1e-6);
}

TEST_F(Tweening, ARealTimeTweenGoesOnWhileTheGameIsPaused) {
    GameObject& knob = lab.world.create("Knob");
    lab.world.time().timeScale = 0;
    bool done = false;
    // Real time ignores the time scale, so the knob covers half its way in 0.25 s although the
    // game stands still.
    tweens.moveLocal(knob, {1, 0, 0}, 0.5f).setEase(Ease::Linear).setRealTime().onComplete([&] { done = true; });
    tweens.moveLocal(cup, {1, 0, 0}, 0.5f);
    seconds(0.25);
    EXPECT_NEAR(knob.localPosition().x, 0.5f, 1e-4);
    seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(knob.localPosition().x, 1);
    EXPECT_EQ(cup.localPosition().x, 0) << "a game-time tween stays frozen beside it";
}

}  // namespace
}  // namespace sip::test
