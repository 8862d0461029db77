#pragma once

// ClickSound: a button that clicks when it is pressed. It only sounds while the button
// would act (active and interactable), so a closed button stays quiet.

#include <string>

#include "platform/component.h"

namespace sip {

class ClickSound : public ComponentOf<ClickSound> {
public:
    static const ComponentType& Type();

    std::string clip = "sfx/click";
    float volume = 1;

    void onTap() override;
};

}  // namespace sip
