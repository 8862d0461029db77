// The two arm animations: the arm turns to the glass with the fruit or the scoop, the
// ingredient appears on the glass, the arm turns back.

#include "game/assembly/guided_flow.h"
#include "game/assembly/station_layout.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/game_play.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr float kTurnSeconds = 0.5f;
constexpr Vec3 kFruitArmOut{0, 0, 67.11f};
constexpr Vec3 kScoopArmOut{0, 0, 71.87f};
constexpr Vec3 kArmIn{0, 0, 0};
constexpr Vec3 kBodyAtGlass{-0.04f, -0.2f, 0};
constexpr Vec3 kBodyBack{-0.619f, -0.2f, 0};
constexpr Vec3 kScoopPoseAtGlass{0.3f, -0.2f, 0};

Tween& turn(GameObject& arm, Vec3 to) {
    return arm.world().tweens().rotate(arm, to, kTurnSeconds).setEase(Ease::Linear);
}

const station::ToppingLayout* toppingsFor(int glassKind) {
    return station::byGlassKind(station::kToppingLayout, glassKind);
}
}  // namespace

void UiContoller::GlassDecoFruits(int num) {
    World& w = world();
    w.object("Arrow").sprite().color = Color::white(0);
    FruitsBool = false;
    ShowPose(FruitGlassPose);
    OrderButtonNumbers[slot::kFruit] = "Fruit" + std::to_string(num);
    markIfWrong(slot::kFruit);
    HoldDiscardButton();
    LockToppingButtons();
    GameObject& arm = w.object("arm");
    const Sprite fruit{"GamePlay/FruitDeco/Fruit" + std::to_string(num)};
    GameObject& inHand = arm.child(0);
    inHand.sprite().color = Color::white(1);
    inHand.sprite().sprite = fruit;
    w.object("MainFruit").sprite().sprite = fruit;
    w.object("body").setLocalPosition(kBodyAtGlass);
    const int mine = ++toppingTurn_;
    turn(arm, kFruitArmOut).onComplete(later([mine](UiContoller& s) { s.fruitArrives(mine); }));
}

void UiContoller::fruitArrives(int mine) {
    World& w = world();
    const bool guided = guidedFlow(w);
    if (guided && drinkOnCounter()) {
        // Next on the first level: the straw, then (or again) the orange.
        if (w.object("OrderGenerate").require<OrderGenerate>().orders[slot::kStraw] == "Straw0") {
            w.object("DemoScene").require<GamePlay>().downArrow(-1.69f, -1.3f);
            w.object("StrawBtn").button().interactable = true;
        }
        w.object("OrangeToppingBtn").button().interactable = true;
    }
    GameObject& fruit = w.object("MainFruit");
    fruit.sprite().color = Color::white(1);
    if (const station::ToppingLayout* t = toppingsFor(MainGlassNumber)) fruit.setLocalPosition(t->fruit);
    GameObject& arm = w.object("arm");
    arm.child(0).sprite().color = Color::white(0);
    turn(arm, kArmIn).onComplete(later([mine](UiContoller& s) { s.fruitReturns(mine); }));
}

void UiContoller::fruitReturns(int mine) {
    // The first level opens the straw and the orange while this arm turns back; a press of
    // either since then has the station now (a second slice the leaning body too), and its
    // own end opens the bin. The fruit's pose leans again at its next press.
    if (mine != toppingTurn_) return;
    world().object("body").setLocalPosition(kBodyBack);
    ShowPose(StandingPose);
    endToppingAnimation(slot::kFruit);
}

void UiContoller::ScoopeBtn() {
    World& w = world();
    CreamBool = false;
    CandyBool = true;  // the candy goes on the cream, so it opens after it
    ShowPose(ScoopDropPos);
    HoldDiscardButton();
    LockToppingButtons();
    OrderButtonNumbers[slot::kCream] = "Cream1";
    markIfWrong(slot::kCream);
    w.object("CreamBtn").button().interactable = false;
    GameObject& arm = w.object("ArmScoop");
    arm.child(0).sprite().color = Color::white(1);
    w.object("ScopePose").setLocalPosition(kScoopPoseAtGlass);
    turn(arm, kScoopArmOut).onComplete(later([](UiContoller& s) { s.creamArrives(); }));
}

void UiContoller::creamArrives() {
    World& w = world();
    GameObject& cream = w.object("MainCream");
    cream.sprite().color = Color::white(1);
    if (const station::ToppingLayout* t = toppingsFor(MainGlassNumber)) cream.setLocalPosition(t->cream);
    GameObject& arm = w.object("ArmScoop");
    arm.child(0).sprite().color = Color::white(0);
    turn(arm, kArmIn).onComplete(later([](UiContoller& s) { s.creamReturns(); }));
}

void UiContoller::creamReturns() {
    ShowPose(StandingPose);
    endToppingAnimation(slot::kCream);
}

}  // namespace sip
