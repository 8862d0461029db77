#pragma once

// SelectionScene: the level selection's controller.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class SelectionScene : public ComponentOf<SelectionScene> {
public:
    static const ComponentType& Type();

    static inline int MyBtnNumber = 0;   // level last chosen; stays while it is replayed
    static inline float TimeNumber = 0;  // seconds left in the current level
    static void resetClassWide();

    ObjectRef LoadingBars;       // overlay shown once a level is tapped
    bool LevelBackStop = false;  // the back key may return to the main menu
};

// BtnLevel: one per level button.
class BtnLevel : public ComponentOf<BtnLevel> {
public:
    static const ComponentType& Type();

    static inline int TotalCoins = 0;  // coin target of the current level
    static void resetClassWide();

    int unlockMeAt = 0;  // the level number of this button
};

}  // namespace sip
