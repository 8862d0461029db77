#pragma once

// Small effects that animate their object, endlessly there and back, from the frame
// they start. Removing one does not stop the movement it started.

#include "platform/component.h"

namespace sip {

// Bobs 0.2 down and back up.
class DownArrowEffect : public ComponentOf<DownArrowEffect> {
public:
    static const ComponentType& Type();
    void start() override;
};

// Swings 2 to the right and back.
class LeftArrowEffect : public ComponentOf<LeftArrowEffect> {
public:
    static const ComponentType& Type();
    void start() override;
};

// Pulses the scale to 1.1 and back with a springy overshoot.
class ScaleBtnEffect : public ComponentOf<ScaleBtnEffect> {
public:
    static const ComponentType& Type();
    void start() override;
};

}  // namespace sip
