#pragma once

// GamePlay: the controller of the gameplay scene, on the object "DemoScene".

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class GamePlay : public ComponentOf<GamePlay> {
public:
    static const ComponentType& Type();

    // Class-wide: they live across scene loads.
    static inline bool Cheking = false;           // the per-frame order match runs
    static inline int CollectedCoinsCount = 0;    // coins earned in this level; may go negative
    static inline int PerOrderCoins = 0;          // pay per completed order, from the level table
    static inline int VideoBtnPressNumber = 0;    // container whose advert refill is pending
    static void resetClassWide();

    // Set in the scene.
    ObjectRef RatePopup;
    ObjectRef StartPopup;
    ObjectRef LevelPopup;
    ObjectRef GameOverPopup;
    ObjectRef VideoAdObject;
    ObjectRef InternetObject;
    ObjectRef PauseBG;
    ObjectRef Mango, Carrot, Orange, Strawberry, Coffee, Milk;  // juice containers 0 to 5

    // Run-time state.
    bool AgainGlass = false;  // another customer order may come
    bool Match0 = false, Match1 = false, Match2 = false, Match3 = false;
    bool Match4 = false, Match5 = false, Match6 = false, Match7 = false;
    bool MatchAll = false;    // the current complete order has been handled
    bool timerS = false;      // the level clock runs
    bool forRateus = false;   // this level may offer the rate popup
};

}  // namespace sip
