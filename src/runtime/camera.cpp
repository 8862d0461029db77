#include "platform/camera.h"

namespace sip {

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return {position.x + (screen.x / screenSize_.x - 0.5f) * worldWidth(),
            position.y + (screen.y / screenSize_.y - 0.5f) * worldHeight(), screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    return {((world.x - position.x) / worldWidth() + 0.5f) * screenSize_.x,
            ((world.y - position.y) / worldHeight() + 0.5f) * screenSize_.y, world.z};
}

}  // namespace sip
