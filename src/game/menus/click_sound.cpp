/*
 * Registers the clip and its volume as scene settings and answers a tap by playing that clip at
 * that volume through the world's audio.
 */
#include "game/menus/click_sound.h"

#include "platform/world.h"

namespace sip {

const ComponentType& ClickSound::Type() {
    static const ComponentType type = ComponentType::of<ClickSound>("ClickSound")
                                          .setting("clip", &ClickSound::clip)
                                          .setting("volume", &ClickSound::volume);
    return type;
}

void ClickSound::onTap() {
    const GameObject& o = gameObject();
    // hasButton() is tested first, so button() is not asked for on an object without one.
    if (!o.hasButton() || !o.button().interactable || !o.activeInHierarchy()) return;
    world().audio().play(clip, volume, false);
}

}  // namespace sip
