#include "game/menus/back_key_button.h"

#include <utility>
#include <vector>

#include "platform/world.h"

namespace sip {

const ComponentType& BackKeyButton::Type() {
    static const ComponentType type = ComponentType::of<BackKeyButton>("BackKeyButton");
    return type;
}

// A key already held when the scene starts is not a press of this button.
void BackKeyButton::start() { wasDown_ = world().input().backKey(); }

void BackKeyButton::update() {
    const bool down = world().input().backKey();
    const bool letGo = wasDown_ && !down;
    if (down && !wasDown_) pressed_ = true;
    wasDown_ = down;
    if (!letGo || !std::exchange(pressed_, false)) return;
    GameObject& o = gameObject();
    if (!o.hasButton() || !o.button().interactable) return;
    std::vector<Component*> others;
    for (const auto& c : o.components())
        if (c.get() != this) others.push_back(c.get());
    for (Component* c : others) c->onTap();
    world().clickButton(o);
}

}  // namespace sip
