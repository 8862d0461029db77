// The straw animation, in four stages: the arm swings out, the straw is carried down into
// the glass, the arm swings back empty, the character stands again.

#include "game/assembly/station_layout.h"
#include "game/assembly/ui_contoller.h"
#include "platform/world.h"

namespace sip {

// The objects and places of one straw.
struct StrawKind {
    const char* figure;  // moved out for the animation
    const char* arm;     // swings
    const char* hand;    // the straw held in the hand
    const char* inGlass;
    const char* button;
    const char* code;
    Vec3 handCarriedTo;
    Vec3 handRest;
    Vec3 station::ToppingLayout::*placeInGlass;
};

namespace {
constexpr Vec3 kFigureOut{-1.32f, -0.8f, 0};
constexpr Vec3 kFigureBack{-0.579f, -0.779f, 0};
constexpr Vec3 kArmOut{0, 0, -22.04f};
constexpr Vec3 kArmIn{0, 0, 0};
constexpr float kSwingOutSeconds = 0.3f, kCarrySeconds = 0.5f, kSwingBackSeconds = 0.5f;

const StrawKind kStraight{"StrawAnim",  "StrawArm", "StrawHand", "MainStraw", "StrawBtn", "Straw0",
                          {2.82f, -1.29f, 0}, {2.134f, 1.019f, 0}, &station::ToppingLayout::plainStraw};
const StrawKind kSpiral{"SpiralStrawAnim", "SpiralArm", "SpiralStrawHand", "SpriralStraw", "SprialStrawBtn", "Straw1",
                        {2.665f, -0.272f, 0}, {1.933052f, 1.641861f, 0}, &station::ToppingLayout::spiralStraw};
}  // namespace

void UiContoller::StrawButton() {
    world().object("Arrow").sprite().color = Color::white(0);
    StrawBool = false;
    ShowPose(StrawDropPos);
    startStraw(kStraight);
}

void UiContoller::SprialStrawButton() {
    StrawBool = false;
    // The straight straw's pose is not touched: no other animation runs, so it is off.
    SprialStrawDropPos->setActive(true);
    for (const ObjectRef* pose : {&StandingPose, &FruitGlassPose, &CandyDropPos, &ScoopDropPos, &IceDropPos,
                                  &FlavouredIceDropPos})
        (*pose)->setActive(false);
    startStraw(kSpiral);
}

void UiContoller::startStraw(const StrawKind& kind) {
    World& w = world();
    HoldDiscardButton();
    LockToppingButtons();
    ++toppingTurn_;  // a fruit still turning back leaves the station to the straw
    OrderButtonNumbers[slot::kStraw] = kind.code;
    markIfWrong(slot::kStraw);
    w.object(kind.button).button().interactable = false;
    w.object(kind.hand).sprite().color = Color::white(1);
    w.object(kind.figure).setLocalPosition(kFigureOut);
    w.tweens()
        .rotate(w.object(kind.arm), kArmOut, kSwingOutSeconds)
        .setEase(Ease::Linear)
        .onComplete(later([&kind](UiContoller& s) { s.strawCarried(kind); }));
}

void UiContoller::strawCarried(const StrawKind& kind) {
    World& w = world();
    w.tweens()
        .moveLocal(w.object(kind.hand), kind.handCarriedTo, kCarrySeconds)
        .setEase(Ease::Linear)
        .onComplete(later([&kind](UiContoller& s) { s.strawArrives(kind); }));
}

void UiContoller::strawArrives(const StrawKind& kind) {
    World& w = world();
    GameObject& hand = w.object(kind.hand);
    hand.sprite().color = Color::white(0);
    GameObject& straw = w.object(kind.inGlass);
    if (const station::ToppingLayout* t = station::byGlassKind(station::kToppingLayout, MainGlassNumber))
        straw.setLocalPosition(t->*kind.placeInGlass);
    straw.sprite().color = Color::white(1);
    hand.setLocalPosition(kind.handRest);
    w.tweens()
        .rotate(w.object(kind.arm), kArmIn, kSwingBackSeconds)
        .setEase(Ease::Linear)
        .onComplete(later([&kind](UiContoller& s) { s.strawReturns(kind); }));
}

void UiContoller::strawReturns(const StrawKind& kind) {
    world().object(kind.figure).setLocalPosition(kFigureBack);
    ShowPose(StandingPose);
    endToppingAnimation(slot::kStraw);
}

}  // namespace sip
