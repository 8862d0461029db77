#pragma once

// OpenAppDemoScript: asks the network's app-open service for an advert when its scene
// starts, and shows it when the window comes back after the player was away.

#include "platform/component.h"

namespace sip {

class OpenAppDemoScript : public ComponentOf<OpenAppDemoScript> {
public:
    static const ComponentType& Type();

    void start() override;
    void onFocus(bool hasFocus) override;

    void ShowOpenAppAd();

private:
    bool away_ = false;  // the window lost the focus since the scene started
};

}  // namespace sip
