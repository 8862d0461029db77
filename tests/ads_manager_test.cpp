// The advert manager's creation, start-up, banner bookkeeping and native advert, played
// on the real main menu with the simulated network.

#include "ads_fixture.h"
#include "adsim/simulated_ads.h"

namespace sip::adstest {
namespace {

// ---- creation and start ------------------------------------------------------------

TEST(AdManagerStart, MainMenuLogsItsPackageNameAndHidesTheNativePanel) {
    AdsRun run;
    run.open("MainMenu");
    EXPECT_EQ(run.takeLog(), Lines{"Package Name IS :com.sipshop.game"});
    EXPECT_TRUE(run.log().errors.empty());
    EXPECT_FALSE(run.shown("AdNativePanel"));
    EXPECT_EQ(run.manager().interstitialCounter, 0);
    EXPECT_FALSE(run.manager().initialized);
    // Show is the state a manager begins with, so a banner that loads goes on screen unless
    // HideBanner was called before.
    EXPECT_EQ(run.manager().statusOfBanner, BannerStatus::Show);
}

TEST(AdManagerStart, AnEmptyPackageNameIsTheOneErrorLine) {
    AdsRun run;
    run.open("Selection");
    GameObject& holder = run.world().create("Manager");
    // A manager made by hand has no package name, unlike the main menu's, and starts on the first
    // tick.
    auto& manager = holder.add<MobAdsNetwork>();
    manager.interstitialCounter = 2;
    run.frames(3);
    // Three frames have run, so a single line also shows that the check belongs to the start and
    // is not repeated on each frame. An error goes into both lists of the log, hence the two equal
    // checks.
    EXPECT_EQ(run.log().errors, Lines{"Enter a valid package name in inspector view!"});
    EXPECT_EQ(run.takeLog(), Lines{"Enter a valid package name in inspector view!"});
    EXPECT_EQ(manager.interstitialCounter, 0);  // start sets it, whatever it was
    manager.RateUs();
    // The link is built all the same, with nothing after "id=".
    EXPECT_EQ(run.world().app().openedLinks(), Lines{"market://details?id="});
}

TEST(AdManagerStart, RateUsOpensTheStorePageOfThePackage) {
    AdsRun run;
    run.open("MainMenu");
    run.manager().RateUs();
    EXPECT_EQ(run.world().app().openedLinks(), Lines{"market://details?id=com.sipshop.game"});
}

TEST(AdManagerStart, ASecondManagerGoesAtOnceAndTheFirstKeepsItsSettings) {
    AdsRun run;
    run.open("MainMenu");
    MobAdsNetwork* first = &run.manager();
    // Changing a setting marks this manager: a copy from the scene file would carry the file's
    // value, so the last check tells which one survived.
    first->BannerID = "set/by-the-first";
    run.takeLog();
    // The main menu has a manager of its own, so each return to it creates a second one that has
    // to give way. The other scenes check that the first is kept when nothing competes with it.
    for (const char* scene : {"Selection", "MainMenu", "DemoScene", "MainMenu"}) {
        run.open(scene);
        run.frames(2);
        SCOPED_TRACE(scene);
        EXPECT_EQ(MobAdsNetwork::instance, first);
        int managers = 0, canvases = 0;
        // The manager is a root object, so a leftover copy would be counted here, and so would a
        // native advert canvas that had come loose from its manager.
        for (GameObject* root : run.world().roots()) {
            if (root->get<MobAdsNetwork>()) ++managers;
            if (root->name() == "NativeAdCanvas") ++canvases;
        }
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(canvases, 0);  // it rides along under the manager
        EXPECT_TRUE(run.world().kept(first->gameObject()));
        EXPECT_TRUE(run.world().kept(*first->nativeAdCanvas.get()));
    }
    EXPECT_EQ(first->BannerID, "set/by-the-first");
    // A copy never starts: no package-name line (the gameplay scene writes lines of its own).
    for (const std::string& line : run.takeLog()) EXPECT_NE(line.rfind("Package Name IS :", 0), 0u) << line;
}

TEST(AdManagerStart, NoManagerBeforeTheFirstSceneHoldsOne) {
    {
        // The block ends this run before the next one is built. The instance is a static pointer,
        // so it must be cleared with the run or the next would start with a dangling one.
        AdsRun run;
        run.open("MainMenu");
        ASSERT_NE(MobAdsNetwork::instance, nullptr);
    }
    AdsRun run;  // a new run starts with none
    EXPECT_EQ(MobAdsNetwork::instance, nullptr);
    run.open("Selection");
    run.frames(3);
    EXPECT_EQ(MobAdsNetwork::instance, nullptr);
    // This flag is static too and has to start false in a new run.
    EXPECT_FALSE(MobAdsNetwork::isBannerCreated);
}

// ---- start-up ------------------------------------------------------------------------

TEST(AdManagerInit, OnlineItInitialisesThenLoadsEachKindInOrder) {
    AdsRun run;
    run.open("MainMenu");
    // Removes the app-open load made by opening the menu, so that "init" stands alone below.
    run.takeJournal();
    run.manager().InitializeAds();
    EXPECT_EQ(run.takeJournal(), Lines{"init"});
    EXPECT_TRUE(run.ads().pausesApp());
    // 29 frames leave the network one short of its half second; the 30th brings the answer, and
    // the loads start in that same frame.
    run.frames(29);
    EXPECT_FALSE(run.manager().initialized);
    run.frames(1);  // half a second
    EXPECT_TRUE(run.manager().initialized);
    // The order is part of what is tested. Of the interstitial units just the first is asked for;
    // the others wait for a failure.
    EXPECT_EQ(run.takeJournal(), (Lines{
                                     "load interstitial test/interstitial-high",
                                     "load banner test/banner",
                                     "load rewarded test/rewarded",
                                     "load native test/native",
                                     "load rewarded-interstitial test/rewarded-interstitial",
                                 }));
    run.manager().InitializeAds();  // once initialised, a no-op
    EXPECT_TRUE(run.takeJournal().empty());
}

TEST(AdManagerInit, EachUsedFlagLeavesOutItsLoad) {
    struct Case {
        // A pointer to member lets one loop switch off a different flag in each row.
        bool MobAdsNetwork::*flag;
        const char* load;
    };
    const Case cases[] = {
        {&MobAdsNetwork::intersitialUsed, "load interstitial test/interstitial-high"},
        {&MobAdsNetwork::bannerUsed, "load banner test/banner"},
        {&MobAdsNetwork::rewardedAdUsed, "load rewarded test/rewarded"},
        {&MobAdsNetwork::nativeAdUsed, "load native test/native"},
        {&MobAdsNetwork::rewardedInterstitialUsed, "load rewarded-interstitial test/rewarded-interstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        AdsRun run;
        run.open("MainMenu");
        run.manager().*c.flag = false;
        run.manager().InitializeAds();
        run.run(0.5);
        const Lines journal = run.takeJournal();
        EXPECT_FALSE(contains(journal, c.load));
        // Nothing was taken after the scene opened, so the app-open load still counts: 1 + 1 + 4 =
        // 6 lines. The size also catches a load that should not be there, which the check for one
        // missing line would not.
        EXPECT_EQ(journal.size(), 1u + 1u + 4u);  // app-open, init, the other four
    }
}

TEST(AdManagerInit, AskingAgainBeforeTheAnswerWaitsForIt) {
    AdsRun run;
    run.open("MainMenu");
    run.takeJournal();
    run.manager().InitializeAds();
    run.run(0.2);
    // 0.2 s in, the network has not answered. The second call must neither send another "init" nor
    // cause a second round of loads once the answer comes.
    run.manager().InitializeAds();
    EXPECT_EQ(run.takeJournal(), Lines{"init"});
    run.run(1.0);
    EXPECT_TRUE(run.manager().initialized);
    run.manager().InitializeAds();  // answered: nothing more to ask
    // By now 1.2 s have passed: the network answered at 0.5 s and the banner finished loading at
    // 1.0 s, which is why its show line ends the list.
    EXPECT_EQ(run.takeJournal(), (Lines{"load interstitial test/interstitial-high", "load banner test/banner",
                                        "load rewarded test/rewarded", "load native test/native",
                                        "load rewarded-interstitial test/rewarded-interstitial",
                                        "show banner test/banner"}));
}

TEST(AdManagerInit, AQuickConsentLoadsEveryAdvertOnce) {
    // The privacy notice starts the network; the consent panel that follows is answered
    // before the network has answered.
    AdsRun run;
    run.open("MainMenu");
    run.takeLog();
    run.takeJournal();
    run.tap("PrivacyOkBtn");
    run.tap("ConsentAcceptBtn");
    // Covers half a second for the network's answer and another for the loads, with time left for
    // a second round to show itself.
    run.run(1.5);
    const Lines journal = run.takeJournal();
    EXPECT_EQ(countOf(journal, "init"), 1);
    for (const char* load : {"load interstitial test/interstitial-high", "load banner test/banner",
                             "load rewarded test/rewarded", "load native test/native",
                             "load rewarded-interstitial test/rewarded-interstitial"})
        EXPECT_EQ(countOf(journal, load), 1) << load;
    EXPECT_EQ(countOf(run.takeLog(), "Native ad loaded."), 1);
}

// Retries fall at 5 s and 10 s after the call. The checks stand at 4.9 s and 5.1 s, then at 9.8 s
// and 10.0 s; the connection is back from 7.1 s, yet nothing happens until the retry is due.
// initializedCalled is true while a retry waits and false once the network has been asked.
TEST(AdManagerInit, OfflineItRetriesEveryFiveSecondsOfRealTime) {
    AdsRun run;
    run.open("MainMenu");
    run.takeLog();
    run.takeJournal();
    run.offline();
    run.world().time().timeScale = 0;  // a paused game does not stop the retry
    run.manager().InitializeAds();
    EXPECT_TRUE(run.manager().initializedCalled);
    run.run(4.9);
    EXPECT_TRUE(run.takeJournal().empty());
    run.run(0.2);  // the first retry, still offline: the next wait starts
    EXPECT_TRUE(run.takeJournal().empty());
    EXPECT_TRUE(run.manager().initializedCalled);
    run.run(2.0);
    run.online();
    run.run(2.7);
    EXPECT_TRUE(run.takeJournal().empty());
    run.run(0.2);  // ten seconds in: the second retry finds the network
    EXPECT_EQ(run.takeJournal(), Lines{"init"});
    EXPECT_FALSE(run.manager().initializedCalled);
    EXPECT_TRUE(run.takeLog().empty());  // retries say nothing
}

TEST(AdManagerInit, AtMostOneRetryWaits) {
    AdsRun run;
    run.open("MainMenu");
    run.takeJournal();
    run.offline();
    run.manager().InitializeAds();
    run.run(1.0);
    // Calls at 1 s and 2 s find a retry already waiting and do not restart its five seconds:
    // "init" comes between 4.9 s and 5.1 s, counted from the first call.
    run.manager().InitializeAds();
    run.run(1.0);
    run.manager().InitializeAds();
    run.online();
    run.run(2.9);
    EXPECT_TRUE(run.takeJournal().empty());
    run.run(0.2);
    EXPECT_EQ(run.takeJournal(), Lines{"init"});
    run.run(10);
    EXPECT_EQ(countOf(run.takeJournal(), "init"), 0);
}

// ---- banner --------------------------------------------------------------------------

const char* const kLoadBanner = "load banner test/banner";
const char* const kShowBanner = "show banner test/banner";
const char* const kHideBanner = "hide banner test/banner";

// The starting points for the banner tests. A banner view can exist while isBannerCreated is
// false: the flag follows whether the banner is wanted on screen, so HideBanner clears it and
// keeps the view. NoBannerView is an initialised network that was never asked for a banner.
enum class Situation { NotInitialised, NoBannerView, ViewFlagTrue, ViewFlagFalse };

// Brings a fresh main menu into the situation, journal emptied.
void arrange(AdsRun& run, Situation situation) {
    run.open("MainMenu");
    MobAdsNetwork& m = run.manager();
    if (situation != Situation::NotInitialised) {
        // Must be set before InitializeAds, whose answer decides which loads are made.
        m.bannerUsed = situation != Situation::NoBannerView;
        m.InitializeAds();
        // Half a second for the network and half for the banner, so the view is loaded when the
        // test begins.
        run.run(1.0);
    }
    if (situation == Situation::ViewFlagFalse) m.HideBanner();
    run.takeJournal();
    run.takeLog();
}

TEST(AdManagerBanner, BookkeepingFollowsTheTableOfSituations) {
    struct Case {
        Situation situation;
        bool show;  // ShowBanner, else HideBanner
        BannerStatus wanted;
        bool flag;
        Lines calls;
    };
    // Before initialisation a call just records the wanted state. Afterwards ShowBanner loads when
    // there is no view, shows a hidden one and does nothing to one already shown; HideBanner calls
    // the network only when the flag is true. A call that changes nothing therefore leaves the
    // journal empty.
    const Case cases[] = {
        {Situation::NotInitialised, true, BannerStatus::Show, false, {}},
        {Situation::NotInitialised, false, BannerStatus::Hide, false, {}},
        {Situation::NoBannerView, true, BannerStatus::Show, true, {kLoadBanner}},
        {Situation::NoBannerView, false, BannerStatus::Hide, false, {}},
        {Situation::ViewFlagTrue, true, BannerStatus::Show, true, {}},
        {Situation::ViewFlagTrue, false, BannerStatus::Hide, false, {kHideBanner}},
        {Situation::ViewFlagFalse, true, BannerStatus::Show, true, {kShowBanner}},
        {Situation::ViewFlagFalse, false, BannerStatus::Hide, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "situation " << static_cast<int>(c.situation)
                                          << (c.show ? " ShowBanner" : " HideBanner"));
        AdsRun run;
        arrange(run, c.situation);
        if (c.show) run.manager().ShowBanner();
        else run.manager().HideBanner();
        EXPECT_EQ(run.manager().statusOfBanner, c.wanted);
        EXPECT_EQ(MobAdsNetwork::isBannerCreated, c.flag);
        // Narrowed to banner calls, so lines about other kinds of advert cannot disturb the
        // comparison.
        EXPECT_EQ(run.takeJournal("banner"), c.calls);
    }
}

TEST(AdManagerBanner, ALoadedBannerTakesTheStateLastAskedFor) {
    struct Case {
        const char* name;
        bool hideWhileLoading;
        Lines callsOnLoad;
        bool onScreen;
    };
    // The second row hides the banner twice: once when HideBanner is called during the load, and
    // again when the load finishes and the manager applies the state last asked for.
    const Case cases[] = {
        {"shown", false, {kShowBanner}, true},
        {"hidden while loading", true, {kHideBanner}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        run.open("MainMenu");
        run.manager().ShowBanner();  // before the network is ready: only remembered
        EXPECT_EQ(run.manager().statusOfBanner, BannerStatus::Show);
        run.manager().InitializeAds();
        run.run(0.5);
        EXPECT_TRUE(contains(run.takeJournal(), kLoadBanner));
        EXPECT_TRUE(MobAdsNetwork::isBannerCreated);  // at once, before the load finishes
        if (c.hideWhileLoading) {
            run.manager().HideBanner();
            EXPECT_EQ(run.takeJournal("banner"), Lines{kHideBanner});
            EXPECT_FALSE(MobAdsNetwork::isBannerCreated);
        }
        run.takeLog();
        // The load began when the network answered, half a second ago at most, so it finishes
        // within these 30 frames.
        run.run(0.5);
        EXPECT_TRUE(contains(run.takeLog(), "HandleAdLoaded event received"));
        EXPECT_EQ(run.takeJournal("banner"), c.callsOnLoad);
        EXPECT_EQ(MobAdsNetwork::isBannerCreated, c.onScreen);
        EXPECT_EQ(run.shown("AdBanner"), c.onScreen);
    }
}

TEST(AdManagerBanner, TheBannerIsAFullWidthStripAtTheTopSayingAdvert) {
    AdsRun run;
    run.initialisedMenu();
    ASSERT_TRUE(run.shown("AdBanner"));
    GameObject& strip = run.world().object("AdBanner");
    const Camera& camera = run.world().camera();
    const Vec3 at = strip.position();
    // The size is optional and is read through in the next lines, so the test has to stop here if
    // it is missing.
    ASSERT_TRUE(strip.sprite().size);
    EXPECT_FLOAT_EQ(strip.sprite().size->x, camera.worldWidth());
    // The strip's position is its centre, so adding half its height gives its top edge, which must
    // meet the top of the view. With a view 10 high centred on 0 and a strip 1 high, the centre
    // lies at 4.5, and both sides give 5.
    EXPECT_FLOAT_EQ(at.y + strip.sprite().size->y / 2, camera.position.y + camera.worldHeight() / 2);
    EXPECT_EQ(run.textOf("AdBannerLabel"), "Advert");
    EXPECT_EQ(run.textOf("AdBannerUnit"), "test/banner");
}

TEST(AdManagerBanner, WithoutBannerUsedTheFirstShowRequestsOne) {
    AdsRun run;
    run.open("MainMenu");
    // The flag governs just the load made at start-up. A later ShowBanner still requests a banner,
    // which appears once its half-second load is over.
    run.manager().bannerUsed = false;
    run.manager().InitializeAds();
    run.run(1.0);
    EXPECT_TRUE(run.takeJournal("banner").empty());
    EXPECT_FALSE(MobAdsNetwork::isBannerCreated);
    run.manager().ShowBanner();
    EXPECT_EQ(run.takeJournal("banner"), Lines{kLoadBanner});
    run.run(0.5);
    EXPECT_TRUE(run.shown("AdBanner"));
}

TEST(AdManagerBanner, OneBannerViewServesEveryScene) {
    AdsRun run;
    run.initialisedMenu();
    run.open("DemoScene");  // as the gameplay scene and then the selection do
    run.manager().HideBanner();
    EXPECT_FALSE(run.shown("AdBanner"));
    run.open("Selection");
    run.manager().ShowBanner();
    run.frames(1);
    // One hide and one show, with no load: the view outlives the change of scene. The gameplay
    // scene hides the banner as it starts, so the explicit HideBanner above finds the flag already
    // false and adds no line.
    EXPECT_EQ(run.takeJournal("banner"), (Lines{kHideBanner, kShowBanner}));
    EXPECT_TRUE(run.shown("AdBanner"));
}

TEST(AdManagerBanner, AFailedBannerIsLoggedAndNotRetried) {
    AdsRun run;
    run.ads().rules().fail("banner", "No fill");
    run.open("MainMenu");
    run.manager().InitializeAds();
    run.run(1.0);
    EXPECT_TRUE(contains(run.takeLog(), "HandleFailedToReceiveAd event received with message: No fill"));
    // Asking for the banner after a failed load makes no new request, and five more seconds bring
    // no retry.
    run.manager().ShowBanner();
    run.run(5);
    EXPECT_EQ(run.takeJournal("banner"), Lines{kLoadBanner});  // the first load only
    EXPECT_FALSE(run.shown("AdBanner"));
}

TEST(AdManagerBanner, OnlyTheStripTakesTapsAndItsPageHoldsTheApp) {
    AdsRun run;
    run.initialisedMenu();
    // Read before the tap, because tap() runs one frame itself; that frame is the 1/60 s allowed
    // for below, and the 120 frames after it add no game time.
    const double gameTime = run.world().time().time;
    run.tap("AdBanner");
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::Banner);
    EXPECT_EQ(run.textOf("AdFullScreenKind"), "The advertiser's page");
    run.run(2);
    EXPECT_DOUBLE_EQ(run.world().time().time, gameTime + 1.0 / AdsRun::kFps);  // the tap's frame only
    // The opened event is held back while the page is up. Both events reach the log after the page
    // closes, in their own order.
    EXPECT_TRUE(run.takeLog().empty());
    run.tap("AdCloseBtn");
    run.frames(1);
    EXPECT_EQ(run.takeLog(), (Lines{"HandleAdOpened event received", "HandleAdClosed event received"}));
    EXPECT_FALSE(run.ads().fullScreenKind());
}

// ---- native advert -------------------------------------------------------------------

TEST(AdManagerNative, TheAdvertIsCopiedIntoThePanelOnce) {
    AdsRun run;
    run.open("MainMenu");
    run.manager().InitializeAds();
    // The network answers on frame 30 and the native load takes 30 more, so frame 59 is the last
    // one without the panel.
    run.frames(59);
    EXPECT_FALSE(run.shown("AdNativePanel"));
    EXPECT_EQ(run.takeJournal("native"), Lines{"load native test/native"});
    run.frames(1);  // one second: the advert arrives and the same frame copies it
    EXPECT_TRUE(contains(run.takeLog(), "Native ad loaded."));
    ASSERT_TRUE(run.shown("AdNativePanel"));
    EXPECT_EQ(run.world().object("AdIcon").rawImage().texture.path, "Ads/native_icon");
    EXPECT_EQ(run.world().object("AdChoices").rawImage().texture.path, "Ads/adchoices");
    EXPECT_EQ(run.textOf("AdHeadline"), "Advert");
    EXPECT_EQ(run.textOf("AdCallToAction"), "Open");
    EXPECT_EQ(run.textOf("AdAdvertiser"), "Test advertiser \u00b7 test/native");

    // The advert keeps the pairs of part and object registered with it, in order. They tie each
    // part to the object that displays it, so a swapped pair would be wrong even if the texts on
    // screen were right.
    auto ad = run.ads().lastNativeAd();
    ASSERT_TRUE(ad);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"icon", "AdIcon"},
        {"ad-choices", "AdChoices"},
        {"headline", "AdHeadline"},
        {"call-to-action", "AdCallToAction"},
        {"advertiser", "AdAdvertiser"},
    };
    // Stops the test on a wrong count, since the loop below indexes the registered list by the
    // expected size.
    ASSERT_EQ(ad->registered().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ad->registered()[i].first, expected[i].first);
        EXPECT_EQ(ad->registered()[i].second.get()->name(), expected[i].second);
    }
    // Further frames must not copy the advert again: a second copy would double the five
    // registered parts.
    run.frames(5);
    EXPECT_EQ(ad->registered().size(), expected.size());  // copied once
    EXPECT_TRUE(run.takeJournal("native").empty());       // requested once
}

TEST(AdManagerNative, AFailedNativeAdvertIsLoggedAndThePanelStaysHidden) {
    AdsRun run;
    // This rule names one unit, so the other kinds load as usual in the same run.
    run.ads().rules().fail("test/native", "Request timed out");
    run.open("MainMenu");
    run.manager().InitializeAds();
    run.run(1.0);
    EXPECT_TRUE(contains(run.takeLog(), "Native ad failed to load: Request timed out"));
    EXPECT_EQ(run.takeJournal("native"), Lines{"load native test/native"});
    // The manager and its canvas are kept between scenes, so the failed state is carried along as
    // well: neither opening may reveal the panel or ask again.
    run.open("MainMenu");  // a second visit, then another scene: the kept panel still waits
    run.open("Selection");
    run.run(3);
    EXPECT_FALSE(run.shown("AdNativePanel"));
    EXPECT_TRUE(run.takeJournal("native").empty());  // no retry
}

TEST(AdManagerNative, ShowAndHideTurnTheCanvasOnAndOff) {
    AdsRun run;
    run.open("MainMenu");
    // The reference stays good for the whole test, since no other scene is opened. Hiding switches
    // off the canvas's drawing and does not remove the object.
    GameObject& canvas = *run.manager().nativeAdCanvas.get();
    run.manager().HideNativeAd();
    EXPECT_FALSE(canvas.canvasEnabled());
    run.manager().ShowNativeAd();
    EXPECT_TRUE(canvas.canvasEnabled());
}

TEST(AdManagerNative, AManagerWithoutPanelOrCanvasStillRuns) {
    AdsRun run;
    run.open("Selection");
    auto& manager = run.world().create("Manager").add<MobAdsNetwork>();
    // No panel or canvas is attached to this manager, and with the flag off it makes no native
    // request that would need them. Showing and hiding must cope with the missing canvas by doing
    // nothing.
    manager.nativeAdUsed = false;
    manager.InterstitialIds = {"test/interstitial"};
    run.frames(1);
    manager.ShowNativeAd();
    manager.HideNativeAd();
    manager.InitializeAds();
    run.run(1.0);
    // Reaching this point initialised means that the calls before it, made with neither object
    // present, did not stop the start-up.
    EXPECT_TRUE(manager.initialized);
}

TEST(AdManagerBanner, TheGameplaySceneHidesTheBannerAsItStarts) {
    AdsRun run;
    // Starts from a loaded banner on screen with the journal empty, so the hide line expected
    // below can come from nothing but the scene's opening; no frame is run after it.
    arrange(run, Situation::ViewFlagTrue);
    run.open("DemoScene");
    EXPECT_EQ(run.manager().statusOfBanner, BannerStatus::Hide);
    EXPECT_FALSE(MobAdsNetwork::isBannerCreated);
    EXPECT_EQ(run.takeJournal("banner"), Lines{kHideBanner});
}

}  // namespace
}  // namespace sip::adstest
