#pragma once

#include "platform/vec.h"

namespace sip {

// The main camera: orthographic, centred on `position`. Its play area, 10 world units
// high and `aspect` wide, is shown as large as it fits inside the safe part of the
// screen (clear of notches and rounded corners), centred there; the rest of the screen
// shows the world on past the play area's edges, so a screen of any shape is filled.
// Screen points are pixels of the whole screen with the origin at the bottom left.
class Camera {
public:
    float aspect = 1.7708334f;  // the play area's width / height, set by the scenes
    float orthographicSize = 5;  // half the play area's height in world units
    Vec2 position;
    Color background{0.12f, 0.08f, 0.18f, 1};

    Vec2 screenSize() const { return screenSize_; }
    // The whole screen is safe.
    void setScreenSize(Vec2 pixels) { setScreen(pixels, {{0, 0}, pixels}); }
    // `safe`: the part of the screen clear of notches, in screen pixels.
    void setScreen(Vec2 pixels, Rect safe);
    Rect safePixels() const { return safe_; }

    float worldHeight() const { return 2 * orthographicSize; }
    float worldWidth() const { return worldHeight() * aspect; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // In world units: the play area, the whole screen, its safe part.
    Rect playArea() const;
    Rect visibleArea() const;
    Rect safeArea() const;

    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;

private:
    Vec2 safeCentre() const;

    Vec2 screenSize_{1275, 720};
    Rect safe_{{0, 0}, {1275, 720}};
};

}  // namespace sip
