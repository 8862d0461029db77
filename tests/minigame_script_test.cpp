// The mini-game through the real program: a headless script plays the whole sequence
// with presses, moves, taps and waits, and reads the scene back.

#include <gtest/gtest.h>

#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;

TEST(MinigameScript, PlaysFromTheFirstBowlToTheBlenderCarriedAway) {
    TempDir data;
    const RunResult run = runScript(R"(open ShopScene
wait 0.6
# The first bowl goes to the crusher: one step short of its rectangle, then into it.
press Bowl
move 1.52 1.1
release
print obj Bowl
press Bowl
move 1.54 1.1
print obj Bowl
release
wait 3.6
print obj Bowl
tap CrushBachineBtn
wait 2.1
print obj CrushIce1
print obj Ice4
drag Bowl2 -2.2 1.05 0.5
wait 5.1
print obj Bowl2
print obj IceLayer
tap OnBtn
wait 4
print obj BlenderJuice
print obj BlenderLayer
press Blender
move -5 1
release
print obj Blender
tap BackBtn
print scene
)",
                                    data.path());
    // A failed run stops here and shows its error text, rather than a confusing mismatch in the
    // list below.
    ASSERT_EQ(run.status, 0) << run.err;
    // One line per print in the script, in the same order and compared as exact text, so a new
    // print needs its line here. The second is read before the release, as the drop happens with
    // the pointer still down: 109.36 degrees over 60 frames gives 1.8226668 after one. The juice
    // grows by 0.01 a frame and stops at the first height not below 1.965364, hence about 1.97.
    EXPECT_EQ(answers(run.outLines()),
              (Lines{
                  "> obj Bowl active=1 alpha=1 pos=(6.2,-1.9,0) scale=(1,1,1) rot=0 sort=2",
                  "> obj Bowl active=1 alpha=1 pos=(3.31,1.74,0) scale=(0.8,0.8,0) rot=1.8226668 sort=50",  // a frame into its tipping
                  "> obj Bowl active=1 alpha=1 pos=(5.330002,-1.440001,0) scale=(0.8,0.8,0) rot=0 sort=2",  // put down
                  "> obj CrushIce1 active=1 alpha=1 pos=(0,0.1692,0) scale=(1,1,1) rot=0 sort=51",
                  "> obj Ice4 active=1 alpha=0 pos=(2.602,0.2969999,0) scale=(0.8,0.8,1) rot=94.36 sort=51",  // crushed away
                  "> obj Bowl2 active=1 alpha=1 pos=(0.44,-1.71,0) scale=(1,1,1) rot=0 sort=2",
                  "> obj IceLayer active=1 alpha=1 pos=(0.1,-0.24,0) scale=(0.79,-0.24,0) rot=0 sort=3",
                  "> obj BlenderJuice active=1 alpha=1 pos=(0,-1,0) scale=(1,1,1) rot=0 size=(1.92,1.9699985) sort=6",
                  "> obj BlenderLayer active=1 alpha=0 pos=(-0.08491353,-0.593276,0) scale=(0.6793229,0.8964518,0) rot=0 sort=7",
                  "> obj Blender active=1 alpha=1 pos=(-4.8999996,0.9499999,0) scale=(1,1,1) rot=0 sort=50",
                  "> scene MainMenu",
              }));
}

}  // namespace
}  // namespace sip::test
