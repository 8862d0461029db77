#pragma once

// The simulated adverts on screen: ordinary scene objects with sprites, texts and
// buttons in a canvas of their own that survives scene changes ("AdsCanvas"), drawn
// over everything of the game. The banner is a full-width strip at the top
// ("AdBanner"); a full-screen advert covers the whole screen ("AdFullScreen") with
// its close button ("AdCloseBtn") and, for rewarded adverts, a countdown
// ("AdCountdown"). Each says plainly "Advert" and names its unit in small type. They
// follow the screen's shape (fit), as a phone's advert SDK lays its views out.

#include <functional>
#include <string>

#include "platform/object_ref.h"

namespace sip {

class GameObject;
class World;

struct FullScreenLook {
    std::string kind;        // "Interstitial", "Rewarded video", ...
    std::string unit;
    std::string countdown;   // empty: no countdown line
    std::string closeLabel;  // "Close", "Skip", "Continue to app", ...
};

class AdScreen {
public:
    explicit AdScreen(World& world) : world_(world) {}

    // Puts the banner strip up (made on first use) or takes it down for a while.
    void showBanner(const std::string& unit, std::function<void()> onTap);
    void hideBanner();
    void removeBanner();
    bool bannerShown() const;

    void showFullScreen(const FullScreenLook& look, std::function<void()> onClose);
    void setCountdown(const std::string& text);
    void setCloseLabel(const std::string& text);
    void removeFullScreen();

    // Lays what is up out for the screen as it is now.
    void fit();

private:
    GameObject& canvas();
    GameObject& label(GameObject& parent, std::string name, std::string text, float size, float y,
                      int order, bool bold);

    World& world_;
    ObjectRef canvas_, banner_, bannerTitle_, bannerUnit_, fullScreen_, close_, countdown_, closeLabel_;
};

}  // namespace sip
