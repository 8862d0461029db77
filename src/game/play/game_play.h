#pragma once

// GamePlay: the controller of the gameplay scene, on the object "DemoScene". It starts
// the level, runs the clock and the order check every frame, pays served orders, ends
// the level, and answers the buttons of the pause overlay and the popups.

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/vec.h"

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

    // Level start; the start popup closes two seconds later (PopUpBack).
    void start() override;
    Routine PopUpBack();
    // Refill offers, clock, level end by time, order check.
    void update() override;
    // The clock's next second.
    double changesIn() const override;
    // Two seconds after an order is complete: pay it, maybe end the level, celebrate,
    // empty the player's glass and ask for the next order.
    void AllResetScene();

    // Pause overlay and popups.
    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void ReplayBtn();
    void NextBtn();
    void SelectionBtn();
    void RateBtn();
    void LaterBtn();

    // Slot 0 to 7 of the current order has matched the player's drink (and stays so).
    bool slotMatched(int slot) { return *matchFlags().at(static_cast<std::size_t>(slot)); }

    // Shows the hint arrow bobbing at a world position.
    void downArrow(float pX, float pY);
    // The first level's hint at the glass buttons, where each of its drinks starts.
    static constexpr Vec2 kGlassHint{2.7f, -1.68f};

    // An empty container offers a refill: for coins with 10 or more, else for an advert.
    void offerRefill(int container);

    // Juice refills: for 50 coins, or after a rewarded advert offered in a popup.
    void AgainFillinBtn(int num);
    void VideoAddBtn(int VidioNum);
    void YesBtn();
    void NoBtn();
    void OkBtn();
    void OnSuccess();  // the advert's reward: the refill follows half a second later
    void OnFailed();   // no advert could be shown
    void JuiceF();

private:
    std::array<bool*, 8> matchFlags();
    bool finaleDue_ = false;                 // leaving the level popup leads to the finale first
    // Leaves a level's popup for `scene`, by way of the finale when it is due.
    void leaveLevel(const std::string& scene);
    // Cheking, the eight match flags and MatchAll all go false.
    void resetOrderCheck();
    void applyUnlockRule();
    // The countdown is below a second: the level ends, complete or failed by the coins.
    void endLevelIfTimeIsUp();
    void applyRatePopupRule();
    // The level is over: play stops and its end popup shows, a complete level's with the
    // stars it earned.
    void endLevel(bool complete);
    // The stars the clock left earns, the best of them kept, and the popup filling them in.
    void awardStars();
    // A served drink: a burst of colour with its sparkles, a cheer, a jingle, and the
    // coins flying from the customer's glass to the coin counter.
    void celebrate();
    Routine CoinsToCounter();
    void fillContainer(int container);
};

}  // namespace sip
