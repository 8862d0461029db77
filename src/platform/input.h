#pragma once

#include <deque>

#include "platform/vec.h"

namespace sip {

// Pointer and back key. Back ends queue events; the world applies them at the start
// of the next frame, in order.
class Input {
public:
    enum class PointerEvent { Down, Move, Up };
    struct Event {
        PointerEvent kind;
        Vec2 screen;
    };

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool backKey() const { return back_; }  // held down during this frame
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // Fed by the back ends.
    void pointerDown(Vec2 screen) { events_.push_back({PointerEvent::Down, screen}); }
    void pointerMove(Vec2 screen) { events_.push_back({PointerEvent::Move, screen}); }
    void pointerUp(Vec2 screen) { events_.push_back({PointerEvent::Up, screen}); }
    void setBackKey(bool held) { back_ = held; }

private:
    friend class World;
    std::deque<Event> events_;
    Vec2 pointer_;
    bool held_ = false;
    bool back_ = false;
    bool cursorVisible_ = true;
};

}  // namespace sip
