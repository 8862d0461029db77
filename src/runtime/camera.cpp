/*
 * Converts between screen pixels and world units with one scale for both axes, so nothing is
 * stretched. The centre of the safe part of the screen always shows the camera's position, and the
 * visible and safe areas come from the same conversion.
 */
#include "platform/camera.h"

#include <algorithm>

namespace sip {

void Camera::setScreen(Vec2 pixels, Rect safe) {
    screenSize_ = pixels;
    // A safe part outside the screen, or of no size, leaves the whole screen safe.
    safe.min = {std::max(safe.min.x, 0.0f), std::max(safe.min.y, 0.0f)};
    safe.max = {std::min(safe.max.x, pixels.x), std::min(safe.max.y, pixels.y)};
    safe_ = safe.width() > 0 && safe.height() > 0 ? safe : Rect{{0, 0}, pixels};
}

float Camera::pixelsPerUnit() const {
    // The tighter axis decides. If the safe part is 1000 by 1500 pixels and the world 10 by 20
    // units, min(100, 75) gives 75, and the spare pixels lie at the sides.
    const float ppu = std::min(safe_.width() / worldWidth(), safe_.height() / worldHeight());
    // screenToWorld divides by this, so a screen without size must not yield 0.
    return ppu > 0 ? ppu : 1;
}

Vec2 Camera::safeCentre() const { return {(safe_.min.x + safe_.max.x) / 2, (safe_.min.y + safe_.max.y) / 2}; }

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = safeCentre();
    return {position.x + (screen.x - c.x) / ppu, position.y + (screen.y - c.y) / ppu, screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = safeCentre();
    return {c.x + (world.x - position.x) * ppu, c.y + (world.y - position.y) * ppu, world.z};
}

namespace {
Rect toWorld(const Camera& camera, Rect pixels) {
    const Vec3 a = camera.screenToWorld({pixels.min.x, pixels.min.y, 0});
    const Vec3 b = camera.screenToWorld({pixels.max.x, pixels.max.y, 0});
    return {{a.x, a.y}, {b.x, b.y}};
}
}  // namespace

Rect Camera::playArea() const {
    return {{position.x - worldWidth() / 2, position.y - worldHeight() / 2},
            {position.x + worldWidth() / 2, position.y + worldHeight() / 2}};
}

Rect Camera::visibleArea() const { return toWorld(*this, {{0, 0}, screenSize_}); }

Rect Camera::safeArea() const { return toWorld(*this, safe_); }

}  // namespace sip
