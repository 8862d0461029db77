// The advert manager's rewarded advert with its success and failure actions, and its
// rewarded interstitial.

#include "ads_fixture.h"

namespace sip::adstest {
namespace {

// A success and a failure action that count their calls and mark them in the log, so
// their place among the manager's own lines shows.
struct Outcome {
    // The actions capture this object by pointer and log by reference, and the manager keeps the
    // last pair it was given, so an Outcome has to outlive each frame in which an event could call
    // them. The name is pasted in as it is: " first" brings its own space and gives "(success
    // first)".
    explicit Outcome(RecordingLog& log, std::string name = "") : log_(log), name_(std::move(name)) {}
    int successes = 0;
    int failures = 0;
    std::function<void()> success() {
        return [this] {
            ++successes;
            log_.info("(success" + name_ + ")");
        };
    }
    std::function<void()> failure() {
        return [this] {
            ++failures;
            log_.info("(failure" + name_ + ")");
        };
    }

private:
    RecordingLog& log_;
    std::string name_;
};

// The main menu's manager with only the rewarded kinds in use, initialised, each first
// load finished; log and journal emptied.
MobAdsNetwork& rewardedReady(AdsRun& run) {
    run.open("MainMenu");
    MobAdsNetwork& m = run.manager();
    // The flags are read when initialisation creates the adverts, so they must be cleared before
    // InitializeAds; otherwise the journal would also hold calls for these kinds.
    m.bannerUsed = m.intersitialUsed = m.nativeAdUsed = false;
    m.InitializeAds();
    // One second covers a load at the normal latency. A test that wants the first load slow or
    // failing sets its rule before calling this helper, and with a latency of 10 the load is still
    // under way on return.
    run.run(1.0);
    run.takeLog();
    run.takeJournal();
    return m;
}

const char* const kNotReady = "Rewarded ad is not ready yet";
const char* const kLoadRewarded = "load rewarded test/rewarded";
const char* const kOpening = "RewardedAdOpening event received";
const char* const kClosed = "RewardedAdClosed event received";

// ---- rewarded advert: nothing ready ------------------------------------------------------

TEST(AdRewarded, BeforeTheNetworkIsReadyItFailsAtOnceAndLoadsNothing) {
    AdsRun run;
    run.open("MainMenu");
    run.takeLog();
    run.takeJournal();
    Outcome outcome(run.log());
    run.manager().ShowRewardedAd(outcome.success(), outcome.failure());
    EXPECT_EQ(outcome.failures, 1);  // before the call returned
    EXPECT_EQ(run.takeLog(), Lines{"(failure)"});  // no advert object yet: nothing more to say
    // The wait would bring out a load that had merely been put off by the refused show; the
    // journal stays empty.
    run.run(2);
    EXPECT_TRUE(run.takeJournal().empty());
    EXPECT_EQ(outcome.successes, 0);
}

TEST(AdRewarded, EachPressWhileLoadingFailsAtOnceAndStartsTheLoadAgain) {
    AdsRun run;
    // The presses fall about 1, 2 and 3 seconds after the first load began, far short of 10, so
    // each one meets an unfinished advert.
    run.ads().rules().setLatency("rewarded", 10);
    MobAdsNetwork& m = rewardedReady(run);
    Outcome outcome(run.log());
    for (int press = 1; press <= 3; ++press) {
        m.ShowRewardedAd(outcome.success(), outcome.failure());
        EXPECT_EQ(outcome.failures, press);
        // The failure action runs before the manager writes its own line. Log and journal are
        // emptied on each pass, so exactly one new load belongs to each press.
        EXPECT_EQ(run.takeLog(), (Lines{"(failure)", kNotReady}));
        EXPECT_EQ(run.takeJournal(), Lines{kLoadRewarded});
        run.run(1);
    }
    EXPECT_EQ(outcome.successes, 0);
}

TEST(AdRewarded, OfflineItFailsAndStartsNoLoad) {
    struct Case {
        const char* name;
        // Chooses whether initialisation leaves an advert object behind. With one, the manager
        // adds its not-ready line after the failure action; without one, the action's mark is the
        // whole log.
        bool unfinishedAdvert;
        Lines log;
    };
    const Case cases[] = {
        {"an unfinished advert", true, {"(failure)", kNotReady}},
        {"no advert", false, {"(failure)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        run.ads().rules().setLatency("rewarded", 10);
        run.open("MainMenu");
        MobAdsNetwork& m = run.manager();
        m.rewardedAdUsed = c.unfinishedAdvert;  // off: initialisation creates none
        m.InitializeAds();
        run.run(0.5);
        // The flag goes back on before the show, so that the two cases differ only in whether an
        // advert exists and not in the flag's value at the call.
        m.rewardedAdUsed = true;
        run.takeLog();
        run.takeJournal();
        // The connection drops only after initialisation, because the first case needs an advert
        // whose load began while online. No frame runs between here and the checks, so what is
        // logged comes from the show call itself.
        run.offline();
        Outcome outcome(run.log());
        m.ShowRewardedAd(outcome.success(), outcome.failure());
        EXPECT_EQ(run.takeLog(), c.log);
        EXPECT_TRUE(run.takeJournal().empty());
    }
}

TEST(AdRewarded, AFailedLoadGoesUnheardUntilTheNextShow) {
    AdsRun run;
    run.ads().rules().fail("rewarded", "No fill");
    MobAdsNetwork& m = rewardedReady(run);
    // The load has already failed inside rewardedReady, which emptied the log. These two further
    // seconds show that nothing follows from it; the next load is started by the refused show
    // below.
    run.run(2);
    EXPECT_TRUE(run.takeLog().empty());
    EXPECT_TRUE(run.takeJournal().empty());  // no retry by itself
    Outcome outcome(run.log());
    m.ShowRewardedAd(outcome.success(), outcome.failure());
    EXPECT_EQ(run.takeLog(), (Lines{"(failure)", kNotReady}));
    EXPECT_EQ(run.takeJournal(), Lines{kLoadRewarded});
}

// ---- rewarded advert: on screen ------------------------------------------------------------

TEST(AdRewarded, WatchedToTheEndItPaysOnceAndLoadsTheNext) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    Outcome outcome(run.log());
    m.ShowRewardedAd(outcome.success(), outcome.failure());
    EXPECT_EQ(run.takeJournal(), Lines{"show rewarded test/rewarded"});
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::Rewarded);
    EXPECT_EQ(run.textOf("AdFullScreenTitle"), "Advert");
    EXPECT_EQ(run.textOf("AdFullScreenKind"), "Rewarded video");
    EXPECT_EQ(run.textOf("AdFullScreenUnit"), "test/rewarded");
    EXPECT_EQ(run.textOf("AdCountdown"), "Ends in 5 s");
    EXPECT_EQ(run.textOf("AdCloseLabel"), "Skip");

    run.run(4.5);
    // The countdown rounds up: after 4.5 of 5 seconds, the remaining 0.5 reads as 1 s. The reward
    // is earned only when the full five seconds have passed.
    EXPECT_EQ(run.textOf("AdCountdown"), "Ends in 1 s");
    run.run(0.5);  // five seconds of real time
    EXPECT_EQ(run.textOf("AdCountdown"), "Video watched");
    EXPECT_EQ(run.textOf("AdCloseLabel"), "Close");
    EXPECT_TRUE(run.takeLog().empty());  // the app stands still behind the advert
    EXPECT_EQ(outcome.successes, 0);

    run.tap("AdCloseBtn");
    EXPECT_FALSE(run.world().find("AdFullScreen"));
    // The tap removes the screen at once, but the advert's events reach the manager in the next
    // frame. That is why even the opening line appears only now, followed by the reward and then
    // the closing, which starts the next load.
    run.frames(1);
    EXPECT_EQ(run.takeLog(), (Lines{kOpening, "(success)", kClosed}));
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(run.takeJournal(), Lines{kLoadRewarded});
    run.run(0.5);
    EXPECT_EQ(run.takeLog(), Lines{"RewardedAdLoaded event received"});
}

TEST(AdRewarded, ClosedEarlyItPaysNothing) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    Outcome outcome(run.log());
    m.ShowRewardedAd(outcome.success(), outcome.failure());
    // At 4.9 seconds the reward is still a tenth of a second away. The six seconds after the tap
    // run past the five-second mark and also let the next load finish, so a reward paid late would
    // show in the log.
    run.run(4.9);
    run.tap("AdCloseBtn");
    run.run(6);
    EXPECT_EQ(run.takeLog(), (Lines{kOpening, kClosed, "RewardedAdLoaded event received"}));
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
    EXPECT_EQ(run.takeJournal(), (Lines{"show rewarded test/rewarded", kLoadRewarded}));
}

TEST(AdRewarded, TheLatestPairHearsTheReward) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    Outcome first(run.log(), " first"), second(run.log(), " second");
    m.ShowRewardedAd(first.success(), first.failure());
    // Another call while the first advert is on screen: nothing is ready, so it fails at
    // once, and its pair replaces the first.
    m.ShowRewardedAd(second.success(), second.failure());
    EXPECT_EQ(second.failures, 1);
    run.ads().watch();
    run.frames(1);
    // The replaced pair gets no call at all, neither the reward nor a failure. The second pair
    // hears both: its own refusal first, then the reward of an advert that the first call opened.
    EXPECT_EQ(first.successes + first.failures, 0);
    EXPECT_EQ(second.successes, 1);
}

TEST(AdRewarded, AFailedShowCallsTheFailureAndLoadsAgain) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    run.ads().failNextShow("Internal error");
    Outcome outcome(run.log());
    m.ShowRewardedAd(outcome.success(), outcome.failure());
    EXPECT_EQ(outcome.failures, 0);  // it comes as an event
    EXPECT_FALSE(run.ads().fullScreenKind());
    run.frames(1);
    // As with a refused show, the failure action comes before the manager's line. The journal
    // below records the show although nothing opened, then the load that the failure event
    // started.
    EXPECT_EQ(run.takeLog(), (Lines{"(failure)", "RewardedAdFailedToShow event received with message: Internal error"}));
    EXPECT_EQ(run.takeJournal(), (Lines{"show rewarded test/rewarded", kLoadRewarded}));
}

TEST(AdRewarded, ShowingWithoutActionsUsesTheLastPair) {
    AdsRun run;
    run.open("MainMenu");
    run.takeLog();
    // Without actions the not-ready line is logged even before an advert object exists, whereas
    // the call that takes actions logs nothing of its own in that state.
    run.manager().ShowRewardedAd();
    EXPECT_EQ(run.takeLog(), Lines{kNotReady});

    MobAdsNetwork& m = rewardedReady(run);
    Outcome outcome(run.log());
    m.ShowRewardedAd(outcome.success(), outcome.failure());
    run.ads().watch();
    // The first frame delivers the reward and the closing, which starts a load; the rest of the
    // 0.6 seconds lets that load finish. Without it the next show would be refused and call the
    // stored failure action.
    run.run(0.6);  // closed, and the next one loaded
    m.ShowRewardedAd();
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::Rewarded);
    run.ads().watch();
    run.frames(1);
    // One success came from each advert watched, so the stored pair is not used up by its first
    // reward.
    EXPECT_EQ(outcome.successes, 2);
}

// ---- rewarded interstitial --------------------------------------------------------------------

const char* const kShowRI = "show rewarded-interstitial test/rewarded-interstitial";
const char* const kLoadRI = "load rewarded-interstitial test/rewarded-interstitial";
const char* const kPresented = "Rewarded interstitial ad has presented.";
const char* const kPaid = "Rewarded interstitial ad has received a paid event.";
const char* const kDismissed = "Rewarded interstitial ad has dismissed presentation.";
// Logged when a load fails. A show with no advert stored logs a different line, which the first
// test below spells out.
const char* const kNotLoadedRI = "Rewarded Interstitial Ad Not Loaded";

TEST(AdRewardedInterstitial, ItIsNotReadyBeforeALoadHasFinished) {
    AdsRun run;
    run.open("MainMenu");
    run.takeLog();
    run.manager().ShowRewardedInterstitialAd();
    EXPECT_EQ(run.takeLog(), Lines{"Rewarded Interstitial ad is not ready yet"});
}

TEST(AdRewardedInterstitial, EachShowLoadsTheNextAndItsRewardOnlyLogs) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    m.ShowRewardedInterstitialAd();
    // The next load is requested within the show call itself, while this advert is still on
    // screen, unlike the rewarded advert, which loads again only after it closes.
    EXPECT_EQ(run.takeJournal(), (Lines{kShowRI, kLoadRI}));
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::RewardedInterstitial);
    EXPECT_EQ(run.textOf("AdFullScreenKind"), "Rewarded interstitial");
    run.ads().watch();
    run.frames(1);
    // The paid line goes with presenting, not with the reward: it also appears when the advert is
    // closed unwatched. Only the line between paid and dismissed depends on watching to the end.
    EXPECT_EQ(run.takeLog(), (Lines{kPresented, kPaid, "Reward Interstitial", kDismissed}));
    EXPECT_EQ(run.takeJournal(), Lines{kLoadRI});  // and once more after the dismissal
}

TEST(AdRewardedInterstitial, AFailedPresentLoadsAgain) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    run.ads().failNextShow("Internal error");
    m.ShowRewardedInterstitialAd();
    run.frames(1);
    EXPECT_EQ(run.takeLog(), Lines{"Rewarded interstitial ad has failed to present."});
    // One load comes from the show call, as for a successful show, and the second from the handler
    // of the failed present.
    EXPECT_EQ(run.takeJournal(), (Lines{kShowRI, kLoadRI, kLoadRI}));
}

TEST(AdRewardedInterstitial, AFailedLoadKeepsTheStoredAdvertWhichShowsAgain) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    // The rule is set after the first advert has loaded, so there is something stored to show,
    // while the two later loads, one from the show and one from the dismissal, both fail.
    run.ads().rules().fail("rewarded-interstitial", "No fill");
    m.ShowRewardedInterstitialAd();
    run.ads().close();
    run.run(0.6);
    EXPECT_EQ(run.takeLog(), (Lines{kPresented, kPaid, kDismissed, kNotLoadedRI, kNotLoadedRI}));
    run.takeJournal();
    // The same, already shown advert is shown again; its handlers went at the dismissal.
    m.ShowRewardedInterstitialAd();
    // One frame delivers anything the show has to report but is too short for its new load to
    // fail, so an empty log means that the spent advert was refused unheard.
    run.frames(1);
    EXPECT_EQ(run.takeJournal(), (Lines{kShowRI, kLoadRI}));
    EXPECT_FALSE(run.ads().fullScreenKind());
    EXPECT_TRUE(run.takeLog().empty());
}

TEST(AdRewardedInterstitial, ADismissalAfterTheNextLoadStripsTheNextOne) {
    AdsRun run;
    MobAdsNetwork& m = rewardedReady(run);
    m.ShowRewardedInterstitialAd();
    // This second has to pass before the close: the dismissal handler clears the handlers of
    // whichever advert is stored at that moment, and by then it is the new one.
    run.run(1);  // the next one loads while this one is on screen
    run.ads().close();
    run.frames(1);
    EXPECT_EQ(run.takeLog(), (Lines{kPresented, kPaid, kDismissed}));
    EXPECT_EQ(run.takeJournal(), (Lines{kShowRI, kLoadRI, kLoadRI}));
    // The load requested by the dismissal is already under way, yet it still fails: the rule
    // counts when a load finishes. This keeps a fresh advert, with handlers, from replacing the
    // stripped one.
    run.ads().rules().fail("rewarded-interstitial", "No fill");
    run.run(0.5);
    EXPECT_EQ(run.takeLog(), Lines{kNotLoadedRI});
    // The stored advert is the one that loaded during the show, with no handlers left.
    m.ShowRewardedInterstitialAd();
    run.ads().watch();
    run.frames(1);
    // The presented, paid and dismissed lines came from the handlers that were removed. The reward
    // line does not depend on them, so it is the only one left.
    EXPECT_EQ(run.takeLog(), Lines{"Reward Interstitial"});
}

}  // namespace
}  // namespace sip::adstest
