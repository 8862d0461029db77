/*
 * Registers the manager with the component system and runs its start-up, banner and native advert.
 * InitializeAds leads, at once or through the delayed retry, to HandleInitializationComplete,
 * which sets initialized and starts the first load of each kind in use. From then on the network's
 * events drive the work: a loaded banner is shown or hidden by statusOfBanner, and a loaded native
 * advert waits in nativeAd until update copies it to the panel.
 */
#include "game/ads/mob_ads_network.h"

#include "platform/world.h"

namespace sip {

namespace {
// Anything other than Top maps to Bottom.
AdPosition placementOf(AMPosition position) {
    return position == AMPosition::Top ? AdPosition::Top : AdPosition::Bottom;
}
}  // namespace

const ComponentType& MobAdsNetwork::Type() {
    using M = MobAdsNetwork;
    // Built once, on the first call. The casts choose between overloads of the same name: the int
    // form of LoadInterstitial and the ShowRewardedAd that takes no actions.
    static const ComponentType type =
        ComponentType::of<M>("MobAdsNetwork")
            .op("InitializeAds", &M::InitializeAds)
            .op("ShowBanner", &M::ShowBanner)
            .op("HideBanner", &M::HideBanner)
            .op("ShowNativeAd", &M::ShowNativeAd)
            .op("HideNativeAd", &M::HideNativeAd)
            .op("RateUs", &M::RateUs)
            .op("LoadInterstitial", static_cast<void (M::*)(int)>(&M::LoadInterstitial))
            .op("ShowInterstitial", &M::ShowInterstitial)
            .op("CreateAndLoadRewardedAd", &M::CreateAndLoadRewardedAd)
            .op("ShowRewardedAd", static_cast<void (M::*)()>(&M::ShowRewardedAd))
            .op("ShowRewardedInterstitialAd", &M::ShowRewardedInterstitialAd)
            .state("statusOfBanner", &M::statusOfBanner)
            .setting("nativeAdCanvas", &M::nativeAdCanvas)
            .setting("BannerID", &M::BannerID)
            .setting("RewardedVideoId", &M::RewardedVideoId)
            .setting("RewardedInterstitialId", &M::RewardedInterstitialId)
            .setting("NativeId", &M::NativeId)
            .setting("PackageName", &M::PackageName)
            .setting("InterstitialIds", &M::InterstitialIds)
            .state("interstitialCounter", &M::interstitialCounter)
            .state("nativeAdLoaded", &M::nativeAdLoaded)
            .state("initialized", &M::initialized)
            .state("initializedCalled", &M::initializedCalled)
            .state("initializing", &M::initializing)
            .setting("bannerUsed", &M::bannerUsed)
            .setting("intersitialUsed", &M::intersitialUsed)
            .setting("rewardedAdUsed", &M::rewardedAdUsed)
            .setting("rewardedInterstitialUsed", &M::rewardedInterstitialUsed)
            .setting("nativeAdUsed", &M::nativeAdUsed)
            .classWide("isBannerCreated", &M::isBannerCreated)
            .setting("adNativePanel", &M::adNativePanel)
            .setting("adIcon", &M::adIcon)
            .setting("adChoices", &M::adChoices)
            .setting("adHeadline", &M::adHeadline)
            .setting("adCallToAction", &M::adCallToAction)
            .setting("adAdvertiser", &M::adAdvertiser)
            .resetWith(&M::resetClassWide);
    return type;
}

// Static members outlive any one manager, so they are put back to their starting values here. A
// new static that holds run state needs a line here too.
void MobAdsNetwork::resetClassWide() {
    instance = nullptr;
    isBannerCreated = false;
}

MobAdsNetwork::~MobAdsNetwork() {
    // A copy that awake turned away also ends here, and it must not clear the pointer to the
    // manager that stayed.
    if (instance == this) instance = nullptr;
}

bool MobAdsNetwork::online() const { return world().app().internetReachable(); }

// ---- creation and start ------------------------------------------------------------

// The first manager stays for the whole run; a copy (its scene opened again) goes at
// once. Only the manager that stays keeps its native canvas: a copy's canvas leaves
// with its scene rather than piling up across visits.
void MobAdsNetwork::awake() {
    if (!instance || instance->removed()) {
        world().keepAcrossScenes(gameObject());
        instance = this;
    } else {
        // The return keeps the rest of awake from running on an object that has just been
        // destroyed.
        world().destroyNow(gameObject());
        return;
    }
    if (GameObject* canvas = nativeAdCanvas.get()) world().keepAcrossScenes(*canvas);
}

void MobAdsNetwork::start() {
    // An empty package name is only logged; start-up goes on without it.
    if (instance && !instance->initialized) {
        if (PackageName.empty()) world().log().error("Enter a valid package name in inspector view!");
        else world().log().info("Package Name IS :" + PackageName);
    }
    interstitialCounter = 0;
    // The panel stays hidden until update has filled it with an advert.
    if (GameObject* panel = adNativePanel.get()) panel->setActive(false);
}

// ---- start-up ------------------------------------------------------------------------

void MobAdsNetwork::InitializeAds() {
    // One start-up at a time: asking again before the answer would load every advert twice.
    if (initialized || initializing) return;
    AdNetwork* ads = world().ads();
    if (!ads) return;  // a run without an advert network
    if (online()) {
        // Set before the call, so that if the answer arrives inside initialize,
        // HandleInitializationComplete still has the last word and leaves the flag false.
        initializing = true;
        ads->initialize([this] { HandleInitializationComplete(); });
        ads->setAppPauseOnFullScreenAds(true);
        return;
    }
    startRoutine(InitializeWithTimeDelay());
}

// Waits out the offline delay and then tries the start-up again. initializedCalled is true while
// one such wait is running; a second call in that time ends without trying, so repeated
// InitializeAds calls share a single retry.
Routine MobAdsNetwork::InitializeWithTimeDelay() {
    if (initializedCalled) {
        co_await wait(0);
        co_return;
    }
    initializedCalled = true;
    co_await waitRealtime(5);
    // Cleared before the retry, because InitializeAds starts this routine again when the device is
    // still offline. With the flag still true, that new routine would leave by the early exit and
    // the retries would stop after one round.
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::HandleInitializationComplete() {
    // Set ahead of the loads: a failed interstitial moves on to the next unit only when
    // initialized is true, and that failure may arrive while the load is being started.
    initialized = true;
    initializing = false;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) RequestBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    if (nativeAdUsed) RequestNativeAd();
    if (rewardedInterstitialUsed) CreateAndLoadRewardedInterstitialAd();
}

// ---- banner --------------------------------------------------------------------------

void MobAdsNetwork::RequestBanner() {
    AdNetwork* ads = world().ads();
    if (!ads) return;
    // One view is held at a time, so the old one is destroyed before its pointer is replaced.
    if (bannerView) {
        bannerView->destroy();
        bannerView.reset();
    }
    bannerView = ads->createBannerView(BannerID, AdSize::SmartBanner, placementOf(AMPosition::Top));
    bannerView->loaded.subscribe(this, [this] { HandleOnAdLoaded(); });
    bannerView->failedToLoad.subscribe(this, [this](const AdError& e) { HandleOnAdFailedToLoad(e); });
    bannerView->opening.subscribe(this, [this] { HandleOnAdOpened(); });
    bannerView->closed.subscribe(this, [this] { HandleOnAdClosed(); });
    bannerView->load(CreateAdRequest());
    // The flag is true from the request on, before anything has loaded. ShowBanner during the load
    // therefore returns early, and HandleOnAdLoaded decides what appears.
    isBannerCreated = true;
}

void MobAdsNetwork::ShowBanner() {
    // The wish is recorded even before the network has started. The banner requested at start-up
    // is then shown or hidden by this value once it loads.
    statusOfBanner = BannerStatus::Show;
    if (!initialized) return;
    if (!bannerView) {
        RequestBanner();
        return;
    }
    // Past this point the view exists but was hidden, so it is shown again without a new request.
    if (isBannerCreated) return;
    isBannerCreated = true;
    bannerView->show();
}

// Hides the banner but keeps its view for a later ShowBanner. A call made before start-up only
// records the wish, which HandleOnAdLoaded applies.
void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (!initialized) return;
    if (isBannerCreated && bannerView) {
        isBannerCreated = false;
        bannerView->hide();
    }
}

void MobAdsNetwork::HandleOnAdLoaded() {
    world().log().info("HandleAdLoaded event received");
    // The last wish wins over the order of events. If the game asks for Show and then Hide while
    // the banner loads, it is hidden here and the flag goes false, so the next ShowBanner calls
    // show().
    if (statusOfBanner == BannerStatus::Hide) {
        bannerView->hide();
        isBannerCreated = false;
    } else {
        bannerView->show();
        isBannerCreated = true;
    }
}

void MobAdsNetwork::HandleOnAdFailedToLoad(const AdError& error) {
    world().log().info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void MobAdsNetwork::HandleOnAdOpened() { world().log().info("HandleAdOpened event received"); }

void MobAdsNetwork::HandleOnAdClosed() { world().log().info("HandleAdClosed event received"); }

// ---- native advert ---------------------------------------------------------------------

void MobAdsNetwork::RequestNativeAd() {
    AdNetwork* ads = world().ads();
    if (!ads) return;
    std::shared_ptr<NativeAdLoader> loader = ads->createNativeAdLoader(NativeId, NativeAdFormat::Native);
    loader->nativeAdLoaded.subscribe(this, [this](std::shared_ptr<NativeAd> ad) { HandleNativeAdLoaded(std::move(ad)); });
    loader->failedToLoad.subscribe(this, [this](const AdError& e) { HandleNativeAdFailedToLoad(e); });
    loader->load(CreateAdRequest());
}

// The network's event only stores the advert; the next frame fills the panel.
void MobAdsNetwork::HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    world().log().info("Native ad loaded.");
    // The advert is stored before the flag goes up, since update reads nativeAd without a check as
    // soon as it sees the flag.
    nativeAd = std::move(ad);
    nativeAdLoaded = true;
}

void MobAdsNetwork::HandleNativeAdFailedToLoad(const AdError& error) {
    world().log().info("Native ad failed to load: " + error.message);
}

// Copies a newly arrived native advert into the scene objects. The icon, choices, headline,
// advertiser and call-to-action references must be set by then; only the panel may be left out.
void MobAdsNetwork::update() {
    if (!nativeAdLoaded) return;
    // Lowered first, so each arrival is copied once; a later advert raises it again and overwrites
    // the same objects.
    nativeAdLoaded = false;
    adIcon->rawImage().texture = nativeAd->iconTexture();
    adChoices->rawImage().texture = nativeAd->adChoicesLogoTexture();
    adHeadline->text().text = nativeAd->headlineText();
    adAdvertiser->text().text = nativeAd->advertiserText();
    adCallToAction->text().text = nativeAd->callToActionText();
    // Each object is registered with the advert as the one that displays that part, after it has
    // received its content.
    nativeAd->registerIconImage(*adIcon);
    nativeAd->registerAdChoicesLogo(*adChoices);
    nativeAd->registerHeadlineText(*adHeadline);
    nativeAd->registerCallToActionText(*adCallToAction);
    nativeAd->registerAdvertiserText(*adAdvertiser);
    // Shown last, so the panel does not appear with fields still unfilled.
    if (GameObject* panel = adNativePanel.get()) panel->setActive(true);
}

// Switches only the canvas. The panel's active state and contents are left alone, so hiding and
// showing again brings back the same advert. An unset canvas makes both calls do nothing.
void MobAdsNetwork::ShowNativeAd() {
    if (GameObject* canvas = nativeAdCanvas.get()) canvas->setCanvasEnabled(true);
}

void MobAdsNetwork::HideNativeAd() {
    if (GameObject* canvas = nativeAdCanvas.get()) canvas->setCanvasEnabled(false);
}

// PackageName goes into the link unchanged, so it has to be the app's exact store id.
void MobAdsNetwork::RateUs() { world().app().openLink("market://details?id=" + PackageName); }

}  // namespace sip
