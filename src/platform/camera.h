#pragma once

#include "platform/vec.h"

namespace sip {

// The main camera: orthographic, 10 world units high, centred on `position`.
// Screen points are pixels of the game's view with the origin at the bottom left.
class Camera {
public:
    float aspect = 1.7708334f;  // width / height, set by the scenes
    float orthographicSize = 5;  // half the height in world units
    Vec2 position;
    Color background{0.12f, 0.08f, 0.18f, 1};

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    float worldHeight() const { return 2 * orthographicSize; }
    float worldWidth() const { return worldHeight() * aspect; }

    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;

private:
    Vec2 screenSize_{1275, 720};
};

}  // namespace sip
