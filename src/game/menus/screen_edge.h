#pragma once

// ScreenEdge: keeps its object as far from one side or corner of the screen as the scene
// places it from the same side of the play area. On a screen of the play area's shape
// nothing moves; on a wider or taller one the object goes out to the screen's edge (its
// safe edge, clear of a notch), leaving the middle to the play area: a HUD board, the
// pause button, an advert panel. Nothing else should move the object.

#include <string>

#include "platform/component.h"
#include "platform/vec.h"

namespace sip {

class ScreenEdge : public ComponentOf<ScreenEdge> {
public:
    static const ComponentType& Type();

    std::string edge;  // "left", "right", "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right"

    void awake() override;
    void start() override { place(); }
    void update() override { place(); }

private:
    void place();

    Vec3 home_;    // the local position the scene gives
    Vec2 toward_;  // the side: -1, 0 or 1 on each axis
};

}  // namespace sip
