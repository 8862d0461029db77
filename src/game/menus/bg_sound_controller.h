#pragma once

// BgSoundController: keeps one background music object alive across scene changes.
// The first one made stays for the whole run; every later copy (the same scene opened
// again) removes itself before its music can start. It never plays or stops a sound
// itself: the music is whatever the scene plays on its object.

#include "platform/component.h"

namespace sip {

class BgSoundController : public ComponentOf<BgSoundController> {
public:
    static const ComponentType& Type();
    ~BgSoundController() override;

    static BgSoundController* Instance() { return instance; }
    static void resetClassWide() { instance = nullptr; }

    void awake() override;

private:
    static inline BgSoundController* instance = nullptr;  // none until the first is made
};

}  // namespace sip
