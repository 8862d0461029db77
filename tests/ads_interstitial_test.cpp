// The advert manager's interstitial rotation over its list of units.

#include <functional>

#include "ads_fixture.h"

namespace sip::adstest {
namespace {

// The main menu's manager with only interstitials in use, initialised (its first load
// has just started), log emptied; the journal starts with "init".
MobAdsNetwork& interstitialsOnly(AdsRun& run, std::vector<std::string> ids) {
    run.open("MainMenu");
    // Opening the menu has already asked for an app-open advert; taking that line here lets the
    // journal start with "init".
    run.takeJournal();
    MobAdsNetwork& m = run.manager();
    m.InterstitialIds = std::move(ids);
    // The interstitial's own flag keeps its value, so its load is the one that follows
    // initialisation.
    m.bannerUsed = m.rewardedAdUsed = m.nativeAdUsed = m.rewardedInterstitialUsed = false;
    m.InitializeAds();
    // The network answers after exactly half a second, so the first load starts on the last of
    // these 30 frames. Callers count their times from there: that load ends 0.5 s after this
    // returns.
    run.run(0.5);
    run.takeLog();
    return m;
}

// Drops the init, show, hide and destroy lines, for tests that care which units were asked for and
// in what order.
Lines loads(const Lines& journal) {
    Lines kept;
    for (const std::string& call : journal)
        if (call.rfind("load ", 0) == 0) kept.push_back(call);
    return kept;
}

const char* const kLoaded = "HandleInterstitialLoaded event received";

// The counter is the index of the unit to try next. A success returns it to 0, a failure moves it
// on one, and it goes back to 0 after the third unit or past the end of a shorter list. Each row
// starts from a fresh run.
TEST(AdInterstitial, CounterTransitionsFollowTheTable) {
    struct Case {
        const char* event;
        int before;
        int after;
        std::function<void(AdsRun&, MobAdsNetwork&)> happen;
    };
    // Loads made before initialisation: a failure advances the counter and stops there.
    const auto succeed = [](AdsRun& run, MobAdsNetwork& m) {
        // Loading by index leaves the counter as it was, so the change checked afterwards comes
        // from the answer, not from the request.
        m.LoadInterstitial(0);
        run.run(0.5);
    };
    const auto fail = [](AdsRun& run, MobAdsNetwork& m) {
        run.ads().rules().fail("interstitial", "No fill");
        m.LoadInterstitial(0);
        run.run(0.5);
    };
    const auto wrap = [](AdsRun&, MobAdsNetwork& m) {
        // Cuts the list to as many units as the counter's value, so the counter stands one past
        // the end: with 2 the list keeps indexes 0 and 1. The load without an index must then go
        // back to 0.
        m.InterstitialIds.resize(static_cast<std::size_t>(m.interstitialCounter));
        m.LoadInterstitial();
    };
    const Case cases[] = {
        {"load succeeded", 0, 0, succeed}, {"load succeeded", 1, 0, succeed}, {"load succeeded", 2, 0, succeed},
        {"load failed", 0, 1, fail},       {"load failed", 1, 2, fail},       {"load failed", 2, 0, fail},
        {"wrap past the end", 1, 0, wrap}, {"wrap past the end", 2, 0, wrap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.event << " from " << c.before);
        AdsRun run;
        run.open("MainMenu");
        MobAdsNetwork& m = run.manager();
        // Set after the scene has opened, because the manager's start puts the counter at 0.
        m.interstitialCounter = c.before;
        c.happen(run, m);
        EXPECT_EQ(m.interstitialCounter, c.after);
    }
}

TEST(AdInterstitial, TheFirstSceneStartSetsTheCounterToZero) {
    AdsRun run;
    run.open("Selection");
    // A manager added by hand starts on the next tick, which leaves room to set the counter before
    // its start runs.
    auto& m = run.world().create("Manager").add<MobAdsNetwork>();
    m.interstitialCounter = 2;
    run.frames(1);
    EXPECT_EQ(m.interstitialCounter, 0);
}

TEST(AdInterstitial, LoadingByIndexLeavesTheCounterAlone) {
    AdsRun run;
    run.open("MainMenu");
    run.takeJournal();
    run.manager().interstitialCounter = 1;
    // Index 2 is the third unit, while the counter points at the second, so the journal tells
    // which of the two was used.
    run.manager().LoadInterstitial(2);
    EXPECT_EQ(run.takeJournal(), Lines{"load interstitial test/interstitial"});
    EXPECT_EQ(run.manager().interstitialCounter, 1);
}

TEST(AdInterstitial, FailuresFallThroughThreeUnitsAndSuccessReturnsToTheFirst) {
    AdsRun run;
    run.ads().rules().fail("test/interstitial-high", "No fill");
    run.ads().rules().fail("test/interstitial-medium", "Floor price not met");
    MobAdsNetwork& m = interstitialsOnly(run, {"test/interstitial-high", "test/interstitial-medium",
                                               "test/interstitial"});
    // Each attempt takes half a second: the first unit fails at 0.5 s, the second at 1.0 s and the
    // third loads at 1.5 s. A failed advert is destroyed before the next unit is asked for.
    run.run(1.5);
    EXPECT_EQ(run.takeLog(), (Lines{
                                 "HandleInterstitialFailedToLoad event received with message: No fill",
                                 "HandleInterstitialFailedToLoad event received with message: Floor price not met",
                                 kLoaded,
                             }));
    EXPECT_EQ(run.takeJournal(), (Lines{
                                     "init",
                                     "load interstitial test/interstitial-high",
                                     "destroy interstitial test/interstitial-high",
                                     "load interstitial test/interstitial-medium",
                                     "destroy interstitial test/interstitial-medium",
                                     "load interstitial test/interstitial",
                                 }));
    EXPECT_EQ(m.interstitialCounter, 0);

    m.ShowInterstitial();
    EXPECT_EQ(run.takeJournal(), Lines{"show interstitial test/interstitial"});
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::Interstitial);
    EXPECT_EQ(run.textOf("AdFullScreenUnit"), "test/interstitial");
    run.ads().close();
    run.frames(1);
    EXPECT_EQ(run.takeLog(), (Lines{"HandleInterstitialOpened event received",
                                    "HandleInterstitialClosed event received"}));
    // The success put the counter back to 0, so the load that follows the close starts again at
    // the first unit, although it failed before.
    EXPECT_EQ(loads(run.takeJournal()), Lines{"load interstitial test/interstitial-high"});
}

TEST(AdInterstitial, FailingUnitsCycleOverAtMostTheFirstThree) {
    struct Case {
        std::vector<std::string> ids;
        Lines loads;
    };
    // The cycle is as long as the list, up to three: with four units the counter wraps after "c"
    // and "d" is never asked for.
    const Case cases[] = {
        {{"a"}, {"a", "a", "a", "a", "a", "a"}},
        {{"a", "b"}, {"a", "b", "a", "b", "a", "b"}},
        {{"a", "b", "c", "d"}, {"a", "b", "c", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.size());
        AdsRun run;
        // The rule names the kind, so it holds for whatever units a row lists.
        run.ads().rules().fail("interstitial", "No fill");
        interstitialsOnly(run, c.ids);
        run.run(2.5);  // five failures, one every half second, and the sixth load
        Lines expected;
        for (const std::string& id : c.loads) expected.push_back("load interstitial " + id);
        EXPECT_EQ(loads(run.takeJournal()), expected);
        EXPECT_EQ(countOf(run.takeLog(), "HandleInterstitialFailedToLoad event received with message: No fill"), 5);
    }
}

TEST(AdInterstitial, AskingToShowWhileLoadingStartsTheLoadAgain) {
    AdsRun run;
    MobAdsNetwork& m = interstitialsOnly(run, {"test/interstitial"});
    run.takeJournal();
    // The load is 0.2 s into its half second. Asking to show now destroys it and asks for the same
    // unit again, since no failure has moved the counter.
    run.run(0.2);
    m.ShowInterstitial();
    EXPECT_EQ(run.takeJournal(), (Lines{"destroy interstitial test/interstitial", "load interstitial test/interstitial"}));
    // Long enough for both loads to have answered, so a single loaded line shows that the
    // destroyed one stayed silent.
    run.run(1.0);
    EXPECT_EQ(run.takeLog(), Lines{kLoaded});  // the destroyed one never answers
    EXPECT_FALSE(run.ads().fullScreenKind());  // nothing was shown on that call
}

TEST(AdInterstitial, NothingHappensBeforeTheNetworkIsReady) {
    AdsRun run;
    run.open("MainMenu");
    run.takeJournal();
    run.manager().ShowInterstitial();
    run.run(1);
    EXPECT_TRUE(run.takeJournal().empty());
    EXPECT_EQ(run.takeLog(), Lines{"Package Name IS :com.sipshop.game"});
}

TEST(AdInterstitial, OfflineAFailureOnlyAdvancesTheCounter) {
    AdsRun run;
    MobAdsNetwork& m = interstitialsOnly(run, {"a", "b", "c"});
    run.takeJournal();
    // The first load is still on its way when the connection goes, and it fails at its half
    // second. Online, that failure would start the next unit at once; offline, only the counter
    // moves, from 0 to 1.
    run.offline();
    run.run(1.0);
    EXPECT_EQ(run.takeLog(), Lines{"HandleInterstitialFailedToLoad event received with message: No internet connection"});
    EXPECT_EQ(m.interstitialCounter, 1);
    EXPECT_TRUE(run.takeJournal().empty());
    m.ShowInterstitial();  // offline: no attempt either
    EXPECT_TRUE(run.takeJournal().empty());
    run.online();
    m.ShowInterstitial();  // the next attempt goes to the next unit
    EXPECT_EQ(loads(run.takeJournal()), Lines{"load interstitial b"});
}

TEST(AdInterstitial, AfterACloseTheNextLoadStartsEvenOffline) {
    AdsRun run;
    MobAdsNetwork& m = interstitialsOnly(run, {"test/interstitial"});
    // Finishes the first load, so that the show below has an advert to put up.
    run.run(0.5);
    m.ShowInterstitial();
    run.takeJournal();
    // Going offline before the close separates the two paths: the load after a close does not look
    // at the connection, while the one after a failure does.
    run.offline();
    run.ads().close();
    run.frames(1);
    EXPECT_EQ(loads(run.takeJournal()), Lines{"load interstitial test/interstitial"});
}

TEST(AdInterstitial, AnEmptyListLoadsNothingAndSaysNothing) {
    AdsRun run;
    MobAdsNetwork& m = interstitialsOnly(run, {});
    run.takeJournal();
    // With no units even index 0 is out of range, so showing, loading by counter and loading by
    // index must each return without touching the list.
    m.ShowInterstitial();
    m.LoadInterstitial();
    m.LoadInterstitial(0);
    run.run(2);
    EXPECT_TRUE(run.takeJournal().empty());
    EXPECT_TRUE(run.takeLog().empty());
}

TEST(AdInterstitial, ANegativeIndexIsOutOfRangeLikeOnePastTheEnd) {
    AdsRun run;
    run.open("MainMenu");
    run.takeJournal();
    // The counter is set to 1 so that the fallback can be seen: an index outside the list is
    // replaced by the counter, which gives the second unit here, not the first.
    run.manager().interstitialCounter = 1;
    run.manager().LoadInterstitial(-1);
    EXPECT_EQ(run.takeJournal(), Lines{"load interstitial test/interstitial-medium"});
}

}  // namespace
}  // namespace sip::adstest
