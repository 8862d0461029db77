// The app-open advert of the main menu and the stand-alone rewarded video of the level
// selection.

#include "ads_fixture.h"
#include "game/ads/open_app_demo_script.h"
#include "game/ads/rewarded_video.h"

namespace sip::adstest {
namespace {

// The journal writes a call as its verb, the advert's kind and its unit, and the tests compare
// whole lines, so these strings must match it to the letter.
const char* const kLoadAppOpen = "load app-open test/app-open";
const char* const kShowAppOpen = "show app-open test/app-open";

// ---- app-open advert ----------------------------------------------------------------------

TEST(AdAppOpen, TheMenuLoadsOneEachTimeItStarts) {
    AdsRun run;
    run.open("MainMenu");
    // No frame has run yet: the menu asks for its advert while the scene opens. The second take
    // below spans two scene openings, so its single line also shows that the selection asks for
    // none.
    EXPECT_EQ(run.takeJournal(), Lines{kLoadAppOpen});
    run.open("Selection");
    run.open("MainMenu");
    EXPECT_EQ(run.takeJournal(), Lines{kLoadAppOpen});
}

// The script reacts to the change from away to back, not to the focus itself. The half second at
// the start lets the load finish, so the first quiet check is not quiet merely for want of an
// advert.
TEST(AdAppOpen, ComingBackToTheWindowShowsItAndTheNextOneLoads) {
    AdsRun run;
    run.open("MainMenu");
    run.run(0.5);
    run.takeJournal();
    run.world().setFocus(true);  // the window opening: the player was never away
    run.frames(1);
    EXPECT_TRUE(run.takeJournal().empty());

    run.world().setFocus(false);
    run.run(3);
    run.world().setFocus(true);
    run.frames(1);
    EXPECT_EQ(run.takeJournal(), Lines{kShowAppOpen});
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::AppOpen);
    EXPECT_EQ(run.textOf("AdFullScreenKind"), "App open");
    EXPECT_EQ(run.textOf("AdFullScreenUnit"), "test/app-open");
    EXPECT_EQ(run.textOf("AdCloseLabel"), "Continue to app");
    run.tap("AdCloseBtn");
    run.frames(1);
    EXPECT_EQ(run.takeJournal(), Lines{kLoadAppOpen});  // the service loads the next by itself
    // No log line was taken before this, so the check covers the whole run: the app-open load,
    // show and close write nothing to the log.
    EXPECT_EQ(run.takeLog(), Lines{"Package Name IS :com.sipshop.game"});  // the menu's line only
}

TEST(AdAppOpen, AnAdvertIsKeptForLessThanFourHours) {
    struct Case {
        double age;
        bool shows;
    };
    // The limit is exclusive: at 14399 s the advert still shows, at 14400 s it does not. The clock
    // is moved rather than played, since four hours at 60 frames a second would be 864000 ticks.
    for (const Case c : {Case{60, true}, Case{4 * 3600 - 1, true}, Case{4 * 3600, false}, Case{5 * 3600, false}}) {
        SCOPED_TRACE(c.age);
        AdsRun run;
        run.open("MainMenu");
        run.run(0.5);
        run.takeJournal();
        run.ads().moveClock(c.age);
        // Called directly, so that the age alone decides and no change of focus is involved.
        run.world().object("OpenAppDemoScript").require<OpenAppDemoScript>().ShowOpenAppAd();
        EXPECT_EQ(run.takeJournal(), c.shows ? Lines{kShowAppOpen} : Lines{});
        EXPECT_EQ(run.ads().fullScreenKind().has_value(), c.shows);
    }
}

TEST(AdAppOpen, NothingShowsBeforeTheLoadOrTwiceAtOnce) {
    AdsRun run;
    run.open("MainMenu");
    auto& script = run.world().object("OpenAppDemoScript").require<OpenAppDemoScript>();
    run.takeJournal();
    // 0.2 s is 12 frames, too early for the half-second load; the 0.3 s further down adds 18 and
    // completes the 30 it needs.
    run.run(0.2);
    script.ShowOpenAppAd();
    EXPECT_TRUE(run.takeJournal().empty());
    run.run(0.3);
    script.ShowOpenAppAd();
    // The first call has already filled the screen, so this one must leave no second line in the
    // journal.
    script.ShowOpenAppAd();
    EXPECT_EQ(run.takeJournal(), Lines{kShowAppOpen});
}

// ---- stand-alone rewarded video ---------------------------------------------------------------

const char* const kLoadRewarded = "load rewarded test/rewarded";

// Looked up by name at each call, because a component goes with its scene: a reference kept across
// an opening would dangle.
RewardedVideo& selectionVideo(AdsRun& run) {
    return run.world().object("RewardedVideo").require<RewardedVideo>();
}

// The delay is counted in frames: 59 ticks of 1/60 s leave the journal empty and the 60th makes
// the request. The load then takes half a second more, which is why other tests here run 1.5 s
// before they show the video.
TEST(AdRewardedVideo, ItLoadsOneSecondAfterItsSceneStartsWithTheKeywordGame) {
    AdsRun run;
    run.open("Selection");
    run.frames(59);
    EXPECT_TRUE(run.takeJournal().empty());
    run.frames(1);
    EXPECT_EQ(run.takeJournal(), Lines{kLoadRewarded});
    ASSERT_TRUE(run.ads().lastRequest(AdKind::Rewarded));
    EXPECT_EQ(run.ads().lastRequest(AdKind::Rewarded)->keywords, Lines{"game"});
    run.run(0.5);
    EXPECT_EQ(run.takeLog(), Lines{"RewardedAdLoaded event received"});
    EXPECT_TRUE(RewardedVideo::FirstTimeFlag);
}

TEST(AdRewardedVideo, OneLoadPerRun) {
    AdsRun run;
    // Each visit lasts 2 s, longer than the one-second delay, so the later visits to the selection
    // have time to load again if they were going to. The menu's advert manager would write the
    // same journal line once initialised, but nothing here initialises it.
    for (const char* scene : {"Selection", "MainMenu", "Selection", "Selection"}) {
        run.open(scene);
        run.run(2);
    }
    EXPECT_EQ(countOf(run.takeJournal(), kLoadRewarded), 1);
}

// The delayed load dies with the scene at 0.5 s, and the second visit does not start it again
// though it stays 2 s. The run is then left without a video, so asking for one only logs a line.
TEST(AdRewardedVideo, LeavingWithinTheSecondLosesTheLoadForTheRun) {
    AdsRun run;
    run.open("Selection");
    run.run(0.5);
    run.open("MainMenu");
    run.run(2);
    run.open("Selection");
    run.run(2);
    EXPECT_EQ(countOf(run.takeJournal(), kLoadRewarded), 0);
    selectionVideo(run).ShowRewardedAd();
    EXPECT_EQ(run.takeLog().back(), "Rewarded ad is not ready yet");
}

TEST(AdRewardedVideo, TheRewardNamesTheKindOfScene) {
    struct Case {
        int activeScene;
        Lines lines;
    };
    // The number picks the reward's line. 7 lies outside the four known kinds: the advert still
    // opens and closes, with no reward line between.
    const Case cases[] = {
        {0, {"onSuccess: MM"}}, {1, {"onSuccess: SS"}}, {2, {"onSuccess: LS"}},
        {3, {"onSuccess: GP"}}, {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activeScene);
        AdsRun run;
        run.open("Selection");
        selectionVideo(run).activeScene = static_cast<RewardedVideo::ActiveScene>(c.activeScene);
        run.run(1.5);
        run.takeLog();
        selectionVideo(run).ShowRewardedAd();
        // Watching to the end also closes the advert, as the closing line expected below shows.
        run.ads().watch();
        run.frames(1);
        Lines expected{"RewardedAdOpening event received"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("RewardedAdClosed event received");
        EXPECT_EQ(run.takeLog(), expected);
    }
}

// The selection's video button says what it does, a video and nothing promised, and
// so does the advert; once the run's one video has been seen, or none could be had, it
// reads as unavailable.
TEST(AdRewardedVideo, TheSelectionsButtonSaysWhatTheVideoDoesAndWhenNoneIsLeft) {
    AdsRun run;
    // Both helpers look the object up again at each call, because the test leaves the selection
    // and comes back to a new copy of its objects.
    const auto open = [&] { return run.world().object("RewardedVideoBtn").button().interactable; };
    const auto label = [&] { return run.textOf("RewardedVideoText"); };
    run.open("Selection");
    run.frames(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(label(), "No video now");
    run.run(1.5);  // loaded
    EXPECT_TRUE(open());
    EXPECT_EQ(label(), "Watch a video");

    run.tap("RewardedVideoBtn");
    ASSERT_EQ(run.ads().fullScreenKind(), AdKind::Rewarded);
    EXPECT_EQ(run.textOf("AdCountdown"), "Ends in 5 s");
    run.run(5);
    EXPECT_EQ(run.textOf("AdCountdown"), "Video watched");
    run.ads().close();
    run.frames(1);
    EXPECT_EQ(label(), "Thanks for watching!");
    EXPECT_FALSE(open());
    // The thanks are temporary: within 3 s the label falls back to the text for no video, while
    // the button stays closed throughout.
    run.run(3);
    EXPECT_EQ(label(), "No video now");
    EXPECT_FALSE(open());
    run.takeLog();
    run.tap("RewardedVideoBtn");
    EXPECT_EQ(run.ads().fullScreenKind(), std::nullopt);

    // Back on a later visit it still reads as unavailable: the run has no other video.
    run.open("MainMenu");
    run.run(1);
    run.open("Selection");
    run.run(2);
    EXPECT_EQ(label(), "No video now");
    EXPECT_FALSE(open());
}

TEST(AdRewardedVideo, TheSelectionsButtonReadsAsUnavailableWhenNoVideoCouldBeHad) {
    AdsRun run;
    // A rule can name a kind of advert, as here, or a single unit. It is set before the scene
    // opens, so it is in place when the load starts.
    run.ads().rules().fail("rewarded", "No fill");
    run.open("Selection");
    run.run(3);
    EXPECT_FALSE(run.world().object("RewardedVideoBtn").button().interactable);
    EXPECT_EQ(run.textOf("RewardedVideoText"), "No video now");
}

TEST(AdRewardedVideo, TheFirstComponentsLineHoldsWhicheverSceneIsOpen) {
    AdsRun run;
    run.open("Selection");
    run.run(1.5);
    run.open("DemoScene");  // the first component is gone with its scene
    // A second component that did not make the load. It can show the advert the first one loaded,
    // but the reward line remains the first one's, SS, although this one is set to Gameplay.
    auto& later = run.world().create("GameplayVideo").add<RewardedVideo>();
    later.activeScene = RewardedVideo::ActiveScene::Gameplay;
    run.frames(1);
    run.takeLog();
    run.takeJournal();
    later.ShowRewardedAd();
    run.ads().watch();
    run.frames(1);
    EXPECT_TRUE(contains(run.takeLog(), "onSuccess: SS"));
    // Longer than the one-second delay, so a load of the second component's own would be in the
    // journal by now.
    run.run(2);
    EXPECT_EQ(run.takeJournal(), Lines{"show rewarded test/rewarded"});  // no new load
    run.takeLog();  // the gameplay scene's own start lines
    later.ShowRewardedAd();  // the one advert has been shown
    EXPECT_EQ(run.takeLog(), Lines{"Rewarded ad is not ready yet"});
}

TEST(AdRewardedVideo, AFailedShowIsLoggedAndNotRetried) {
    AdsRun run;
    run.open("Selection");
    run.run(1.5);
    run.takeLog();
    run.takeJournal();
    // The load has succeeded and just the showing fails. The log then holds the failure alone,
    // with no opening or closing line, and 2 s later there is still one show in the journal.
    run.ads().failNextShow("Internal error");
    selectionVideo(run).ShowRewardedAd();
    run.run(2);
    EXPECT_EQ(run.takeLog(), Lines{"RewardedAdFailedToShow event received with message: Internal error"});
    EXPECT_EQ(run.takeJournal(), Lines{"show rewarded test/rewarded"});
}

TEST(AdRewardedVideo, ItsButtonPlaysTheVideoToTheReward) {
    AdsRun run;
    run.open("Selection");
    run.tap("RewardedVideoBtn");
    EXPECT_EQ(run.takeLog(), Lines{}) << "closed until the video has loaded";
    run.run(1.5);
    run.tap("RewardedVideoBtn");
    ASSERT_EQ(run.ads().fullScreenKind(), AdKind::Rewarded);
    // The countdown starts at 5 s, so the video is over and the reward earned when the close
    // button is tapped.
    run.run(5);
    run.tap("AdCloseBtn");
    run.frames(1);
    EXPECT_EQ(run.takeLog(), (Lines{"RewardedAdLoaded event received", "RewardedAdOpening event received",
                                    "onSuccess: SS", "RewardedAdClosed event received"}));
}

}  // namespace
}  // namespace sip::adstest
