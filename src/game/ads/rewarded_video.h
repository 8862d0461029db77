#pragma once

// RewardedVideo: a rewarded advert of its own, loaded once per run by the first
// RewardedVideo whose scene starts, shown on request. Its reward only writes a log line
// naming the kind of scene that first component sat in.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"

namespace sip {

class Log;

class RewardedVideo : public ComponentOf<RewardedVideo> {
public:
    enum class ActiveScene : std::int32_t { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

    static const ComponentType& Type();

    void start() override;

    static AdRequest CreateAdRequest() { return {{"game"}}; }
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();

    // Class-wide: every RewardedVideo in every scene shares one advert and one flag.
    static inline std::string RewardedVideoUnitID = "test/rewarded";
    static inline std::shared_ptr<RewardedAd> rewardedAd;
    static inline bool FirstTimeFlag = false;
    static void resetClassWide();

    ActiveScene activeScene = ActiveScene::MainMenu;

private:
    static inline std::string RewardedInterstitialFinal;
    static inline std::string adUnitId;

    // The handlers outlive the component that subscribed them (its scene may be long
    // gone when the reward comes), so they hold what they need rather than the component.
    static void HandleRewardedAdLoaded(Log& log);
    static void HandleRewardedAdOpening(Log& log);
    static void HandleRewardedAdFailedToShow(Log& log, const AdError& error);
    static void HandleRewardedAdClosed(Log& log);
    static void OnSuccess(Log& log, ActiveScene scene, const Reward& reward);
};

}  // namespace sip
