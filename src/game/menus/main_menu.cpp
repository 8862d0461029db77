/*
 * Sets up the home screen from the stored privacy value: either the notice is shown and the back
 * key held off, or the notice is hidden and the adverts are started. ExitIsOk carries that choice
 * to the exit popup, which reads it on every update, and to the privacy panel's code, which
 * changes it later. The play button leaves through the loading screen.
 */
#include "game/menus/main_menu.h"

#include "game/ads/mob_ads_network.h"
#include "game/menus/loading_scene.h"
#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

const ComponentType& MainMenu::Type() {
    static const ComponentType type = ComponentType::of<MainMenu>("MainMenu")
                                          .op("PlayBtn", &MainMenu::PlayBtn)
                                          .op("RateUsBtn", &MainMenu::RateUsBtn)
                                          .setting("PrivacyPolicyPanal", &MainMenu::PrivacyPolicyPanal)
                                          .classWide("ExitIsOk", &MainMenu::ExitIsOk)
                                          .resetWith(&MainMenu::resetClassWide);
    return type;
}

void MainMenu::resetClassWide() { ExitIsOk = false; }

void MainMenu::start() {
    World& w = world();
    w.camera().aspect = 1.7708334f;
    w.store().setInt(keys::kConsentSet, 1);  // every start, whatever was answered before
    // With nothing stored the default 0 shows the notice. ConcentAndPolicy::PrivacyOkay() stores
    // the 1 that leads into this branch at the next start.
    if (w.store().getInt(keys::kPrivacy, 0) != 0) {
        PrivacyPolicyPanal->setActive(false);
        ExitIsOk = true;
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) {
            if (!ads->initialized) ads->InitializeAds();
            ads->ShowBanner();
        }
    } else {
        PrivacyPolicyPanal->setActive(true);
        // Set explicitly, since the flag is static and could still be true from an earlier visit.
        ExitIsOk = false;
    }
}

void MainMenu::PlayBtn() { routeThroughLoading(world(), "Selection"); }

void MainMenu::RateUsBtn() {
    AppServices& app = world().app();
    // The market scheme is handled by the store app on Android, and the id is the application's
    // own package identifier.
    app.openLink("market://details?id=" + app.packageIdentifier());
}

}  // namespace sip
