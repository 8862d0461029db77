/*
 * Sorts SDL events into pointer, back key and focus changes on the world, or an action returned to
 * the window loop. Mouse and touch positions both pass through toView(). The back key's release is
 * only noted by handle() and takes effect in afterFrame(), which must therefore run after the
 * world's tick.
 */
#include "sdl/window_events.h"

#include <SDL.h>

namespace sip {

Vec2 WindowEvents::toView(const PointerSpace& space, Vec2 p) {
    // Scales points to output pixels first, since the view is in output pixels: at 2 pixels per
    // point, (100, 50) becomes (200, 100) before windowToView().
    return windowToView(space.view, {p.x * space.pixelsPerPoint.x, p.y * space.pixelsPerPoint.y});
}

WindowAction WindowEvents::handle(const SDL_Event& e, World& world, const PointerSpace& space) {
    Input& input = world.input();
    switch (e.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            // A window minimised may keep the focus: it is left all the same.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                world.setFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.setFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowAction::Quit;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                return WindowAction::Redraw;
            return WindowAction::None;
        case SDL_KEYDOWN:
            // Holding F11 down sends repeats, which would otherwise flip the mode again and again.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return WindowAction::ToggleFullscreen;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                backHeld_ = true;
                // A new press cancels a release still waiting, so down, up, down within one frame
                // leaves the key held.
                backReleased_ = false;
                input.setBackKey(true);
            }
            return WindowAction::None;
        case SDL_KEYUP:
            // The input still sees the key as down here. A release with no press noted before it
            // changes nothing.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backReleased_ = backHeld_;
            return WindowAction::None;
        // Touches also arrive as mouse events; the finger events below stand for them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerDown(toView(space, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            return WindowAction::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerUp(toView(space, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            return WindowAction::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(toView(space, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            return WindowAction::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touch positions as fractions of the window: x 0.5 in a window 1275 points
            // wide is point 637.5.
            const Vec2 at = toView(space, {e.tfinger.x * space.windowPoints.x, e.tfinger.y * space.windowPoints.y});
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_) return WindowAction::None;  // one pointer: later fingers are ignored
                fingerDown_ = true;
                // Remembered so that moves and the lift of other fingers cannot steer or end this
                // press.
                finger_ = e.tfinger.fingerId;
                input.pointerDown(at);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    input.pointerMove(at);
                } else {
                    // From here the next finger to touch down becomes the pointer, while one that
                    // was already resting stays ignored.
                    fingerDown_ = false;
                    input.pointerUp(at);
                }
            }
            return WindowAction::None;
        }
        default: return WindowAction::None;
    }
}

void WindowEvents::afterFrame(Input& input) {
    if (!backReleased_) return;
    backReleased_ = false;
    backHeld_ = false;
    input.setBackKey(false);
}

}  // namespace sip
