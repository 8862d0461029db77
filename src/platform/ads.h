#pragma once

// The advertising network as the game sees it: initialisation, requests, banner views,
// interstitials, rewarded adverts, rewarded interstitials, native advert loaders and the
// app-open advert service.
//
// Every call returns at once. Loads finish later; their results arrive as events, run
// on the main thread at the start of a frame, never inside the call that caused them.
// An advert object lives as long as someone holds it; the network holds the ones it is
// still loading or showing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/parts.h"

namespace sip {

class GameObject;

// What a load asks for. The game's requests carry no keywords, or one.
struct AdRequest {
    std::vector<std::string> keywords;
};

// Why a load or a show failed; its text form is the message.
struct AdError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// What an impression earned (the paid event).
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

enum class AdSize { SmartBanner };  // the full width of the screen
enum class AdPosition { Top, Bottom };
enum class NativeAdFormat { Native };

// An advert event. Handlers are subscribed on behalf of a receiver (usually the
// component that handles them) and removed by it; raising runs the handlers subscribed
// at that moment, in subscription order.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(const void* receiver, Handler handler) {
        handlers_.push_back({receiver, std::move(handler)});
    }
    void unsubscribe(const void* receiver) {
        std::erase_if(handlers_, [&](const Subscription& s) { return s.receiver == receiver; });
    }
    bool empty() const { return handlers_.empty(); }

    // The network's side.
    void raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const Subscription& s : snapshot) s.handler(args...);
    }

private:
    struct Subscription {
        const void* receiver;
        Handler handler;
    };
    std::vector<Subscription> handlers_;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvent<> loaded;
    AdEvent<const AdError&> failedToLoad;
    AdEvent<> opening;  // the player tapped it and its page opens
    AdEvent<> closed;   // the player came back from that page

    // A banner shows itself when it has loaded, unless it has been hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;  // gone for good; it raises nothing more
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvent<> loaded;
    AdEvent<const AdError&> failedToLoad;
    AdEvent<> opening;
    AdEvent<> closed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;  // gone for good; it raises nothing more
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    AdEvent<> loaded;
    AdEvent<const AdError&> failedToLoad;
    AdEvent<> opening;
    AdEvent<const AdError&> failedToShow;
    AdEvent<const Reward&> userEarnedReward;
    AdEvent<> closed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// Exists only once loaded: the network hands it to the load's callback.
class RewardedInterstitialAd {
public:
    virtual ~RewardedInterstitialAd() = default;
    AdEvent<const AdError&> failedToPresent;
    AdEvent<> presented;
    AdEvent<> dismissed;
    AdEvent<const AdValue&> paid;

    virtual void show(std::function<void(const Reward&)> onReward) = 0;
};

class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual Sprite iconTexture() const = 0;
    virtual Sprite adChoicesLogoTexture() const = 0;
    virtual std::string headlineText() const = 0;
    virtual std::string callToActionText() const = 0;
    virtual std::string advertiserText() const = 0;

    // The scene objects that show each asset, so the network can count views and taps.
    virtual void registerIconImage(GameObject& object) = 0;
    virtual void registerAdChoicesLogo(GameObject& object) = 0;
    virtual void registerHeadlineText(GameObject& object) = 0;
    virtual void registerCallToActionText(GameObject& object) = 0;
    virtual void registerAdvertiserText(GameObject& object) = 0;
};

class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    AdEvent<std::shared_ptr<NativeAd>> nativeAdLoaded;
    AdEvent<const AdError&> failedToLoad;

    virtual void load(const AdRequest& request) = 0;
};

// One shared service of the network: it loads app-open adverts for its own unit, keeps
// one for four hours, and loads the next by itself once one has been dismissed.
class AppOpenAdService {
public:
    virtual ~AppOpenAdService() = default;
    virtual void loadAd() = 0;
    // Shows the advert when one is loaded, less than four hours old and not on screen
    // already; otherwise does nothing.
    virtual void showAdIfAvailable() = 0;
};

using RewardedInterstitialLoaded =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // ---- what the game uses ----

    virtual void initialize(std::function<void()> onComplete) = 0;
    // Stand the app still while a full-screen advert is on screen, as iOS does.
    virtual void setAppPauseOnFullScreenAds(bool pause) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitialAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;
    virtual void loadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                            RewardedInterstitialLoaded onLoaded) = 0;
    virtual std::shared_ptr<NativeAdLoader> createNativeAdLoader(const std::string& unitId,
                                                                 NativeAdFormat format) = 0;
    virtual AppOpenAdService& appOpenAdService() = 0;  // made on first use

    // ---- what the world asks each frame, before anything of the game runs ----

    // Real time has reached `realtime`: finished loads post their results, the advert
    // on screen moves on.
    virtual void advance(double realtime) = 0;
    // A full-screen advert is on screen: it takes every tap (its objects lie over the
    // whole screen) and the back key.
    virtual bool coversScreen() const = 0;
    virtual void backKey() = 0;
    // ... and the app stands still behind it: its frames do not run.
    virtual bool holdsFrames() const = 0;
    // Real seconds after the last advance() until the network next has something to
    // post or show (a load finishing, an advert's countdown); infinity when nothing.
    virtual double nextEventIn() const = 0;
};

}  // namespace sip
