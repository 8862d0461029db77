// MobAdsNetwork's interstitial rotation: one interstitial kept loaded, taken from
// InterstitialIds in order of preference. A failed load falls through to the next unit
// (only the first three are ever tried), a load that succeeds sends the next one back to
// the first, and every close starts the next load.

#include "game/ads/mob_ads_network.h"
#include "platform/world.h"

namespace sip {

void MobAdsNetwork::LoadInterstitial(int id) {
    // A negative index is out of range as much as one past the end.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    AdNetwork* ads = world().ads();
    if (!ads) return;
    if (interstitial) interstitial->destroy();
    interstitial = ads->createInterstitialAd(InterstitialIds[static_cast<std::size_t>(id)]);
    interstitial->loaded.subscribe(this, [this] { HandleInterstitialLoaded(); });
    interstitial->failedToLoad.subscribe(this, [this](const AdError& e) { HandleInterstitialFailedToLoad(e); });
    interstitial->opening.subscribe(this, [this] { HandleInterstitialOpened(); });
    interstitial->closed.subscribe(this, [this] { HandleInterstitialClosed(); });
    interstitial->load(CreateAdRequest());
}

// With no units listed there is nothing to load (and nothing to wrap around to).
void MobAdsNetwork::LoadInterstitial() {
    if (InterstitialIds.empty()) return;
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size())) interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLoaded() {
    world().log().info("HandleInterstitialLoaded event received");
    if (interstitialCounter == 1 || interstitialCounter == 2) interstitialCounter = 0;
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const AdError& error) {
    world().log().info("HandleInterstitialFailedToLoad event received with message: " + error.message);
    RemoveInterstitialEvents();
    interstitialCounter = interstitialCounter == 0 ? 1 : interstitialCounter == 1 ? 2 : 0;
    if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialOpened() { world().log().info("HandleInterstitialOpened event received"); }

void MobAdsNetwork::HandleInterstitialClosed() {
    world().log().info("HandleInterstitialClosed event received");
    RemoveInterstitialEvents();
    LoadInterstitial();
}

void MobAdsNetwork::RemoveInterstitialEvents() {
    if (!interstitial) return;
    interstitial->loaded.unsubscribe(this);
    interstitial->failedToLoad.unsubscribe(this);
    interstitial->opening.unsubscribe(this);
    interstitial->closed.unsubscribe(this);
}

}  // namespace sip
