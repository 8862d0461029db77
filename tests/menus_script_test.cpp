// The menus through the real program and scripts: what a player does, what the game
// writes and stores.

#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace sip::test {
namespace {

// The popup is opened twice: No must close it and leave the back key working, so that the second
// `back` can bring it up again for Yes.
TEST(MenusScript, TheExitPopupSaysNoThenQuitsOnYes) {
    TempDir data;
    const RunResult r = runScript(R"(set Privacy 1
open MainMenu
back
print obj ExitPopBg
tap ExitNoBtn
print obj ExitPopBg
print obj PlayControls
back
tap ExitYesBtn
print scene
)",
                                  data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    // Counts whole log lines, one for each of the two `back` commands; had the back key stayed
    // shut after No, the count would be 1.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Exit Button Pressed"), 2);
    // The answer to `print scene` is `> quit` rather than a scene name, since the tap on Yes has
    // already ended the game by then.
    EXPECT_EQ(answers(lines), (std::vector<std::string>{"> obj ExitPopBg active=1 pos=(0,0,0) scale=(1,1,1) rot=0",
                                                        "> obj ExitPopBg active=0 pos=(0,0,0) scale=(1,1,1) rot=0",
                                                        "> obj PlayControls active=1 pos=(0,0,0) scale=(1,1,1) rot=0",
                                                        "> quit"}));
}

// A new player from the first start to a level and back to the menu.
TEST(MenusScript, ANewPlayerAcknowledgesDeclinesPlaysALevelAndComesHome) {
    TempDir data;
    // From the main menu one wait of 2.1 passes the two-second loading screen. On the way to and
    // from the level an interstitial comes up after one second, so the script waits 1.05, closes
    // it and waits 1 more, 2.05 in all.
    const RunResult r = runScript(R"(open MainMenu
print obj PrivacyPanel
tap PrivacyOkBtn
tap ConsentDeclineBtn
print key Privacy
print key ConsentSet
wait 1
tap PlayBtn
wait 2.1
print scene
print obj Lock1
print obj Lock2
wait 2
tap RewardedVideoBtn
ads watch
frames 1
tap Level1Btn
print key ActiveLevel
print value SelectionScene.TimeNumber
wait 1.05
ads close
wait 1
print scene
wait 2.2
tap PauseBtn
tap PauseBGHomeBtn
wait 1.05
ads close
wait 1
frames 1
print scene
print obj PrivacyPanel
print key ConsentSet
)",
                                  data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    // ConsentSet reads 0 after Decline but 1 at the end, because each start of the main menu
    // stores 1 again. Lock1 is missing and Lock2 still there, as a new player has just level 1
    // open.
    EXPECT_EQ(answers(lines), (std::vector<std::string>{"> obj PrivacyPanel active=1 pos=(0,0,0) scale=(1,1,1) rot=0",
                                                        "> key Privacy = 1",
                                                        "> key ConsentSet = 0",
                                                        "> scene Selection",
                                                        "> obj Lock1 missing",
                                                        "> obj Lock2 active=1 alpha=1 pos=(0,0,0) scale=(1,1,1) rot=0 "
                                                        "size=(1.19,1.19) sort=22",
                                                        "> key ActiveLevel = 1",
                                                        "> value SelectionScene.TimeNumber = 500",
                                                        "> scene DemoScene",
                                                        "> scene MainMenu",
                                                        "> obj PrivacyPanel active=0 pos=(0,0,0) scale=(1,1,1) rot=0",
                                                        "> key ConsentSet = 1"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "onSuccess: SS"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HandleInterstitialOpened event received"), lines.end());
}

// With no scene left behind, the change does not come from the main menu: the advert
// caption shows while online.
TEST(MenusScript, TheLoadingScreenOpenedDirectlyGoesToTheMainMenu) {
    TempDir data;
    // The caption is read straight after opening, before time passes. The script closes no advert,
    // so reaching the menu within 2.1 seconds also needs that none stops the clock.
    const RunResult r = runScript("open LoadingScene\nprint obj loadingAd\nwait 2.1\nprint scene\n", data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(answers(r.outLines()),
              (std::vector<std::string>{"> obj loadingAd active=1 pos=(0,-1.75,0) scale=(1,1,1) rot=0", "> scene MainMenu"}));
}

}  // namespace
}  // namespace sip::test
