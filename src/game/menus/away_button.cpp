/*
 * Taps buttons on the player's behalf when the focus is lost, and does nothing when it returns.
 */
#include "game/menus/away_button.h"

#include "platform/world.h"

namespace sip {

const ComponentType& AwayButton::Type() {
    static const ComponentType type =
        ComponentType::of<AwayButton>("AwayButton").setting("closeFirst", &AwayButton::closeFirst);
    return type;
}

void AwayButton::onFocus(bool hasFocus) {
    if (hasFocus) return;
    World& w = world();
    for (const ObjectRef& button : closeFirst)
        if (w.tappable(*button)) w.tap(*button);
    // Tested only after the loop, because a popup put away there may have covered this button.
    if (w.tappable(gameObject())) w.tap(gameObject());
}

}  // namespace sip
