#pragma once

// Buttons: the tap handler of the mini-game's two switches, "CrushBachineBtn" (the
// crusher) and "OnBtn" (the blender). A switch works once: the tap takes away this
// component and the switch's hit area before it starts its machine.

#include "platform/component.h"

namespace sip {

class Buttons : public ComponentOf<Buttons> {
public:
    static const ComponentType& Type();

    void onTap() override;
};

}  // namespace sip
