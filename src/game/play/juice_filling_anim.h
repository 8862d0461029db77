#pragma once

// JuiceFillingAnim: the pour of one juice layer. The juice button adds it to the layer
// being poured and it does all its work from that moment: the pour stream, the juice
// container draining by one pour, the layer rising, and the glass and the character
// going back to their places. It stays on the layer afterwards, doing nothing more.

#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace sip {

class JuiceFillingAnim : public ComponentOf<JuiceFillingAnim> {
public:
    static const ComponentType& Type();

    // Starts the pour of layer UiContoller::JuiceBtnCounter into glass kind
    // UiContoller::MainGlassNumber, from container UiContoller::NumberOfButton.
    void awake() override;

    Routine Filling(std::string name, float xSize, float FillAmount);
};

}  // namespace sip
