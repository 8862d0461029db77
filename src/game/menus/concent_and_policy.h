#pragma once

// ConcentAndPolicy: the privacy notice and the consent question of the main menu.
// Either answer brings up the adverts; the consent question comes once, right after
// the privacy notice is acknowledged for the first time.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class ConcentAndPolicy : public ComponentOf<ConcentAndPolicy> {
public:
    static const ComponentType& Type();

    ObjectRef consentPanel;  // consent question with accept and decline
    ObjectRef privacyPanel;  // privacy notice with its acknowledge button

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

private:
    void answerConsent(int answer);
};

}  // namespace sip
