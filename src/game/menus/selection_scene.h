#pragma once

// SelectionScene: the level selection's controller. A level tap records the level and
// opens the gameplay scene through the loading screen; the back key goes home.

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

    void start() override;
    void update() override;
    void LevelBtn(int BtnNumber);
    // addcount of the game manager modulo 4, skipping 0: always 1, 2 or 3.
    int addFunctions();
};

// A level is open once the stored highest level has reached it; a new player, with no
// "level" stored yet, has level 1 open.
bool levelOpen(World& world, int level);

// BtnLevel: one per level button; an open level loses its lock when the scene starts.
class BtnLevel : public ComponentOf<BtnLevel> {
public:
    static const ComponentType& Type();

    static inline int TotalCoins = 0;  // coin target of the current level
    static void resetClassWide();

    int unlockMeAt = 0;  // the level number of this button

    void start() override;
};

}  // namespace sip
