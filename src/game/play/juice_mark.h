#pragma once

// JuiceMark: the colour aid's mark of a juice, a small badge that tells the juice by
// its picture as well as by its colour, shown only while the player has the aid on.
//
// A mark on a juice button shows the picture the scene gives it. A mark on a liquid
// layer (a sibling of the layer, in the glass) reads the juice from the layer's colour,
// which is one of the juice colours of "OrderGenerate", shows that juice's entry of
// `marks`, and sits in the middle of the part of the layer in sight: the layer minus
// `cover`, the layer drawn over it. It hides while no juice shows there or that part is
// too small to hold it, as at the start of a pour.

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class JuiceMark : public ComponentOf<JuiceMark> {
public:
    static const ComponentType& Type();

    ObjectRef layer;            // none: the mark of a button
    ObjectRef cover;            // may be absent
    std::vector<Sprite> marks;  // by juice number, for a layer's mark
    float fit = 0.6f;           // how much of the mark's height the layer must show

    void awake() override;
    void start() override { update(); }  // so the first frame drawn is right
    void update() override;

private:
    bool followLayer();
};

}  // namespace sip
