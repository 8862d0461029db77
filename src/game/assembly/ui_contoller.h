#pragma once

// UiContoller: the assembly station on "GameUI", where the player builds the drink.
// Each ingredient button writes its slot of the drink at once, then plays a short
// animation of the character putting the ingredient into the player's glass. While an
// animation runs every topping button and the discard button are closed, so two
// animations never overlap, but for one: on the first level the straw and the orange
// open while the fruit's arm turns back, and a press of either takes the station over.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/orders/order_generate.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/parts.h"
#include "platform/routine.h"
#include "platform/vec.h"

namespace sip {

struct StrawKind;

class UiContoller : public ComponentOf<UiContoller> {
public:
    static const ComponentType& Type();

    // Class-wide: one copy for the whole run, kept across scene loads.
    static inline int JuiceBtnCounter = 0;  // juice layers poured into this drink (0 to 2)
    static inline int NumberOfButton = 0;   // juice number of the last juice press
    static inline int MainGlassNumber = 0;  // glass kind of this drink
    static inline bool FruitsBool = false;  // the fruit buttons may be reopened
    static inline bool IceBool = false;
    static inline bool StrawBool = false;
    static inline bool CreamBool = false;
    static inline bool CandyBool = false;
    static void resetClassWide();

    // Set in the scene; the sprite lists are indexed by glass kind.
    std::vector<Sprite> MainGlassSpriteInner;
    std::vector<Sprite> GlassMainSprite;
    std::vector<Sprite> GlassMainSpriteF;
    // The pose set: exactly one is active at any time.
    ObjectRef StandingPose;
    ObjectRef FruitGlassPose;
    ObjectRef CandyDropPos;
    ObjectRef ScoopDropPos;
    ObjectRef IceDropPos;
    ObjectRef FlavouredIceDropPos;
    ObjectRef SprialStrawDropPos;
    ObjectRef StrawDropPos;
    // The player's drink, slot by slot, in the same codes as the customer's order.
    DrinkRecord OrderButtonNumbers;
    // Refill controls per juice container 0 to 5: for coins, and after an advert.
    std::vector<ObjectRef> CoinFill;
    std::vector<ObjectRef> VideoFill;

    void awake() override;
    // Scene start: every ingredient button closed, no refill offer, the character standing.
    void start() override;

    GameObject& coinFill(int container) const { return *CoinFill.at(static_cast<std::size_t>(container)); }
    GameObject& videoFill(int container) const { return *VideoFill.at(static_cast<std::size_t>(container)); }

    // Glass and juice.
    void GlassBtns(int GlassNumber);
    void JuiceBtn(int JuiceNumber);
    // 2.5 s after the first juice of a drink: the juices open again for the second.
    void AgainButtonsAfterPress();
    // Started by the second juice of a drink: 2.5 s later the toppings open.
    Routine FruitsButtonAL();

    // Toppings, each with its animation.
    void GlassDecoFruits(int num);
    void ScoopeBtn();
    void CandyAnim();
    void IceAnim();
    void FlavouredIceAnim();
    void StrawButton();
    void SprialStrawButton();

    // Throws the drink away; the same order starts again from the glass.
    void BaskitBtns();

    // Steps every ingredient handler is built from.
    void HoldDiscardButton();     // discard closed, its pulse frozen
    void ReleaseDiscardButton();  // discard open, its pulse going on
    void LockToppingButtons();
    void ReopenToppingGroups();   // the groups whose flag allows it
    // Activates pose p of the pose set and deactivates the seven others.
    void ShowPose(const ObjectRef& pose);
    // Slot k differs from the order: the discard button starts pulsing (once).
    void CheckDiscardHint(int k);
    // Slot k, just written, differs from the order: the glass shakes, a red mark shows
    // on the part and a sound plays, at once.
    void markIfWrong(int k);
    // The end of a topping's animation: the groups still allowed open again, the slot it
    // wrote is compared, the discard button opens. Nothing opens once the
    // drink has been served. The first level holds the bin from the second juice to the
    // end of the first topping, and compares that juice there.
    void endToppingAnimation(int slot);

    // From a served drink to the next customer's glass the station stays shut: every
    // ingredient button and the discard button closed, so that nothing can pay the
    // drink again, change it or spill into the next order.
    void closeForServing();
    // The drink still stands on the counter: its glass is chosen and it is not served.
    bool drinkOnCounter() const;

private:
    std::array<const ObjectRef*, 8> poseSet() const;
    // A completion action that reaches this station only while it still exists.
    std::function<void()> later(std::function<void(UiContoller&)> step) const;

    // Counts the fruit and straw animations started: the fruit's return ends the
    // station's animation only when no newer one has started since its press.
    int toppingTurn_ = 0;
    void fruitArrives(int mine);
    void fruitReturns(int mine);
    void creamArrives();
    void creamReturns();
    // Moves the five hand pieces "<prefix>1" to "<prefix>5" to their targets; `landed`
    // runs when the fifth, the last, arrives.
    void dropHandPieces(const std::string& prefix, const std::array<Vec3, 5>& targets,
                        std::function<void(UiContoller&)> landed);
    void putHandPiecesBack(const std::string& prefix);
    void candyLands();
    void iceLands();
    void flavouredIceLands();
    void startStraw(const StrawKind& kind);
    void strawCarried(const StrawKind& kind);
    void strawArrives(const StrawKind& kind);
    void strawReturns(const StrawKind& kind);
};

}  // namespace sip
