// The simulated advertising network on its own: timing, answers, the journal, and how
// its adverts sit on the screen and over the app.

#include "ads_fixture.h"

namespace sip::adstest {
namespace {

// A pointer target of the test's own, counting taps and the frames it ran in.
class Probe : public ComponentOf<Probe> {
public:
    // The static is built on the first call, and later calls return a reference to that same
    // object.
    static const ComponentType& Type() {
        static const ComponentType type = ComponentType::of<Probe>("Probe");
        return type;
    }
    void onTap() override { ++taps; }
    // Counts the frames in which the app's own components ran. The back key is read through the
    // world's input, so backKeys stays at 0 when an advert has taken the key before the components
    // update.
    void update() override {
        ++updates;
        if (world().input().backKey()) ++backKeys;
    }
    int taps = 0, updates = 0, backKeys = 0;
};

// The collider is one unit square, and taps find the object by its name. The returned reference
// belongs to an object in the run's world, so it must not be used after the run is gone.
Probe& probeAt(AdsRun& run, std::string name, Vec2 at) {
    GameObject& o = run.world().create(std::move(name));
    o.setLocalPosition({at.x, at.y, 0});
    o.addCollider().size = {1, 1};
    return o.add<Probe>();
}

// An interstitial loaded through the network itself, with its events counted.
struct Counted {
    int loaded = 0, failed = 0, opened = 0, closed = 0;
    std::string error;
};

// Subscribes before it calls load, so no event can slip by. The handlers hold counts by reference,
// so it must still exist when events are delivered. A caller may drop the returned pointer: the
// table test below does, and still expects its answer.
std::shared_ptr<InterstitialAd> interstitial(AdsRun& run, Counted& counts, const std::string& unit = "u") {
    auto ad = run.ads().createInterstitialAd(unit);
    ad->loaded.subscribe(&counts, [&counts] { ++counts.loaded; });
    ad->failedToLoad.subscribe(&counts, [&counts](const AdError& e) {
        ++counts.failed;
        counts.error = e.message;
    });
    ad->opening.subscribe(&counts, [&counts] { ++counts.opened; });
    ad->closed.subscribe(&counts, [&counts] { ++counts.closed; });
    ad->load({});
    return ad;
}

// ... loaded and put on screen.
std::shared_ptr<InterstitialAd> interstitialOnScreen(AdsRun& run, Counted& counts) {
    auto ad = interstitial(run, counts);
    // Half a second is the default latency, so the advert is ready just in time for show().
    run.run(0.5);
    ad->show();
    run.frames(1);
    return ad;
}

TEST(AdSimulator, ResultsArriveAtAFrameStartNeverInsideTheCall) {
    AdsRun run;
    run.open("Selection");
    // With no latency the load is due at once, so a count of 0 after the call can only mean that
    // the answer waits for the next frame.
    run.ads().rules().setLatency(0);
    Counted counts;
    auto ad = interstitial(run, counts);
    EXPECT_EQ(counts.loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    run.frames(1);
    EXPECT_EQ(counts.loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
}

TEST(AdSimulator, LoadsAnswerByUnitThenKindThenDefault) {
    struct Case {
        const char* name;
        std::function<void(AdRules&)> rules;
        double answeredAfter;  // seconds
        std::string error;     // empty: fills
    };
    const Case cases[] = {
        {"default", [](AdRules&) {}, 0.5, ""},
        {"kind fails", [](AdRules& r) { r.fail("interstitial", "No fill"); }, 0.5, "No fill"},
        {"unit fills over its kind",
         [](AdRules& r) {
             // The two rules disagree, so the answer shows which one wins. The next case swaps
             // them, to rule out that a fill or a failure simply takes precedence.
             r.fail("interstitial", "No fill");
             r.fill("u");
         },
         0.5, ""},
        {"unit fails over its kind",
         [](AdRules& r) {
             r.fill("interstitial");
             r.fail("u", "Bad unit");
         },
         0.5, "Bad unit"},
        {"other kinds' rules do not apply", [](AdRules& r) { r.fail("banner", "No fill"); }, 0.5, ""},
        {"latency", [](AdRules& r) { r.setLatency(2); }, 2, ""},
        {"unit latency over the default",
         [](AdRules& r) {
             // The general latency would answer at 2 s. With 1 s for this unit, nothing may have
             // come by 0.95 s and the answer must be there at 1 s.
             r.setLatency(2);
             r.setLatency("u", 1);
         },
         1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh run, because rules set on one network would otherwise carry over
        // into the next case.
        AdsRun run;
        run.open("Selection");
        c.rules(run.ads().rules());
        Counted counts;
        interstitial(run, counts);
        run.run(c.answeredAfter - 0.05);
        EXPECT_EQ(counts.loaded + counts.failed, 0);
        run.run(0.05);
        // An empty error stands for a fill: loaded must be 1 and no message may have been stored.
        // Otherwise loaded stays 0 and the matching text proves that failedToLoad ran.
        EXPECT_EQ(counts.loaded, c.error.empty() ? 1 : 0);
        EXPECT_EQ(counts.error, c.error);
    }
}

TEST(AdSimulator, OfflineLoadsFail) {
    AdsRun run;
    run.open("Selection");
    // No rule is set, so the load would fill by default; the failure comes from the missing
    // connection alone.
    run.offline();
    Counted counts;
    interstitial(run, counts);
    run.run(0.5);
    EXPECT_EQ(counts.error, "No internet connection");
}

TEST(AdSimulator, InitialisationAnswersAfterItsOwnLatency) {
    AdsRun run;
    run.open("Selection");
    run.ads().setInitLatency(2);
    int done = 0;
    run.ads().initialize([&done] { ++done; });
    run.run(1.95);
    EXPECT_EQ(done, 0);
    run.run(0.05);
    EXPECT_EQ(done, 1);
}

TEST(AdSimulator, ADestroyedAdvertSaysNothingMore) {
    AdsRun run;
    run.open("Selection");
    Counted counts;
    auto ad = interstitial(run, counts);
    // The load is still under way here, since its answer is due after 0.5 s. Running for 1 s
    // passes that moment, so a late answer would be counted.
    ad->destroy();
    run.run(1);
    EXPECT_EQ(counts.loaded + counts.failed, 0);
    EXPECT_EQ(run.takeJournal("interstitial"), (Lines{"load interstitial u", "destroy interstitial u"}));
}

TEST(AdSimulator, WithThePauseOptionTheAppStandsStillBehindAFullScreenAdvert) {
    AdsRun run;
    run.open("Selection");
    run.ads().setAppPauseOnFullScreenAds(true);
    Probe& probe = probeAt(run, "Probe", {-7.5, 2.5});  // clear of the level buttons
    Counted counts;
    auto ad = interstitialOnScreen(run, counts);
    ASSERT_EQ(run.ads().fullScreenKind(), AdKind::Interstitial);
    // Time is copied, not referenced, so it keeps the values from the moment the advert was up.
    const Time before = run.world().time();
    const int updates = probe.updates;

    run.run(3);
    run.tap("Probe");  // lands on the advert over it
    EXPECT_EQ(run.world().time().time, before.time);
    EXPECT_EQ(run.world().time().frameCount, before.frameCount);
    // Real time goes on while game time and the frame count stand still: 3 s from the run, plus
    // the one frame that the tap takes.
    EXPECT_NEAR(run.world().time().realtime, before.realtime + 3 + 1.0 / AdsRun::kFps, 1e-9);
    EXPECT_EQ(probe.updates, updates);
    EXPECT_EQ(probe.taps, 0);
    EXPECT_EQ(counts.opened, 0);  // events wait for the app too

    run.ads().close();
    // One frame after closing, both held-back events arrive in it and the app updates exactly
    // once; missed frames are not made up for.
    run.frames(1);
    EXPECT_EQ(counts.opened, 1);
    EXPECT_EQ(counts.closed, 1);
    EXPECT_EQ(probe.updates, updates + 1);
    EXPECT_GT(run.world().time().time, before.time);
    // The same tap now reaches the probe, which shows that it was the advert, and not a badly
    // placed probe, that kept the earlier count at 0.
    run.tap("Probe");
    EXPECT_EQ(probe.taps, 1);
}

TEST(AdSimulator, WithoutThePauseOptionTheAppRunsButTheAdvertTakesTapsAndTheBackKey) {
    AdsRun run;
    run.open("Selection");
    Probe& probe = probeAt(run, "Probe", {0, 0});
    Counted counts;
    auto ad = interstitialOnScreen(run, counts);
    const int updates = probe.updates;
    run.tap("Probe");
    EXPECT_EQ(probe.taps, 0);
    // The app did run during the tap's frame, so the tap was lost to the advert and not to a
    // halted world.
    EXPECT_EQ(probe.updates, updates + 1);
    EXPECT_EQ(counts.opened, 1);

    run.world().input().setBackKey(true);
    run.frames(1);
    // The key is down for a single frame. Left down, it would reach the app in the next one, when
    // no advert is there to take it.
    run.world().input().setBackKey(false);
    EXPECT_EQ(probe.backKeys, 0);
    EXPECT_FALSE(run.ads().fullScreenKind());  // the back key closed it
    // The back key closed the advert during the last frame, and the closed event is certain only
    // after another frame has started.
    run.frames(1);
    EXPECT_EQ(counts.closed, 1);
}

TEST(AdSimulator, TheBannerTakesOnlyTheTapsOnItsStrip) {
    AdsRun run;
    run.open("Selection");
    // The upper probe lies beneath the strip at the top of the screen, the lower one clear of it.
    Probe& under = probeAt(run, "Under", {0, 4.6f});
    Probe& below = probeAt(run, "Below", {0, 3.0f});
    auto banner = run.ads().createBannerView("b", AdSize::SmartBanner, AdPosition::Top);
    banner->load({});
    run.run(0.5);
    ASSERT_TRUE(run.shown("AdBanner"));
    run.tap("Under");
    EXPECT_EQ(under.taps, 0);
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::Banner);
    // A tap on the banner opens a full-screen page, which would also take the next tap if it
    // stayed open.
    run.ads().close();
    run.frames(1);
    run.tap("Below");
    EXPECT_EQ(below.taps, 1);
    EXPECT_FALSE(run.ads().fullScreenKind());
}

TEST(AdSimulator, BannerCallsAreJournalledAndItsStripFollowsThem) {
    AdsRun run;
    run.open("Selection");
    // Empties the journal, so that the exact comparison at the end sees only calls made from here
    // on.
    run.takeJournal();
    auto banner = run.ads().createBannerView("test/banner", AdSize::SmartBanner, AdPosition::Top);
    banner->hide();  // hidden before it loads: it stays down when it arrives
    banner->load({});
    run.run(0.5);
    EXPECT_FALSE(run.shown("AdBanner"));
    banner->show();
    EXPECT_TRUE(run.shown("AdBanner"));
    run.open("MainMenu");  // the strip lives in a canvas of its own across scenes
    EXPECT_TRUE(run.shown("AdBanner"));
    EXPECT_TRUE(run.world().kept(run.world().object("AdBanner")));
    banner->destroy();
    // The strip must be gone as soon as destroy() returns, with no frame in between.
    EXPECT_FALSE(run.world().find("AdBanner"));
    Lines journal = run.takeJournal();
    // This load may be logged along the way and is no banner call. std::erase does nothing if the
    // line is absent.
    std::erase(journal, "load app-open test/app-open");
    EXPECT_EQ(journal, (Lines{"hide banner test/banner", "load banner test/banner", "show banner test/banner",
                              "destroy banner test/banner"}));
}

TEST(AdSimulator, WatchAndCloseWithNothingOnScreenDoNothing) {
    AdsRun run;
    run.open("Selection");
    run.ads().watch();
    run.ads().close();
    run.frames(1);
    EXPECT_FALSE(run.ads().fullScreenKind());
    EXPECT_TRUE(run.takeJournal().empty());
}

TEST(AdSimulator, AFailedShowIsSetForTheNextShowOnly) {
    AdsRun run;
    run.open("Selection");
    std::vector<std::string> failures;
    // Makes a new rewarded advert each time and waits out the default latency, so it comes back
    // ready to show. All of them report into the same list, which therefore keeps the failures in
    // order.
    auto load = [&] {
        auto ad = run.ads().createRewardedAd("r");
        ad->failedToShow.subscribe(&failures, [&failures](const AdError& e) { failures.push_back(e.message); });
        ad->load({});
        run.run(0.5);
        return ad;
    };
    // Set before the load, yet meant for the show: the load in between must succeed and must not
    // use the failure up.
    run.ads().failNextShow("Internal error");
    load()->show();
    run.frames(1);
    EXPECT_EQ(failures, Lines{"Internal error"});
    auto onScreen = load();
    onScreen->show();
    run.frames(1);
    EXPECT_EQ(failures, Lines{"Internal error"});
    EXPECT_EQ(run.ads().fullScreenKind(), AdKind::Rewarded);
    auto second = load();  // one advert on screen at a time
    second->show();
    run.frames(1);
    EXPECT_EQ(failures, (Lines{"Internal error", "Another ad is on screen"}));
    // With the screen free again, the next failure can only be about the second advert itself.
    run.ads().close();
    second->show();  // a show uses the advert, even one that failed
    run.frames(1);
    EXPECT_EQ(failures, (Lines{"Internal error", "Another ad is on screen", "The ad is not ready"}));
}

}  // namespace
}  // namespace sip::adstest

namespace sip::adstest {
namespace {

// How long a still screen may sleep for the network: until a load finishes, or the
// countdown of a rewarded advert on screen shows its next second.
TEST(AdSimulator, SaysWhenItsNextEventIsDue) {
    AdsRun run;
    run.open("Selection");
    run.run(10);  // every first load answered
    run.ads().rules().setLatency(1.5);
    // With no load pending and no advert on screen there is no next event, which is reported as
    // infinity and not as 0.
    EXPECT_TRUE(std::isinf(run.ads().nextEventIn()));
    auto rewarded = run.ads().createRewardedAd("u");
    int loaded = 0;
    rewarded->loaded.subscribe(&loaded, [&loaded] { ++loaded; });
    rewarded->load({});
    EXPECT_NEAR(run.ads().nextEventIn(), 1.5, 1e-9);
    run.world().tick(1.0);
    EXPECT_NEAR(run.ads().nextEventIn(), 0.5, 1e-9);
    // The world may have reasons of its own to change sooner, so its answer is only bounded: above
    // 0, or the caller would never sleep, and no later than the load.
    EXPECT_GT(run.world().nextChangeIn(), 0);
    EXPECT_LE(run.world().nextChangeIn(), 0.5 + 1e-9);
    // Sleeping for exactly the time the world gave must be enough to bring the load in.
    run.world().tick(run.world().nextChangeIn());
    EXPECT_EQ(loaded, 1);

    rewarded->show();
    run.frames(1);
    const double tick = run.ads().nextEventIn();
    EXPECT_NEAR(tick, 1 - 1.0 / 60, 1e-6);  // "Ends in 5 s" until 4 s are left
    run.world().tick(tick);
    // Waking right on the change of second leaves a whole second to the next one. A value near 0
    // would wake the screen again at once.
    EXPECT_NEAR(run.ads().nextEventIn(), 1, 1e-6);
}

}  // namespace
}  // namespace sip::adstest
