/*
 * Loads one rewarded advert into class-wide state, shows it on request and logs its events. The
 * first start() copies the unit id and schedules CreateAndLoadRewardedAd by name, which creates
 * the advert, subscribes the handlers and then asks for the load. ShowRewardedAd works on the
 * shared advert, so one component can show what another loaded.
 */
#include "game/ads/rewarded_video.h"

#include "platform/world.h"

namespace sip {

const ComponentType& RewardedVideo::Type() {
    using R = RewardedVideo;
    static const ComponentType type = ComponentType::of<R>("RewardedVideo")
                                          .op("CreateAndLoadRewardedAd", &R::CreateAndLoadRewardedAd)
                                          .op("ShowRewardedAd", &R::ShowRewardedAd)
                                          .classWide("RewardedVideoUnitID", &R::RewardedVideoUnitID)
                                          .classWide("FirstTimeFlag", &R::FirstTimeFlag)
                                          .setting("activeScene", &R::activeScene)
                                          .resetWith(&R::resetClassWide);
    return type;
}

// Puts the class-wide state back to its starting values. With FirstTimeFlag false again, the next
// start() schedules a new load.
void RewardedVideo::resetClassWide() {
    RewardedVideoUnitID = "test/rewarded";
    RewardedInterstitialFinal.clear();
    adUnitId.clear();
    rewardedAd.reset();
    FirstTimeFlag = false;
}

// One load per run: the first RewardedVideo to start schedules it; if its scene is left
// within the second, the load goes with it and nobody makes up for it.
void RewardedVideo::start() {
    if (FirstTimeFlag) return;
    FirstTimeFlag = true;
    // The id is fixed here, a second before the load, so a later change to RewardedVideoUnitID
    // does not reach this advert.
    RewardedInterstitialFinal = RewardedVideoUnitID;
    invoke("CreateAndLoadRewardedAd", 1.0);
}

void RewardedVideo::CreateAndLoadRewardedAd() {
    AdNetwork* ads = world().ads();
    // FirstTimeFlag is already set by now, so after this return no later start() tries again until
    // the class-wide state is reset.
    if (!ads) return;
    adUnitId = RewardedInterstitialFinal;
    rewardedAd = ads->createRewardedAd(adUnitId);
    Log* log = &world().log();
    // Copied by value so that the reward handler can name the scene kind without reading the
    // component.
    const ActiveScene scene = activeScene;
    // The handlers are subscribed before load() is called, so an event raised during the load
    // already finds them.
    rewardedAd->loaded.subscribe(this, [log] { HandleRewardedAdLoaded(*log); });
    rewardedAd->opening.subscribe(this, [log] { HandleRewardedAdOpening(*log); });
    rewardedAd->failedToShow.subscribe(this, [log](const AdError& e) { HandleRewardedAdFailedToShow(*log, e); });
    rewardedAd->userEarnedReward.subscribe(this, [log, scene](const Reward& r) { OnSuccess(*log, scene, r); });
    rewardedAd->closed.subscribe(this, [log] { HandleRewardedAdClosed(*log); });
    rewardedAd->load(CreateAdRequest());
}

void RewardedVideo::ShowRewardedAd() {
    // A null advert, before the load step has run or after a reset, is treated like one that is
    // still loading.
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
    else world().log().info("Rewarded ad is not ready yet");
}

void RewardedVideo::HandleRewardedAdLoaded(Log& log) { log.info("RewardedAdLoaded event received"); }

void RewardedVideo::HandleRewardedAdOpening(Log& log) { log.info("RewardedAdOpening event received"); }

void RewardedVideo::HandleRewardedAdFailedToShow(Log& log, const AdError& error) {
    log.info("RewardedAdFailedToShow event received with message: " + error.message);
}

void RewardedVideo::HandleRewardedAdClosed(Log& log) { log.info("RewardedAdClosed event received"); }

void RewardedVideo::OnSuccess(Log& log, ActiveScene scene, const Reward&) {
    switch (scene) {
        case ActiveScene::MainMenu: log.info("onSuccess: MM"); break;
        case ActiveScene::Selection: log.info("onSuccess: SS"); break;
        case ActiveScene::Level: log.info("onSuccess: LS"); break;
        case ActiveScene::Gameplay: log.info("onSuccess: GP"); break;
        default: break;  // a value outside the four kinds says nothing
    }
}

}  // namespace sip
