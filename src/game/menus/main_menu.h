#pragma once

// MainMenu: the home screen's controller. The privacy notice stands until it has been
// acknowledged once; after that every start brings up the adverts and the banner.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class MainMenu : public ComponentOf<MainMenu> {
public:
    static const ComponentType& Type();

    static inline bool ExitIsOk = false;  // the back key may open the exit popup
    static void resetClassWide();

    ObjectRef PrivacyPolicyPanal;  // privacy notice, shown until acknowledged

    void start() override;
    void PlayBtn();
    void RateUsBtn();  // opens the store page; "rate" stays as it is
};

}  // namespace sip
