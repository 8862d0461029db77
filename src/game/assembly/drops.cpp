// The three drop animations: five pieces leave the character's hand together and land in
// the glass one after another; when the last has landed the glass shows its own pieces.

#include "game/assembly/station_layout.h"
#include "game/assembly/ui_contoller.h"
#include "platform/world.h"

namespace sip {

namespace {
// Numbering starts at 1: "HandCandy" with a count of 5 makes HandCandy1 to HandCandy5 opaque.
void showNumbered(World& w, const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) w.object(prefix + std::to_string(i)).sprite().color = Color::white(1);
}

// Goes by child index, not by name, so the order of the group's children in the scene decides
// which piece gets which place.
void placeChildren(GameObject& group, const std::array<Vec3, 5>& positions) {
    for (std::size_t i = 0; i < positions.size(); ++i) group.child(i).setLocalPosition(positions[i]);
}

const station::ToppingLayout* toppingsFor(int glassKind) {
    return station::byGlassKind(station::kToppingLayout, glassKind);
}
}  // namespace

void UiContoller::dropHandPieces(const std::string& prefix, const std::array<Vec3, 5>& targets,
                                 std::function<void(UiContoller&)> landed) {
    World& w = world();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The tweening library's own ease: a quick start and a gentle stop.
        Tween& drop = w.tweens().moveLocal(w.object(prefix + std::to_string(i + 1)), targets[i], station::kDropSeconds[i]);
        // The move empties landed, which works inside the loop because only the last pass gets
        // here.
        if (i + 1 == targets.size()) drop.onComplete(later(std::move(landed)));
    }
}

// The drop moves the hand pieces themselves and leaves them at their targets; without this the
// next drop would start from there instead of from the hand.
void UiContoller::putHandPiecesBack(const std::string& prefix) {
    for (std::size_t i = 0; i < station::kHandRest.size(); ++i)
        world().object(prefix + std::to_string(i + 1)).setLocalPosition(station::kHandRest[i]);
}

void UiContoller::CandyAnim() {
    CandyBool = false;
    ShowPose(CandyDropPos);
    HoldDiscardButton();
    LockToppingButtons();
    // The slot is filled before markIfWrong is called, since that call passes only the slot number
    // and not the part.
    OrderButtonNumbers[slot::kCandy] = "Candy1";
    markIfWrong(slot::kCandy);
    showNumbered(world(), "HandCandy", 5);
    dropHandPieces("HandCandy", station::kCandyTargets, [](UiContoller& s) { s.candyLands(); });
}

void UiContoller::candyLands() {
    World& w = world();
    putHandPiecesBack("HandCandy");
    ShowPose(StandingPose);
    // The candies move as one group, while the ice places each of its five children. For a glass
    // kind outside the table the group stays where it was, but the candies still show.
    if (const station::ToppingLayout* t = toppingsFor(MainGlassNumber)) w.object("MainCandies").setLocalPosition(t->candies);
    // Five pieces fall from the hand, but the glass shows its own set of eight.
    showNumbered(w, "MCandy", 8);
    endToppingAnimation(slot::kCandy);
}

void UiContoller::IceAnim() {
    World& w = world();
    IceBool = false;
    ShowPose(IceDropPos);
    HoldDiscardButton();
    LockToppingButtons();
    OrderButtonNumbers[slot::kIce] = "Ice0";
    markIfWrong(slot::kIce);
    w.object("IceBtn").button().interactable = false;
    showNumbered(w, "HandIce", 5);
    dropHandPieces("HandIce", station::kIceTargets, [](UiContoller& s) { s.iceLands(); });
}

// Called when the fifth piece lands. The hand pieces return to rest, and the five separate pieces
// on the glass are placed for the current glass kind and then shown.
void UiContoller::iceLands() {
    World& w = world();
    putHandPiecesBack("HandIce");
    ShowPose(StandingPose);
    if (const station::ToppingLayout* t = toppingsFor(MainGlassNumber)) placeChildren(w.object("MainIce"), t->plainIce);
    showNumbered(w, "MainIce", 5);
    endToppingAnimation(slot::kIce);
}

void UiContoller::FlavouredIceAnim() {
    World& w = world();
    IceBool = false;
    ShowPose(FlavouredIceDropPos);
    HoldDiscardButton();
    LockToppingButtons();
    // Both kinds of ice share one slot of the drink, "Ice0" for plain and "Ice1" for flavoured, so
    // a drink records one or the other.
    OrderButtonNumbers[slot::kIce] = "Ice1";
    markIfWrong(slot::kIce);
    w.object("IceBtn").button().interactable = false;
    // The pieces on the glass get their places before the drop here, while plain ice gets them on
    // landing; flavouredIceLands then only has to show them.
    if (const station::ToppingLayout* t = toppingsFor(MainGlassNumber))
        placeChildren(w.object("MainFlavoredIce"), t->flavouredIce);
    dropHandPieces("FlavouredHandIce", station::kIceTargets, [](UiContoller& s) { s.flavouredIceLands(); });
}

void UiContoller::flavouredIceLands() {
    World& w = world();
    showNumbered(w, "MFIce", 5);
    putHandPiecesBack("FlavouredHandIce");
    ShowPose(StandingPose);
    showNumbered(w, "FIce", 5);
    endToppingAnimation(slot::kIce);
}

}  // namespace sip
