#pragma once

// FillScreen: stretches its object's sprite, and its hit area when it has one, over the
// whole screen, whatever the screen's shape: a popup's dim, which must hide and hold
// back everything under the popup. The object should sit under an unmoved, unscaled
// parent.

#include "platform/component.h"

namespace sip {

class FillScreen : public ComponentOf<FillScreen> {
public:
    static const ComponentType& Type();

    // Sized at once, so a popup opened later in the frame is drawn at the screen's size.
    void awake() override { fit(); }
    void update() override { fit(); }

private:
    void fit();
};

}  // namespace sip
