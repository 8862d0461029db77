#pragma once

// Turns SDL events into the game's input: the left mouse button and the first finger
// drive the pointer (in view pixels, origin bottom left), Escape and the Android back
// key hold the back key, and the window losing the focus or being minimised tells the
// world the player has left (gaining the focus, that they are back). Other window
// events come back as what the window loop should do.

#include <cstdint>

#include "platform/world.h"
#include "view/view_rect.h"

union SDL_Event;

namespace sip {

// Redraw: the window's pixels were lost (uncovered, resized): draw the next frame whole.
enum class WindowAction { None, Quit, ToggleFullscreen, Redraw };

// How window points (what SDL reports) become output pixels (what is drawn).
struct PointerSpace {
    ViewRect view;              // in output pixels
    Vec2 pixelsPerPoint{1, 1};  // output pixels per window point (2 on a doubled display)
    Vec2 windowPoints{1275, 720};  // the window's size in points, for touch positions
};

class WindowEvents {
public:
    WindowAction handle(const SDL_Event& event, World& world, const PointerSpace& space);
    // After a frame: a back key let go during the frame is released now, so even the
    // shortest press is held for one whole frame.
    void afterFrame(Input& input);

private:
    static Vec2 toView(const PointerSpace& space, Vec2 windowPoint);
    bool backHeld_ = false;
    bool backReleased_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace sip
