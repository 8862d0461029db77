#pragma once

// Where the game is drawn in a window or canvas, and how window points map to the
// camera's screen pixels (origin at the bottom left). The game fills the whole output:
// the camera fits its play area inside and shows the world on past it to the edges.

#include "platform/vec.h"

namespace sip {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;  // in window pixels, origin at the top left
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The whole of a w x h output.
inline ViewRect wholeOutput(int w, int h) { return {0, 0, w, h}; }

// A window point (top-left origin) as view pixels with the origin at the bottom left.
Vec2 windowToView(const ViewRect& view, Vec2 windowPoint);
Vec2 viewToWindow(const ViewRect& view, Vec2 viewPoint);

}  // namespace sip
