#pragma once

// ExitPopUp: the exit confirmation the back key opens while the main menu allows it.
// The main menu's controls it hides may be absent, so the same popup works in a scene
// without them.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class ExitPopUp : public ComponentOf<ExitPopUp> {
public:
    static const ComponentType& Type();

    ObjectRef ExitPopBg;          // the popup
    ObjectRef blackTexture;       // dark backdrop behind it
    ObjectRef playOfMainPage;     // may be absent
    ObjectRef PrivacyOfMainPage;  // may be absent
    ObjectRef buttonAudioSource;  // object whose audio source plays the click
    std::string buttonClickSound = "sfx/click";

    void start() override;
    void update() override;
    void YesButton();
    void NoButton();

private:
    void click();
    void showMainPage(bool shown);
};

}  // namespace sip
