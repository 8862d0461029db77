#include "game/menus/back_key_button.h"

#include <utility>

#include "platform/world.h"

namespace sip {

const ComponentType& BackKeyButton::Type() {
    static const ComponentType type = ComponentType::of<BackKeyButton>("BackKeyButton");
    return type;
}

// A key already held when the scene starts is not a press of this button.
void BackKeyButton::start() { wasDown_ = world().input().backKey(); }

void BackKeyButton::update() {
    World& w = world();
    const bool down = w.input().backKey();
    const bool letGo = wasDown_ && !down;
    if (down && !wasDown_) pressed_ = w.tappable(gameObject());
    wasDown_ = down;
    if (letGo && std::exchange(pressed_, false) && w.tappable(gameObject())) w.tap(gameObject());
}

}  // namespace sip
