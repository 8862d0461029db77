#pragma once

// Paints draw calls into a picture in memory with our own copies and blends (blend.h),
// to the pixels SDL's software renderer draws for them, without calling SDL: the
// window's first frame is painted so while SDL is starting on another thread, and the
// canvas's frames paint so what they can (several times faster than SDL blends).

#include <vector>

#include "sdl/blend.h"
#include "sdl/draw_list.h"

namespace sip {

// Paints the call within `clip` (inside `out`), or answers false, having painted nothing,
// when it is one it does not paint: scaled, turned or geometry, colour-modulated,
// translucent as a whole but for a picture of one colour, or of a texture whose pixels
// SDL has taken.
bool paintCall(const DrawCall& call, const SDL_Rect& clip, PixelRows out);

// Paints the frame over the whole of `out` (the output of `base`). Answers false, the
// picture then unfinished, when a call is one it does not paint.
bool paintFrame(const FrameBase& base, const std::vector<DrawCall>& calls, PixelRows out);

}  // namespace sip
