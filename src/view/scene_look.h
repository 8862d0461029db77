#pragma once

// How a drawable object looks in the window, the same for every back end: the map from
// world units to window pixels, a button's dimming while not interactable and its
// shrinking while pressed, the rules of particles and raster keys.

#include <cstdint>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "view/view_rect.h"

namespace sip {

constexpr float kPressedScale = 0.92f;
constexpr float kDimmed = 0.55f;  // colour of a button that is not interactable

struct Look {
    Affine2 toWindow;  // the object's own space to window pixels
    Color tint{1, 1, 1, 1};
};

// The map from world units to window pixels for the camera shown in `view`.
Affine2 worldToWindow(const Camera& camera, const ViewRect& view);

Look lookOf(const GameObject& object, const Affine2& worldToWindow);

// The key an object's part keeps its raster size under: one object may carry a sprite,
// a raw image and particles, and each keeps its own size.
enum class DrawnPart : std::uint64_t { Sprite, RawImage, Particles };
inline std::uint64_t rasterKey(const GameObject& o, DrawnPart part) {
    return o.id() * 4 + static_cast<std::uint64_t>(part);
}

// The drawn size of a rectangle in window pixels.
Vec2 pixelsOf(const Affine2& m, Rect r);

// A particle's colour as drawn: its own, at full strength for most of its life and
// fading out over the last third.
Color particleColor(const ParticleEffect::Particle& p);

// A particle's turn in radians: a sprite spins, a plain dot does not.
float particleTurn(const ParticleSettings& s, const ParticleEffect::Particle& p);

// The side of the effect's largest particle, in world units: its sprite is rasterised
// at that size.
float largestParticle(const ParticleEffect& effect);

inline Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace sip
