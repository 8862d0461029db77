#pragma once

// Copies and blends done by our own code on 32-bit ARGB pictures in memory, to the very
// pixels SDL 2's software renderer makes for the same calls: a frame drawn partly by
// SDL and partly here is one picture.

#include <SDL_rect.h>

#include <cstdint>

#include "sdl/pixels.h"

namespace sip {

// Rows of ARGB pixels: `pitch` pixels from one row to the next.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};
inline PixelRows rowsOf(Pixels& p) { return {p.argb.data(), p.width, p.width, p.height}; }

// The part two rectangles share; empty (w or h 0) when none.
SDL_Rect overlap(const SDL_Rect& a, const SDL_Rect& b);

// Every pixel of `at` (within the picture) set to `colour`.
void fill(PixelRows out, SDL_Rect at, std::uint32_t colour);
// `source` (rows `sourcePitch` pixels apart) copied to `at`, as SDL copies without
// blending.
void copy(PixelRows out, SDL_Rect at, const std::uint32_t* source, int sourcePitch);
// `source` blended by its pixels' alpha over `at`, as SDL blends a texture with an alpha
// channel (no colour or alpha modulation).
void blendByAlpha(PixelRows out, SDL_Rect at, const std::uint32_t* source, int sourcePitch);
// The colour `rgb` blended over `at` with the alpha `alpha`, as SDL blends a texture of
// one colour without an alpha channel, drawn with that alpha modulation: every channel
// becomes (d * (256 - alpha) + c * alpha) / 256, rounded down, and the pixel opaque.
void blendColour(PixelRows out, SDL_Rect at, std::uint32_t rgb, std::uint8_t alpha);

}  // namespace sip
