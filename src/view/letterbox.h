#pragma once

// Where the game's view sits in a window of another shape, and how window points map
// to the view's pixels (the camera's screen space, origin at the bottom left).

#include "platform/vec.h"

namespace sip {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;  // in window pixels, origin at the top left
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The largest rectangle of `aspect` (width / height) centred in the window; the rest
// are bars.
ViewRect letterbox(int windowWidth, int windowHeight, float aspect);

// A window point (top-left origin) as view pixels with the origin at the bottom left.
// Points on the bars fall outside 0..w, 0..h; the world then hits nothing there.
Vec2 windowToView(const ViewRect& view, Vec2 windowPoint);
Vec2 viewToWindow(const ViewRect& view, Vec2 viewPoint);

}  // namespace sip
