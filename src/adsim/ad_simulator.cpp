/*
 * Runs simulated adverts on a list of timers dated by the clock last given to advance(). Start-up
 * and loads put a callback on that list; advance() runs those that are due, and their results go
 * through deliver(), which posts them to the world instead of calling the game directly. One
 * full-screen advert at a time sits in showing_: present() fills it, advance() counts down its
 * reward and close() empties it. attach() must come first, since without a world events are
 * dropped and nothing can be presented.
 */
#include "adsim/ad_simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "adsim/simulated_ads.h"
#include "platform/world.h"

namespace sip {

namespace {
// Clocks are sums of frame times; a latency of 0.5 s ends on the frame that reaches it
// even when the sum comes out a hair short.
constexpr double kClockSlack = 1e-9;

// The kind picks the wording, then the reward flag overrides the close label, so a rewarded video
// starts with "Skip" and changes to "Close" once earn() runs. The countdown is left for present()
// to fill in.
FullScreenLook lookOf(const FullScreenAd& ad) {
    FullScreenLook look;
    look.unit = ad.unit;
    look.closeLabel = "Close";
    switch (ad.kind) {
        case AdKind::Interstitial: look.kind = "Interstitial"; break;
        case AdKind::Rewarded: look.kind = "Rewarded video"; break;
        case AdKind::RewardedInterstitial: look.kind = "Rewarded interstitial"; break;
        case AdKind::AppOpen:
            look.kind = "App open";
            look.closeLabel = "Continue to app";
            break;
        // A tapped banner presents its page under the banner's own kind, so the wording here
        // describes the page, not the strip.
        case AdKind::Banner:
        case AdKind::Native:
            look.kind = "The advertiser's page";
            look.closeLabel = "Back to game";
            break;
    }
    if (ad.rewarded) look.closeLabel = "Skip";  // closing before the end earns nothing
    return look;
}

// Rounds up, so 4.2 s left reads "Ends in 5 s". Taking the slack off first keeps a sum such as
// 4.0000000001 at 4 instead of 5.
std::string countdownText(double secondsLeft) {
    return "Ends in " + std::to_string(static_cast<int>(std::ceil(secondsLeft - kClockSlack))) + " s";
}
}  // namespace

// Both are defined here because the header only forward-declares SimAppOpenService, and unique_ptr
// needs the complete type to delete it.
AdSimulator::AdSimulator() = default;
AdSimulator::~AdSimulator() = default;

void AdSimulator::attach(World& world) {
    world_ = &world;
    screen_ = std::make_unique<AdScreen>(world);
    // Timers set before the first advance() are dated from this value. With the world at 100 s, a
    // wait of 0.5 s ends at 100.5; counted from 0 it would be overdue on the next frame.
    now_ = world.time().realtime;
}

std::vector<std::string> AdSimulator::takeJournal() {
    std::vector<std::string> lines;
    lines.swap(journal_);
    return lines;
}

std::optional<AdKind> AdSimulator::fullScreenKind() const {
    if (!showing_) return std::nullopt;
    return showing_->ad.kind;
}

std::optional<AdRequest> AdSimulator::lastRequest(AdKind kind) const {
    auto it = lastRequests_.find(kind);
    if (it == lastRequests_.end()) return std::nullopt;
    return it->second;
}

// ---- the game's calls ----------------------------------------------------------------

void AdSimulator::initialize(std::function<void()> onComplete) {
    record("init");
    after(initLatency_, [this, onComplete = std::move(onComplete)] {
        if (onComplete) deliver(onComplete);
    });
}

std::shared_ptr<BannerView> AdSimulator::createBannerView(const std::string& unitId, AdSize, AdPosition) {
    // Our one banner size fills the width; it always sits at the top of the screen.
    return std::make_shared<SimBanner>(*this, unitId);
}

std::shared_ptr<InterstitialAd> AdSimulator::createInterstitialAd(const std::string& unitId) {
    return std::make_shared<SimInterstitial>(*this, unitId);
}

std::shared_ptr<RewardedAd> AdSimulator::createRewardedAd(const std::string& unitId) {
    return std::make_shared<SimRewarded>(*this, unitId);
}

void AdSimulator::loadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                             RewardedInterstitialLoaded onLoaded) {
    startLoad(AdKind::RewardedInterstitial, unitId, request,
              [this, unitId, onLoaded = std::move(onLoaded)](const AdError* error) {
                  if (!onLoaded) return;
                  if (error) {
                      // The error is copied because the pointer refers to a local of startLoad()'s
                      // timer callback, gone by the time the event runs. The game in turn gets a
                      // pointer that is good for the length of its callback.
                      deliver([onLoaded, e = *error] { onLoaded(nullptr, &e); });
                      return;
                  }
                  auto ad = std::make_shared<SimRewardedInterstitial>(*this, unitId);
                  deliver([onLoaded, ad] { onLoaded(ad, nullptr); });
              });
}

std::shared_ptr<NativeAdLoader> AdSimulator::createNativeAdLoader(const std::string& unitId, NativeAdFormat) {
    return std::make_shared<SimNativeAdLoader>(*this, unitId);
}

// Made on first use and kept, since the service remembers whether an advert is loaded or showing.
AppOpenAdService& AdSimulator::appOpenAdService() {
    if (!appOpen_) appOpen_ = std::make_unique<SimAppOpenService>(*this);
    return *appOpen_;
}

// ---- the player ----------------------------------------------------------------------

void AdSimulator::watch() {
    if (!showing_) return;
    // The reward has to come before close(), which empties the showing_ that earn() works on. The
    // earned test stops a second reward when the countdown has already run out.
    if (showing_->ad.rewarded && !showing_->earned) earn();
    close();
}

void AdSimulator::close() {
    if (!showing_) return;
    // The callback is moved out first because reset() destroys the advert that holds it. It is
    // posted after showing_ is empty, so the closed advert no longer blocks a new present().
    std::function<void()> closed = std::move(showing_->ad.closed);
    showing_.reset();
    screen_->removeFullScreen();
    if (closed) deliver(std::move(closed));
}

// Callers make sure an advert is showing and has not earned yet. Setting the flag also ends the
// countdown in advance() and nextEventIn(); the advert itself stays up until it is closed.
void AdSimulator::earn() {
    showing_->earned = true;
    if (showing_->ad.earned) deliver(showing_->ad.earned);
    // The network does not know what the game pays for a video, so it promises nothing.
    screen_->setCountdown("Video watched");
    screen_->setCloseLabel("Close");
}

// ---- time ------------------------------------------------------------------------------

void AdSimulator::after(double seconds, std::function<void()> run) {
    timers_.push_back({now_ + seconds, nextOrder_++, std::move(run)});
}

void AdSimulator::advance(double realtime) {
    now_ = realtime;
    // The due timers are taken out before any runs, because their callbacks may call after() and
    // grow timers_ during the loop. A timer set that way waits for a later advance(), even with no
    // latency.
    std::vector<Timer> due, waiting;
    for (Timer& t : timers_) (t.dueAt <= now_ + kClockSlack ? due : waiting).push_back(std::move(t));
    timers_.swap(waiting);
    // std::sort does not keep the order of equal elements, so timers due at the same moment are
    // told apart by the order in which they were set.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (Timer& t : due) t.run();

    // An advert presented at 10 s earns at 15 s; at 12.3 s there are 2.7 s left and the text says
    // 3.
    if (showing_ && showing_->ad.rewarded && !showing_->earned) {
        if (now_ + kClockSlack >= showing_->rewardAt) earn();
        else screen_->setCountdown(countdownText(showing_->rewardAt - now_));
    }
    if (screen_) screen_->fit();
}

// Answers infinity when nothing is pending, and 0 rather than a negative time for an overdue
// timer.
double AdSimulator::nextEventIn() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Timer& t : timers_) next = std::min(next, std::max(0.0, t.dueAt - now_));
    if (showing_ && showing_->ad.rewarded && !showing_->earned) {
        // The countdown shows whole seconds, rounded up: the next one begins when what is
        // left reaches the whole second below.
        const double left = showing_->rewardAt - now_ - kClockSlack;
        // With 2.7 s left the text changes at 2, so the answer is 2.7 - (3 - 1) = 0.7 s. In the
        // last second the same sum leads to the reward itself.
        next = std::min(next, std::max(0.0, left - (std::ceil(left) - 1)));
    }
    return next;
}

// ---- for the simulated adverts -------------------------------------------------------------

void AdSimulator::startLoad(AdKind kind, const std::string& unit, const AdRequest& request,
                            std::function<void(const AdError*)> done) {
    record("load " + std::string(kindName(kind)) + " " + unit);
    // One request is kept per kind, so a later load replaces it even when the unit differs.
    lastRequests_[kind] = request;
    after(rules_.latencyFor(kind, unit), [this, kind, unit, done = std::move(done)] {
        // The latency was fixed when the load was called, but the outcome is decided here, when
        // the wait ends. Losing the connection meanwhile fails the load, and being offline takes
        // precedence over a failure set in the rules.
        std::optional<AdError> error;
        if (world_ && !world_->app().internetReachable()) error = AdError{kOffline};
        else if (auto text = rules_.failureFor(kind, unit)) error = AdError{*text};
        done(error ? &*error : nullptr);
    });
}

void AdSimulator::deliver(std::function<void()> event) {
    if (world_) world_->post(std::move(event));
}

// Taking it clears it, so one setting fails one show, whichever advert asks first. A show turned
// away before asking leaves it in place.
std::optional<AdError> AdSimulator::takeShowFailure() { return std::exchange(showFailure_, std::nullopt); }

// A refused advert is dropped along with its callbacks, so none of its events fire and the caller
// has to report the error itself.
std::optional<AdError> AdSimulator::present(FullScreenAd ad) {
    if (showing_) return AdError{kScreenBusy};
    if (!screen_) return AdError{kNotReady};
    Showing showing{std::move(ad), now_ + kRewardSeconds, false};
    FullScreenLook look = lookOf(showing.ad);
    if (showing.ad.rewarded) look.countdown = countdownText(kRewardSeconds);
    if (showing.ad.opened) deliver(showing.ad.opened);
    showing_ = std::move(showing);
    // The screen's close action takes the same path as the back key, so the closed event follows
    // either way.
    screen_->showFullScreen(look, [this] { close(); });
    return std::nullopt;
}

}  // namespace sip
