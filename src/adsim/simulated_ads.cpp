/*
 * Turns the adverts' calls into timers, screen changes and events of the AdSimulator. A load goes
 * through startLoad() and its answer is posted back; a full-screen show uses up any failure set
 * for the next show, then hands present() a FullScreenAd whose callbacks raise the advert's own
 * events. Pending loads and those callbacks hold a shared pointer, keeping the advert alive after
 * the game lets go of it. The app-open service captures a plain pointer instead, as the simulator
 * owns it.
 */
#include "adsim/simulated_ads.h"

#include "adsim/ad_simulator.h"

namespace sip {

namespace {
const Reward kReward{"reward", 1};
const AdValue kImpressionValue{1000, "USD"};

std::string call(std::string_view verb, AdKind kind, const std::string& unit) {
    return std::string(verb) + " " + std::string(kindName(kind)) + " " + unit;
}

// Loads an advert that answers through its own loaded and failed-to-load events; once
// it is destroyed, the answer goes unheard.
template <class Ad>
void loadInto(AdSimulator& sim, AdKind kind, const std::string& unit, const AdRequest& request,
              std::shared_ptr<Ad> ad) {
    sim.startLoad(kind, unit, request, [&sim, ad](const AdError* error) {
        // Destruction is tested here and again inside each event, because the game can destroy the
        // advert between the timer and the posted event.
        if (ad->destroyed()) return;
        if (error) {
            sim.deliver([ad, e = *error] {
                if (!ad->destroyed()) ad->failedToLoad.raise(e);
            });
            return;
        }
        // The state changes before the event is posted, so isLoaded() can be true a little before
        // the game hears of it.
        ad->filled();
        sim.deliver([ad] {
            if (!ad->destroyed()) ad->loaded.raise();
        });
    });
}
}  // namespace

// ---- banner ----------------------------------------------------------------------

void SimBanner::load(const AdRequest& request) {
    // A destroyed banner leaves no journal line for this call, since the line is written by
    // startLoad().
    if (!destroyed_) loadInto(sim_, AdKind::Banner, unit_, request, shared_from_this());
}

void SimBanner::filled() {
    loaded_ = true;
    place();
}

void SimBanner::show() {
    sim_.record(call("show", AdKind::Banner, unit_));
    visible_ = true;
    place();
}

void SimBanner::hide() {
    sim_.record(call("hide", AdKind::Banner, unit_));
    visible_ = false;
    place();
}

void SimBanner::destroy() {
    sim_.record(call("destroy", AdKind::Banner, unit_));
    // removeBanner() is not told which banner is meant, so one that never filled, or a second
    // destroy(), must leave the screen alone.
    if (loaded_ && !destroyed_) sim_.screen().removeBanner();
    destroyed_ = true;
}

// Brings the screen in line with the flags after each change. Calling show() or hide() before the
// load has answered just sets visible_, and filled() applies it later.
void SimBanner::place() {
    if (destroyed_ || !loaded_) return;
    if (!visible_) {
        sim_.screen().hideBanner();
        return;
    }
    // A weak pointer keeps the strip's tap action from holding the banner alive after the game has
    // dropped it.
    sim_.screen().showBanner(unit_, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->tapped();
    });
}

// A tap opens the advertiser's page over the app; coming back closes it.
void SimBanner::tapped() {
    if (destroyed_) return;
    auto self = shared_from_this();
    FullScreenAd page{AdKind::Banner, unit_, false, {}, {}, {}};
    page.opened = [self] {
        if (!self->destroyed_) self->opening.raise();
    };
    page.closed = [self] {
        if (!self->destroyed_) self->closed.raise();
    };
    // The answer is ignored: if another advert is up, the tap does nothing and neither event is
    // raised.
    sim_.present(std::move(page));
}

// ---- interstitial ----------------------------------------------------------------

void SimInterstitial::load(const AdRequest& request) {
    if (!destroyed_) loadInto(sim_, AdKind::Interstitial, unit_, request, shared_from_this());
}

// An interstitial that cannot show has no event to say so: nothing appears.
void SimInterstitial::show() {
    sim_.record(call("show", AdKind::Interstitial, unit_));
    if (!isLoaded()) return;
    // Cleared before the failure is taken, so a show that fails still spends the advert and a new
    // load is needed.
    loaded_ = false;
    if (sim_.takeShowFailure()) return;
    auto self = shared_from_this();
    FullScreenAd ad{AdKind::Interstitial, unit_, false, {}, {}, {}};
    ad.opened = [self] {
        if (!self->destroyed_) self->opening.raise();
    };
    ad.closed = [self] {
        if (!self->destroyed_) self->closed.raise();
    };
    sim_.present(std::move(ad));
}

void SimInterstitial::destroy() {
    sim_.record(call("destroy", AdKind::Interstitial, unit_));
    // Answers still on their way are discarded by the tests in loadInto(), and the opened and
    // closed callbacks check this flag too.
    destroyed_ = true;
    loaded_ = false;
}

// ---- rewarded --------------------------------------------------------------------

void SimRewarded::load(const AdRequest& request) {
    loadInto(sim_, AdKind::Rewarded, unit_, request, shared_from_this());
}

void SimRewarded::show() {
    sim_.record(call("show", AdKind::Rewarded, unit_));
    // Returning here leaves a failure set for the next show unused, ready for an advert that is
    // loaded.
    if (!loaded_) return failToShow({AdSimulator::kNotReady});
    loaded_ = false;  // an advert shows once
    if (auto failure = sim_.takeShowFailure()) return failToShow(*failure);
    auto self = shared_from_this();
    FullScreenAd ad{AdKind::Rewarded, unit_, true, {}, {}, {}};
    ad.opened = [self] { self->opening.raise(); };
    ad.earned = [self] { self->userEarnedReward.raise(kReward); };
    ad.closed = [self] { self->closed.raise(); };
    // The advert counts as spent even when the screen refuses it.
    if (auto failure = sim_.present(std::move(ad))) failToShow(*failure);
}

// Posting the event keeps the game's handler from running inside its own call to show().
void SimRewarded::failToShow(AdError error) {
    sim_.deliver([self = shared_from_this(), error] { self->failedToShow.raise(error); });
}

// ---- rewarded interstitial ---------------------------------------------------------

void SimRewardedInterstitial::show(std::function<void(const Reward&)> onReward) {
    sim_.record(call("show", AdKind::RewardedInterstitial, unit_));
    if (shown_) return failToPresent({AdSimulator::kAlreadyShown});
    // Set ahead of the failure checks, so a failed attempt cannot be repeated on this object; the
    // game has to load another.
    shown_ = true;
    if (auto failure = sim_.takeShowFailure()) return failToPresent(*failure);
    auto self = shared_from_this();
    FullScreenAd ad{AdKind::RewardedInterstitial, unit_, true, {}, {}, {}};
    ad.opened = [self] {
        self->presented.raise();
        self->paid.raise(kImpressionValue);
    };
    // The callback travels with the advert and runs when the reward is earned; an advert skipped
    // early drops it uncalled.
    ad.earned = [onReward = std::move(onReward)] {
        if (onReward) onReward(kReward);
    };
    ad.closed = [self] { self->dismissed.raise(); };
    if (auto failure = sim_.present(std::move(ad))) failToPresent(*failure);
}

void SimRewardedInterstitial::failToPresent(AdError error) {
    sim_.deliver([self = shared_from_this(), error] { self->failedToPresent.raise(error); });
}

// ---- native ----------------------------------------------------------------------

void SimNativeAdLoader::load(const AdRequest& request) {
    sim_.startLoad(AdKind::Native, unit_, request, [self = shared_from_this()](const AdError* error) {
        if (error) {
            self->sim_.deliver([self, e = *error] { self->failedToLoad.raise(e); });
            return;
        }
        // Each successful load makes a new advert, and lastNativeAd() already returns it before
        // the game's event runs.
        auto ad = std::make_shared<SimNativeAd>(self->unit_);
        self->sim_.rememberNative(ad);
        self->sim_.deliver([self, ad] { self->nativeAdLoaded.raise(ad); });
    });
}

// ---- app open ----------------------------------------------------------------------

void SimAppOpenService::loadAd() {
    sim_.startLoad(AdKind::AppOpen, testUnit(AdKind::AppOpen), AdRequest{}, [this](const AdError* error) {
        // A failed load changes nothing: an advert loaded earlier stays available with its old
        // date.
        if (!error) loadedAt_ = sim_.clock();
    });
}

void SimAppOpenService::showAdIfAvailable() {
    // The limit is 4 * 3600 = 14400 s, so an advert loaded at 100 can show at 14499 but not at
    // 14500. Calls turned away here are not journalled.
    if (!loadedAt_ || showing_ || sim_.clock() - *loadedAt_ >= AdSimulator::kAppOpenKeepSeconds) return;
    const std::string unit = testUnit(AdKind::AppOpen);
    sim_.record(call("show", AdKind::AppOpen, unit));
    loadedAt_.reset();
    showing_ = true;
    // Failure, refusal and closing all end in shown(), so whichever way a show finishes, the next
    // load starts.
    if (sim_.takeShowFailure()) return shown();
    FullScreenAd ad{AdKind::AppOpen, unit, false, {}, {}, {}};
    ad.closed = [this] { shown(); };
    if (sim_.present(std::move(ad))) shown();
}

void SimAppOpenService::shown() {
    // Without this reset, later calls to showAdIfAvailable() would be turned away for good.
    showing_ = false;
    loadAd();
}

}  // namespace sip
