// MobAdsNetwork's rewarded advert, shown with a success and a failure action, and its
// rewarded interstitial, whose reward only writes a log line.

#include "game/ads/mob_ads_network.h"
#include "platform/world.h"

namespace sip {

namespace {
// A copy runs, so an action may itself ask for the next advert and replace the pair.
void runAction(const std::function<void()>& action) {
    // An empty function tests false, so an action that was not given is skipped; calling it would
    // throw.
    if (auto run = action) run();
}
}  // namespace

// ---- rewarded advert -------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    AdNetwork* ads = world().ads();
    if (!ads) return;
    rewardedAd = ads->createRewardedAd(RewardedVideoId);  // an older one is simply let go
    rewardedAd->loaded.subscribe(this, [this] { HandleRewardedAdLoaded(); });
    rewardedAd->opening.subscribe(this, [this] { HandleRewardedAdOpening(); });
    rewardedAd->failedToShow.subscribe(this, [this](const AdError& e) { HandleRewardedAdFailedToShow(e); });
    rewardedAd->userEarnedReward.subscribe(this, [this](const Reward& r) { OnSuccess(r); });
    rewardedAd->closed.subscribe(this, [this] { HandleRewardedAdClosed(); });
    // The handlers are attached before the load, so an answer that arrives inside load() is still
    // heard.
    rewardedAd->load(CreateAdRequest());
}

// When nothing is ready, the failure action runs before this returns.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    // Both actions are stored before show(), because the handlers read them from these members
    // when the reward or a failure arrives. They replace the pair from the previous call.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Noted before the reload, which puts a new advert in rewardedAd. The log line below is meant
    // for an advert that existed but had not finished loading, not for the one just requested.
    const bool hadAdvert = rewardedAd != nullptr;
    if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    runAction(failAction);
    if (hadAdvert) world().log().info("Rewarded ad is not ready yet");
}

// Leaves successAction and failAction as they are, so a reward runs the pair last stored. When
// nothing is ready it only logs: unlike the form with actions, it runs no failure action and
// starts no load.
void MobAdsNetwork::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
    else world().log().info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::HandleRewardedAdLoaded() { world().log().info("RewardedAdLoaded event received"); }

void MobAdsNetwork::HandleRewardedAdOpening() { world().log().info("RewardedAdOpening event received"); }

// Runs when the reward is earned, not when the advert closes. The reward's contents are not used;
// what the player gets is up to the action.
void MobAdsNetwork::OnSuccess(const Reward&) { runAction(successAction); }

void MobAdsNetwork::HandleRewardedAdFailedToShow(const AdError& error) {
    // The handlers come off first, while rewardedAd is still the advert that failed.
    // CreateAndLoadRewardedAd replaces that pointer, and removing them afterwards would leave the
    // new advert with no one listening.
    RemoveRewardedEvents();
    runAction(failAction);
    CreateAndLoadRewardedAd();
    world().log().info("RewardedAdFailedToShow event received with message: " + error.message);
}

// Closing pays nothing: a player who leaves before the reward hears from neither action.
void MobAdsNetwork::HandleRewardedAdClosed() {
    // Same order as after a failed show: detach from the closed advert, then replace it. This
    // reload is what keeps an advert ready for the next ShowRewardedAd.
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    world().log().info("RewardedAdClosed event received");
}

// Mirrors the subscriptions in CreateAndLoadRewardedAd, so an event added there needs its line
// here.
void MobAdsNetwork::RemoveRewardedEvents() {
    if (!rewardedAd) return;
    rewardedAd->loaded.unsubscribe(this);
    rewardedAd->opening.unsubscribe(this);
    rewardedAd->failedToShow.unsubscribe(this);
    rewardedAd->userEarnedReward.unsubscribe(this);
    rewardedAd->closed.unsubscribe(this);
}

// ---- rewarded interstitial ---------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedInterstitialAd() {
    AdNetwork* ads = world().ads();
    if (!ads) return;
    // Here the network hands over the advert only once the load has ended, so the subscribing is
    // done in adLoadCallback. Until then rewardedInterstitialAd keeps its present value.
    ads->loadRewardedInterstitialAd(RewardedInterstitialId, CreateAdRequest(),
                                    [this](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
                                        adLoadCallback(std::move(ad), error);
                                    });
}

// A failed load keeps whatever was stored before.
void MobAdsNetwork::adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
    // Either sign of failure is enough: an error, or no advert. No new load is started from here.
    if (error || !ad) {
        world().log().info("Rewarded Interstitial Ad Not Loaded");
        return;
    }
    rewardedInterstitialAd = std::move(ad);
    // The move has left ad empty, so the subscriptions go through the member.
    rewardedInterstitialAd->failedToPresent.subscribe(this, [this](const AdError& e) { HandleAdFailedToPresent(e); });
    rewardedInterstitialAd->presented.subscribe(this, [this] { HandleAdDidPresent(); });
    rewardedInterstitialAd->dismissed.subscribe(this, [this] { HandleAdDidDismiss(); });
    rewardedInterstitialAd->paid.subscribe(this, [this](const AdValue& v) { HandlePaidEvent(v); });
}

// Shows the stored advert and at once asks for its successor, without waiting for it to be
// dismissed.
void MobAdsNetwork::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        world().log().info("Rewarded Interstitial ad is not ready yet");
        return;
    }
    // Comes before the new request, so that show() acts on the advert held now even if the load
    // answers straight away and replaces it.
    rewardedInterstitialAd->show([this](const Reward& r) { UserEarnedRewardCallback(r); });
    CreateAndLoadRewardedInterstitialAd();
}

void MobAdsNetwork::UserEarnedRewardCallback(const Reward&) { world().log().info("Reward Interstitial"); }

void MobAdsNetwork::HandleAdFailedToPresent(const AdError&) {
    // Removal comes before the request: if the load answered inside that call, removing afterwards
    // would strip the handlers from the advert that had just arrived.
    RemoveRewardedInterstitialEvents();
    CreateAndLoadRewardedInterstitialAd();
    world().log().info("Rewarded interstitial ad has failed to present.");
}

void MobAdsNetwork::HandleAdDidPresent() { world().log().info("Rewarded interstitial ad has presented."); }

// The stored advert may already be the next one; its handlers go, and another load starts.
void MobAdsNetwork::HandleAdDidDismiss() {
    RemoveRewardedInterstitialEvents();
    CreateAndLoadRewardedInterstitialAd();
    world().log().info("Rewarded interstitial ad has dismissed presentation.");
}

void MobAdsNetwork::HandlePaidEvent(const AdValue&) {
    world().log().info("Rewarded interstitial ad has received a paid event.");
}

// Mirrors the four subscriptions in adLoadCallback. The reward callback is not among them, because
// it is passed to show() directly.
void MobAdsNetwork::RemoveRewardedInterstitialEvents() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->failedToPresent.unsubscribe(this);
    rewardedInterstitialAd->presented.unsubscribe(this);
    rewardedInterstitialAd->dismissed.unsubscribe(this);
    rewardedInterstitialAd->paid.unsubscribe(this);
}

}  // namespace sip
