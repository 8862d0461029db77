/*
 * Asks for an app-open advert when the scene starts and offers it on the first focus gain after a
 * focus loss. The away_ flag carries that loss from one onFocus call to the next. Without an ad
 * network, loading and showing both do nothing.
 */
#include "game/ads/open_app_demo_script.h"

#include "platform/ads.h"
#include "platform/world.h"

namespace sip {

const ComponentType& OpenAppDemoScript::Type() {
    static const ComponentType type = ComponentType::of<OpenAppDemoScript>("OpenAppDemoScript")
                                          .op("ShowOpenAppAd", &OpenAppDemoScript::ShowOpenAppAd);
    return type;
}

void OpenAppDemoScript::start() {
    if (AdNetwork* ads = world().ads()) ads->appOpenAdService().loadAd();
}

// A window that merely gains the focus when it first opens shows nothing.
void OpenAppDemoScript::onFocus(bool hasFocus) {
    if (!hasFocus) {
        away_ = true;
        return;
    }
    if (!away_) return;
    away_ = false;
    ShowOpenAppAd();
}

void OpenAppDemoScript::ShowOpenAppAd() {
    if (AdNetwork* ads = world().ads()) ads->appOpenAdService().showAdIfAvailable();
}

}  // namespace sip
