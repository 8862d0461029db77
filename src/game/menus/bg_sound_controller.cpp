#include "game/menus/bg_sound_controller.h"

#include "platform/world.h"

namespace sip {

const ComponentType& BgSoundController::Type() {
    static const ComponentType type =
        ComponentType::of<BgSoundController>("BgSoundController").resetWith(&BgSoundController::resetClassWide);
    return type;
}

// A run that ends takes its music object with it; the next run starts with none.
BgSoundController::~BgSoundController() {
    if (instance == this) instance = nullptr;
}

// At once, not at the end of the frame: the copy's music would otherwise start over
// the one already playing.
void BgSoundController::awake() {
    if (instance && instance != this) {
        world().destroyNow(gameObject());
        return;
    }
    instance = this;
    world().keepAcrossScenes(gameObject());
}

}  // namespace sip
