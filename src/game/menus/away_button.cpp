#include "game/menus/away_button.h"

#include "platform/world.h"

namespace sip {

const ComponentType& AwayButton::Type() {
    static const ComponentType type = ComponentType::of<AwayButton>("AwayButton");
    return type;
}

void AwayButton::onFocus(bool hasFocus) {
    if (!hasFocus && world().tappable(gameObject())) world().tap(gameObject());
}

}  // namespace sip
