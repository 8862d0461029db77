#include "game/menus/switch_scene.h"

#include "platform/world.h"

namespace sip {

const ComponentType& SwitchScene::Type() {
    static const ComponentType type =
        ComponentType::of<SwitchScene>("SwitchScene").op("ChangeScene", &SwitchScene::ChangeScene);
    return type;
}

// The routing values stay as they are: this bypasses the loading screen entirely.
void SwitchScene::ChangeScene(int num) { world().openScene(num); }

}  // namespace sip
