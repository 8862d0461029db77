#pragma once

// AwayButton: the player leaving the game (the window losing the focus or minimised, the
// browser tab hidden, the phone turned upright) presses this object's button, as a tap
// on it would, when a player could tap it: on the pause button, leaving pauses a level
// that is being played, and leaves one under a popup as it is.

#include "platform/component.h"

namespace sip {

class AwayButton : public ComponentOf<AwayButton> {
public:
    static const ComponentType& Type();

    void onFocus(bool hasFocus) override;
};

}  // namespace sip
