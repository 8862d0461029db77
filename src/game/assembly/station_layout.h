#pragma once

// Where the station puts things, by glass kind 0 to 2 and by juice number 0 to 5.
// Positions are local to each object's parent in the scene.

#include <array>

#include "game/orders/glass_layout.h"
#include "platform/vec.h"

namespace sip::station {

// The player's glass and its two liquid layers, empty, as a glass press sets them.
struct GlassLayout {
    Vec2 size0, size1;          // "MainGlassLiquid0", "MainGlassLiquid1"
    Vec3 position0, position1;
};

inline constexpr std::array<GlassLayout, kGlassKinds> kGlassLayout = {{
    {{0.71f, 0}, {0.71f, 0}, {0.004f, -0.646f, 0}, {0.004000187f, -0.646f, 0}},
    {{0.8664756f, 0}, {0.8549035f, 0}, {0, -0.488f, 0}, {0, -0.488f, 0}},
    {{0.9313006f, 0}, {0.9313006f, 0}, {0, -0.634f, 0}, {0, -0.635f, 0}},
}};

// The glass and the pouring character at juice container j.
struct PourPlace {
    Vec3 glass;   // "MainGlass"
    Vec3 poses;   // "Poses"
    bool mirrored;  // the character faces the other way (the containers on the left)
};

inline constexpr std::array<PourPlace, 6> kPourPlaces = {{
    {{0.48f, 0.409f, 0}, {-0.61f, -0.26f, 0}, false},
    {{1.63f, 0.409f, 0}, {0.5f, -0.26f, 0}, false},
    {{2.73f, 0.409f, 0}, {1.63f, -0.26f, 0}, false},
    {{3.85f, 0.409f, 0}, {2.74f, -0.26f, 0}, false},
    {{-5.95f, 0.409f, 0}, {-4.87f, -0.26f, 0}, true},
    {{-4.84f, 0.409f, 0}, {-3.72f, -0.26f, 0}, true},
}};
inline constexpr Vec3 kPouringGlassScale{0.6f, 0.6f, 1};
inline constexpr Vec3 kMirroredPoses{-0.9f, 0.9f, 0.9f};

// What the toppings put on the player's glass.
struct ToppingLayout {
    Vec3 fruit;        // "MainFruit"
    Vec3 cream;        // "MainCream"
    Vec3 candies;      // "MainCandies"
    Vec3 plainStraw;   // "MainStraw"
    Vec3 spiralStraw;  // "SpriralStraw"
    std::array<Vec3, 5> plainIce;      // children 0 to 4 of "MainIce"
    std::array<Vec3, 5> flavouredIce;  // children 0 to 4 of "MainFlavoredIce"
};

namespace detail {
inline constexpr std::array<Vec3, 5> kIceInTallGlasses = {
    {{5.634f, 0.654f, 0}, {5.719f, 0.153f, 0}, {5.904f, 0.28f, 0}, {5.657f, 0.407f, 0}, {5.821f, 0.545f, 0}}};
}  // namespace detail

inline constexpr std::array<ToppingLayout, kGlassKinds> kToppingLayout = {{
    {{0.25f, 0.8f, 0},
     {-0.007446319f, 0.622f, 0},
     {-7.191f, -0.611f, 0},
     {0.16f, -0.52f, 0},
     {-0.09f, 0.78f, 0},
     detail::kIceInTallGlasses,
     detail::kIceInTallGlasses},
    {{0.314f, 0.719f, 0},
     {-0.003f, 0.416f, 0},
     {-7.191f, -0.8f, 0},
     {0.038f, -0.392f, 0},
     {-0.12f, 0.65f, 0},
     {{{5.546f, 0.59f, 0}, {5.753f, 0.308f, 0}, {5.93f, 0.407f, 0}, {5.616f, 0.38f, 0}, {5.985f, 0.625f, 0}}},
     {{{5.591f, 0.59f, 0}, {5.786f, 0.214f, 0}, {5.979f, 0.315f, 0}, {5.64f, 0.376f, 0}, {5.816f, 0.423f, 0}}}},
    {{0.25f, 0.8f, 0},
     {-0.007f, 0.586f, 0},
     {-7.191f, -0.611f, 0},
     {0.16f, -0.52f, 0},
     {-0.09f, 0.78f, 0},
     detail::kIceInTallGlasses,
     detail::kIceInTallGlasses},
}};

// The hand pieces of the candy and the ice: where they rest in the hand, where they drop
// to, and how long each takes (the fifth, the longest, ends the drop).
inline constexpr std::array<Vec3, 5> kHandRest = {
    {{0.3023f, 0.4553f, 0}, {0.4553f, 0.466f, 0}, {0.388f, 0.546f, 0}, {0.511f, 0.578f, 0}, {0.442f, 0.653f, 0}}};
inline constexpr std::array<Vec3, 5> kCandyTargets = {{{0.005999967f, -0.138f, 0},
                                                       {0.322f, -0.11f, 0},
                                                       {0.235f, -0.025f, 0},
                                                       {0.1086631f, -0.02867077f, 0},
                                                       {0.1730959f, -0.1669602f, 0}}};
inline constexpr std::array<Vec3, 5> kIceTargets = {
    {{0.054f, -0.872f, 0}, {0.308f, -1.1f, 0}, {0.346f, -0.96f, 0}, {0.13f, -1.267f, 0}, {0.087f, -1.065f, 0}}};
inline constexpr std::array<float, 5> kDropSeconds = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f};

// Where a part of the drink shows on the player's glass, by slot of the drink record
// (0 first juice, 1 second juice, 2 fruit, 3 cream, 4 candy, 5 ice, 6 straw, 7 glass),
// local to "MainGlass": a wrong part's mark goes there.
inline constexpr std::array<std::array<Vec3, 8>, kGlassKinds> kPartPlaces = {{
    {{{0, -0.3f, 0}, {0, 0.26f, 0}, {0.25f, 0.8f, 0}, {-0.1f, 0.66f, 0}, {0.12f, 0.74f, 0}, {-0.03f, 0.21f, 0},
      {0.3f, 1.05f, 0}, {0.3f, -0.55f, 0}}},
    {{{0, -0.24f, 0}, {0, 0.12f, 0}, {0.31f, 0.72f, 0}, {-0.1f, 0.45f, 0}, {0.12f, 0.55f, 0}, {-0.01f, 0.26f, 0},
      {0.2f, 0.95f, 0}, {0.5f, -0.4f, 0}}},
    {{{0, -0.33f, 0}, {0, 0.18f, 0}, {0.25f, 0.8f, 0}, {-0.1f, 0.62f, 0}, {0.12f, 0.72f, 0}, {-0.03f, 0.21f, 0},
      {0.3f, 1.05f, 0}, {0.38f, -0.55f, 0}}},
}};

// A glass kind outside 0 to 2 leaves what it would place where it is.
template <class T, std::size_t N>
const T* byGlassKind(const std::array<T, N>& table, int kind) {
    return kind >= 0 && static_cast<std::size_t>(kind) < N ? &table[static_cast<std::size_t>(kind)] : nullptr;
}

}  // namespace sip::station
