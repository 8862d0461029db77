// The hint arrow of the first level: moved to the next thing to tap, bobbing there.

#include "game/play/effects.h"
#include "game/play/game_play.h"
#include "platform/world.h"

namespace sip {

void GamePlay::downArrow(float pX, float pY) {
    GameObject& arrow = world().object("Arrow");
    arrow.sprite().color = Color::white(0);
    // The old bob stays paused for good; the new effect starts afresh from the new place.
    world().tweens().pause(arrow);
    if (Component* bob = arrow.get(DownArrowEffect::Type())) arrow.remove(*bob);
    if (Component* swing = arrow.get(LeftArrowEffect::Type())) arrow.remove(*swing);
    arrow.setPosition({pX, pY, 0});
    arrow.add<DownArrowEffect>();
    arrow.sprite().color = Color::white(1);
}

}  // namespace sip
