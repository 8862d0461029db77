#pragma once

#include "platform/component.h"

namespace sip {

// SwitchScene: opens a scene by build number at once, without the loading screen.
class SwitchScene : public ComponentOf<SwitchScene> {
public:
    static const ComponentType& Type();

    void ChangeScene(int num);
};

}  // namespace sip
