#pragma once

// AwayButton: the player leaving the game (the window losing the focus or minimised, the
// browser tab hidden, the phone turned upright) presses this object's button, as a tap
// on it would, when a player could tap it: on the pause button, leaving pauses a level
// that is being played, and leaves one under a popup as it is. A popup that stands over
// a level still running (a refill offer) is put away first by its own button, one of
// `closeFirst`, each pressed in turn when a player could tap it.

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class AwayButton : public ComponentOf<AwayButton> {
public:
    static const ComponentType& Type();

    std::vector<ObjectRef> closeFirst;  // buttons

    void onFocus(bool hasFocus) override;
};

}  // namespace sip
