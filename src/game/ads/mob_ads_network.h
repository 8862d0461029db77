#pragma once

// MobAdsNetwork: the game's one advert manager. It lives on an object of the first
// scene, survives every scene change, and the rest of the game reaches it through
// `instance` (null until a manager exists, so callers check it). It starts the
// advertising network (retrying every 5 s of real time while offline), keeps the
// banner in the state the game last asked for, copies the native advert into its panel,
// rotates interstitials over a short list of units and keeps a rewarded advert and a
// rewarded interstitial loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace sip {

enum class BannerStatus : std::int32_t { Show = 0, Hide = 1 };  // the state last asked for
enum class AMPosition : std::int32_t { Top = 0, Bottom = 1 };   // banner placements

class MobAdsNetwork : public ComponentOf<MobAdsNetwork> {
public:
    static const ComponentType& Type();
    ~MobAdsNetwork() override;

    void awake() override;
    void start() override;
    void update() override;

    // Start-up.
    void InitializeAds();
    Routine InitializeWithTimeDelay();
    static AdRequest CreateAdRequest() { return {}; }

    // Banner and native advert.
    void ShowBanner();
    void HideBanner();
    void ShowNativeAd();
    void HideNativeAd();
    void RateUs();

    // Interstitial rotation.
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void ShowInterstitial();

    // Rewarded advert and rewarded interstitial.
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();

    BannerStatus statusOfBanner = BannerStatus::Show;
    ObjectRef nativeAdCanvas;
    std::string BannerID = "test/banner";
    std::string RewardedVideoId = "test/rewarded";
    std::string RewardedInterstitialId = "test/rewarded-interstitial";
    std::string NativeId = "test/native";
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    int interstitialCounter = 0;

private:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<NativeAd> nativeAd;
    bool nativeAdLoaded = false;

public:
    bool initialized = false;
    bool initializedCalled = false;
    bool initializing = false;  // the network has been asked to start and not answered yet
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    bool rewardedInterstitialUsed = true;
    bool nativeAdUsed = true;
    static inline MobAdsNetwork* instance = nullptr;
    static inline bool isBannerCreated = false;
    ObjectRef adNativePanel;
    ObjectRef adIcon;          // raw image
    ObjectRef adChoices;       // raw image
    ObjectRef adHeadline;      // text
    ObjectRef adCallToAction;  // text
    ObjectRef adAdvertiser;    // text
    std::function<void()> successAction;
    std::function<void()> failAction;

    static void resetClassWide();

private:
    bool online() const;
    void HandleInitializationComplete();
    void RequestBanner();
    void RequestNativeAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const AdError& error);

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void RemoveInterstitialEvents();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const AdError& error);
    void HandleRewardedAdClosed();
    void OnSuccess(const Reward& reward);
    void RemoveRewardedEvents();

    void CreateAndLoadRewardedInterstitialAd();
    void adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error);
    void UserEarnedRewardCallback(const Reward& reward);
    void HandleAdFailedToPresent(const AdError& error);
    void HandleAdDidPresent();
    void HandleAdDidDismiss();
    void HandlePaidEvent(const AdValue& value);
    void RemoveRewardedInterstitialEvents();
};

}  // namespace sip
