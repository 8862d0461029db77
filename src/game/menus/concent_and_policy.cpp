/*
 * Takes the player through the privacy panel and the consent panel and writes what was pressed to
 * the store. Both consent buttons end in answerConsent() and differ only in the number it stores.
 * ShowPrivacy() and PrivacyOkay() form a pair around the privacy panel: the first clears
 * MainMenu::ExitIsOk and hides the banner, the second undoes both, so the back key cannot open the
 * exit popup over the notice.
 */
#include "game/menus/concent_and_policy.h"

#include "game/ads/mob_ads_network.h"
#include "game/menus/main_menu.h"
#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

const ComponentType& ConcentAndPolicy::Type() {
    using C = ConcentAndPolicy;
    static const ComponentType type = ComponentType::of<C>("ConcentAndPolicy")
                                          .op("Accept", &C::Accept)
                                          .op("Decline", &C::Decline)
                                          .op("ShowPrivacy", &C::ShowPrivacy)
                                          .op("PrivacyOkay", &C::PrivacyOkay)
                                          .setting("consentPanel", &C::consentPanel)
                                          .setting("privacyPanel", &C::privacyPanel);
    return type;
}

void ConcentAndPolicy::Accept() { answerConsent(1); }

void ConcentAndPolicy::Decline() { answerConsent(0); }

// Asked unconditionally: an advert manager that is already up ignores it.
void ConcentAndPolicy::answerConsent(int answer) {
    world().store().setInt(keys::kConsentSet, answer);
    consentPanel->setActive(false);
    // The pointer is null while there is no advert manager; the answer is stored and the panel
    // closed all the same.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->InitializeAds();
}

void ConcentAndPolicy::ShowPrivacy() {
    MainMenu::ExitIsOk = false;
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    privacyPanel->setActive(true);
}

void ConcentAndPolicy::PrivacyOkay() {
    KeyValueStore& store = world().store();
    // Read before the 1 is written just below: read afterwards it would not be 0, and the consent
    // panel would not open.
    const bool firstTime = store.getInt(keys::kPrivacy, 0) == 0;
    store.setInt(keys::kPrivacy, 1);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) {
        if (!ads->initialized) ads->InitializeAds();
        ads->ShowBanner();
    }
    privacyPanel->setActive(false);
    MainMenu::ExitIsOk = true;
    if (firstTime) consentPanel->setActive(true);
}

}  // namespace sip
