#pragma once

// Where each part of the customer's drink goes, by glass kind 0 to 2. Positions are
// local to each object's parent in the scene; sizes are drawn sizes. A negative height
// is meant: that layer grows downwards from its position.

#include <array>

#include "platform/vec.h"

namespace sip {

inline constexpr int kGlassKinds = 3;

struct LiquidLayout {
    Vec2 size0, size1;          // "GlassLiquid0", "GlassLiquid1"
    Vec3 position0, position1;
};

struct DecorationLayout {
    Vec3 fruit;
    Vec3 plainStraw;
    Vec3 spiralStraw;
    Vec3 cream;
    Vec3 candy;
    std::array<Vec2, 5> icePieces;  // children 0 to 4 of "GlassIce" or "FlavoredIce"
};

inline constexpr std::array<LiquidLayout, kGlassKinds> kLiquidLayout = {{
    {{0.71f, 0.6910563f}, {0.71f, 1.08f}, {0.004f, -0.646f, 0}, {0.004000187f, -0.646f, 0}},
    {{0.8664756f, -0.4878f}, {0.8549035f, 0.76f}, {0, 0, 0}, {0, -0.483f, 0}},
    {{0.9313006f, -0.6262135f}, {0.9313006f, 1.018303f}, {0, 0, 0}, {0, -0.635f, 0}},
}};

inline constexpr std::array<DecorationLayout, kGlassKinds> kDecorationLayout = {{
    {{0.261f, 0.82f, 0},
     {0.14f, -0.478f, 0},
     {-0.03f, 0.45f, 0},
     {-0.007446319f, 0.589f, 0},
     {-7.186889f, -0.676f, 0},
     {{{5.634f, 0.654f}, {5.719f, 0.153f}, {5.904f, 0.28f}, {5.657f, 0.407f}, {5.821f, 0.545f}}}},
    {{0.329f, 0.669f, 0},
     {0.008f, -0.397f, 0},
     {-0.04f, 0.6f, 0},
     {-0.007446319f, 0.45f, 0},
     {-7.186889f, -0.8f, 0},
     {{{5.579f, 0.665f}, {5.791f, 0.288f}, {5.951f, 0.382f}, {5.602f, 0.424f}, {6.003f, 0.597f}}}},
    {{0.365f, 0.803f, 0},
     {0.089f, -0.544f, 0},
     {-0.05f, 0.48f, 0},
     {-0.007446319f, 0.589f, 0},
     {-7.186889f, -0.67f, 0},
     {{{5.555f, 0.574f}, {5.772f, 0.164f}, {5.951f, 0.306f}, {5.573f, 0.338f}, {6.008f, 0.573f}}}},
}};

// The customer's glass slides from the start to the end position, local to its parent.
inline constexpr Vec3 kGlassStart{1.84f, -0.1550264f, 0};
inline constexpr Vec3 kGlassEnd{-0.05f, -0.1550264f, 0};
inline constexpr float kGlassSlideSeconds = 0.5f;

}  // namespace sip
