#include "game/minigame/buttons.h"

#include "game/minigame/shop.h"
#include "platform/world.h"

namespace sip {

const ComponentType& Buttons::Type() {
    static const ComponentType type = ComponentType::of<Buttons>("Buttons");
    return type;
}

void Buttons::onTap() {
    GameObject& self = gameObject();
    void (Shop::*machine)() = nullptr;
    if (self.name() == "CrushBachineBtn") machine = &Shop::CrushingStart;
    else if (self.name() == "OnBtn") machine = &Shop::BlenderJuiceFilling;
    if (!machine) return;
    self.remove(*this);
    self.removeCollider();
    // The switch's own sound, when the scene gives it one: the crusher's grind, the
    // blender's whirr.
    if (self.hasAudio()) self.audio().play();
    (world().object("ShopScene").require<Shop>().*machine)();
}

}  // namespace sip
