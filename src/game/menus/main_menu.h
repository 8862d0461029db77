#pragma once

// MainMenu: the home screen's controller.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class MainMenu : public ComponentOf<MainMenu> {
public:
    static const ComponentType& Type();

    static inline bool ExitIsOk = false;  // the back key may open the exit popup
    static void resetClassWide();

    ObjectRef PrivacyPolicyPanal;  // privacy notice, shown until acknowledged
};

}  // namespace sip
