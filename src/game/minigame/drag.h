#pragma once

// Drag: makes its object follow the pointer while held. While held the object is drawn
// above everything, with its companion layers. A bowl moved into its machine's drop
// rectangle is dropped there at once and hands over to Shop; a bowl released anywhere
// else goes back to where it started. Anything else stays where it is released.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/minigame/parameterless_event.h"
#include "platform/component.h"
#include "platform/vec.h"
#include "platform/world.h"

namespace sip {

// The rectangle of local positions a bowl is dropped in, or none for anything else.
std::optional<Rect> dropRectangle(std::string_view bowl);
// A dropped bowl is done with its machine: it and the layers still in it go back to the
// orders a bowl rests at, under whatever is carried or put down later.
void putBowlDown(GameObject& bowl);

class Drag : public ComponentOf<Drag> {
public:
    static const ComponentType& Type();

    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    ParameterlessEvent ActionDownEvent;  // at the end of a press
    ParameterlessEvent ActionMoveEvent;  // at the end of each drag step
    ParameterlessEvent ActionUpEvent;    // at the end of a release

    Vec3 pos;                // local position at start: where a released bowl goes back to
    std::int32_t sort = 0;   // sorting order at start: given back on release

private:
    // The pointer arrives before start() in the frame after the component is added, so
    // the start values are taken by whichever comes first.
    void takeStartValues();
    Vec3 pointerInWorld() const;
    void dropIfOnMachine();

    Vec3 screenPoint;  // never written: its depth (0) is the one used for the pointer
    Vec3 offset;       // the object's world position minus the pointer's, at the press
    bool startValuesTaken_ = false;
};

}  // namespace sip
