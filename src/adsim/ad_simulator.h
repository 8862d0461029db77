#pragma once

// Our own advertising network, standing in for a mobile advertising SDK. It behaves as
// a real network does from the game's side: every call returns at once, loads finish
// after a latency of real time, and results reach the game as events posted to the
// world, so they run at the start of a frame. Loads fail while the device is offline.
// How loads answer is set per advert kind or unit (see AdRules); by default everything
// fills after half a second.
//
// Adverts appear as scene objects (see AdScreen). While a full-screen advert is on
// screen it takes every tap and the back key, and, with the pause option set, the
// app's frames stand still until it closes, as a phone pauses the app behind it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adsim/ad_rules.h"
#include "adsim/ad_screen.h"
#include "platform/ads.h"

namespace sip {

class World;
class SimAppOpenService;
class SimNativeAd;

// A full-screen advert going up, with what the game hears of it.
struct FullScreenAd {
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    bool rewarded = false;  // counts down, then earns its reward
    std::function<void()> opened, earned, closed;
};

class AdSimulator final : public AdNetwork {
public:
    static constexpr double kRewardSeconds = 5;
    static constexpr double kAppOpenKeepSeconds = 4 * 3600;

    AdSimulator();
    ~AdSimulator() override;

    // The world the adverts appear in and post their results to; set before any call.
    void attach(World& world);

    // ---- set-up ----
    AdRules& rules() { return rules_; }
    void setInitLatency(double seconds) { initLatency_ = seconds; }
    void failNextShow(std::string text) { showFailure_ = AdError{std::move(text)}; }
    // The advert clock (real time, moved on by hand) dates app-open adverts.
    void moveClock(double seconds) { clockOffset_ += seconds; }
    double clock() const { return now_ + clockOffset_; }

    // ---- the player, with a full-screen advert on screen (otherwise nothing) ----
    void watch();  // to the end: the reward, if it has one, then close
    void close();  // at once: no reward unless already earned

    // ---- what happened ----
    // One line per call the game made ("load banner test/banner"), since the last take.
    std::vector<std::string> takeJournal();
    bool pausesApp() const { return pause_; }
    std::optional<AdKind> fullScreenKind() const;
    std::shared_ptr<SimNativeAd> lastNativeAd() const { return lastNative_; }
    // The request the last load of that kind carried.
    std::optional<AdRequest> lastRequest(AdKind kind) const;

    // ---- AdNetwork ----
    void initialize(std::function<void()> onComplete) override;
    void setAppPauseOnFullScreenAds(bool pause) override { pause_ = pause; }
    std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitialAd(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;
    void loadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    RewardedInterstitialLoaded onLoaded) override;
    std::shared_ptr<NativeAdLoader> createNativeAdLoader(const std::string& unitId,
                                                         NativeAdFormat format) override;
    AppOpenAdService& appOpenAdService() override;

    void advance(double realtime) override;
    bool coversScreen() const override { return showing_.has_value(); }
    void backKey() override { close(); }
    bool holdsFrames() const override { return showing_ && pause_; }
    double nextEventIn() const override;

    // ---- for the simulated adverts ----
    void record(std::string call) { journal_.push_back(std::move(call)); }
    // Journals "load KIND UNIT" and, after the latency, calls `done` with the error the
    // load failed with, or none.
    void startLoad(AdKind kind, const std::string& unit, const AdRequest& request,
                   std::function<void(const AdError*)> done);
    // Runs `event` at the start of a frame, on the world's thread.
    void deliver(std::function<void()> event);
    // The failure set for the next show, taken once.
    std::optional<AdError> takeShowFailure();
    // Puts a full-screen advert up; answers why not when it cannot.
    std::optional<AdError> present(FullScreenAd ad);
    AdScreen& screen() { return *screen_; }
    void rememberNative(std::shared_ptr<SimNativeAd> ad) { lastNative_ = std::move(ad); }

    // What loads and shows fail with, beyond the set-up rules.
    static constexpr const char* kOffline = "No internet connection";
    static constexpr const char* kNotReady = "The ad is not ready";
    static constexpr const char* kAlreadyShown = "The ad has already been shown";
    static constexpr const char* kScreenBusy = "Another ad is on screen";

private:
    struct Timer {
        double dueAt;
        std::uint64_t order;
        std::function<void()> run;
    };
    struct Showing {
        FullScreenAd ad;
        double rewardAt = 0;
        bool earned = false;
    };

    void after(double seconds, std::function<void()> run);
    void earn();

    World* world_ = nullptr;
    std::unique_ptr<AdScreen> screen_;
    AdRules rules_;
    double initLatency_ = 0.5;
    double now_ = 0;
    double clockOffset_ = 0;
    bool pause_ = false;
    std::optional<AdError> showFailure_;
    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    std::optional<Showing> showing_;
    std::vector<std::string> journal_;
    std::unique_ptr<SimAppOpenService> appOpen_;
    std::shared_ptr<SimNativeAd> lastNative_;
    std::map<AdKind, AdRequest> lastRequests_;
};

}  // namespace sip
