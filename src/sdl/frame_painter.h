#pragma once

// Paints draw calls into a picture in memory with our own copies and blends (blend.h),
// to the pixels SDL's software renderer draws for them, without calling SDL: the
// window's first frame is painted so while SDL is starting on another thread, and the
// canvas's frames paint so what they can (several times faster than SDL blends).

#include <vector>

#include "sdl/blend.h"
#include "sdl/draw_list.h"

namespace sip {

// Whether the call is one painted here: not one scaled, turned or of geometry,
// colour-modulated, translucent as a whole but for a picture of one colour, or of a
// texture whose pixels SDL has taken.
bool paints(const DrawCall& call);
// Paints such a call within `clip` (inside `out`).
void paint(const DrawCall& call, const SDL_Rect& clip, PixelRows out);
// Paints such calls within `clip` a band of rows at a time, every call over each band:
// the rows stay in the processor's cache from the first call to the last.
void paintInBands(const DrawCall* calls, std::size_t count, const SDL_Rect& clip, PixelRows out);

// Paints what lies under every call: unless `hidden`, the view's background colour.
void paintBase(const FrameBase& base, bool hidden, PixelRows out);
// Paints the frame over the whole of `out` (the output of `base`). Answers false, having
// painted nothing, when a call is one it does not paint.
bool paintFrame(const FrameBase& base, const std::vector<DrawCall>& calls, PixelRows out);

}  // namespace sip
