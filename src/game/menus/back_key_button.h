#pragma once

// BackKeyButton: the back key presses this object's button, as a tap on it would (its
// click included), when a player could tap it: open, and with nothing over it (a popup's
// backdrop, an advert). It acts when the key is let go, so the scene the button opens
// never sees the key still held (the main menu would take it for a second press and
// offer to quit), and only if the button could be tapped when the key went down too, so
// one press never reaches both a button and the one its tap brings up.

#include "platform/component.h"

namespace sip {

class BackKeyButton : public ComponentOf<BackKeyButton> {
public:
    static const ComponentType& Type();

    void start() override;
    void update() override;

private:
    bool wasDown_ = false;
    bool pressed_ = false;  // the key went down while this button could be tapped
};

}  // namespace sip
