/*
 * Works out the transform, tint and sizes that objects are drawn with. worldToWindow turns the
 * camera's y-up mapping into y-down window pixels. lookOf applies that map after the object's
 * world matrix and any pressed shrink found on its chain of parents, and pixelsOf measures a
 * rectangle under such a map.
 */
#include "view/scene_look.h"

#include <algorithm>
#include <cmath>

namespace sip {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Read from the right: into the frame's own space, scale there, and out again, so the frame's
// origin stays put. The frame must be invertible.
Affine2 scaledAbout(const Affine2& frame, float s) {
    return frame * Affine2::trs({}, 0, {s, s, 1}) * frame.inverse();
}
}  // namespace

Affine2 worldToWindow(const Camera& camera, const ViewRect& view) {
    const float s = camera.pixelsPerUnit();
    const Vec3 origin = camera.worldToScreen({0, 0, 0});
    return {s, 0, 0, -s, view.x + origin.x, view.y + view.h - origin.y};
}

Look lookOf(const GameObject& object, const Affine2& worldToWindow) {
    Look look;
    Affine2 m = object.worldMatrix();
    bool pressedSeen = false;
    // Starts at the object and climbs, so whatever hangs under a button dims and shrinks with it.
    // The tint is set, not multiplied, so nested disabled buttons dim once; only the nearest
    // pressed, interactable button shrinks.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->hasButton()) continue;
        const Button& b = o->button();
        if (!b.interactable) look.tint = {kDimmed, kDimmed, kDimmed, 1};
        if (b.pressed && b.interactable && !pressedSeen) {
            m = scaledAbout(o->worldMatrix(), kPressedScale) * m;
            pressedSeen = true;
        }
    }
    look.toWindow = worldToWindow * m;
    return look;
}

Color particleColor(const ParticleEffect::Particle& p) {
    // With a life of 3, alpha is full until age 2 and half at 2.5.
    const float fade = std::clamp((1.0f - p.age / p.life) * 3.0f, 0.0f, 1.0f);
    return {p.color.r, p.color.g, p.color.b, p.color.a * fade};
}

float particleTurn(const ParticleSettings& s, const ParticleEffect::Particle& p) {
    return s.sprite.empty() ? 0 : p.spin * p.age / kRadToDeg;
}

float largestParticle(const ParticleEffect& effect) {
    float biggest = 0;
    for (const auto& p : effect.particles()) biggest = std::max(biggest, p.size);
    return biggest;
}

Vec2 pixelsOf(const Affine2& m, Rect r) {
    // The columns of `m` are the images of the unit axes, so their lengths give the scale even
    // when the object is rotated.
    return {length(m.a, m.b) * std::fabs(r.max.x - r.min.x), length(m.c, m.d) * std::fabs(r.max.y - r.min.y)};
}

}  // namespace sip
