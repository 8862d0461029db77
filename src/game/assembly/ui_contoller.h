#pragma once

// UiContoller: the assembly station on "GameUI", where the player builds the drink.

#include <array>
#include <vector>

#include "game/orders/order_generate.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/parts.h"

namespace sip {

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

    // Activates pose p of the pose set and deactivates the seven others.
    void ShowPose(const ObjectRef& pose);

private:
    std::array<const ObjectRef*, 8> poseSet() const;
};

}  // namespace sip
