/*
 * Sets the station up when a scene starts and holds the steps that the ingredient handlers share.
 * A handler such as the straw's shuts the discard and topping buttons, writes its slot of the
 * drink and chains its animation through later(). The last step of the chain calls
 * endToppingAnimation, which opens again what the class-wide flags still allow. Those flags and
 * OrderButtonNumbers are the state that ties a press to its end: the handler changes them first,
 * and the closing steps only read them.
 */
#include "game/assembly/ui_contoller.h"

#include "game/assembly/guided_flow.h"
#include "game/assembly/station_buttons.h"
#include "game/play/effects.h"
#include "game/play/juice_containers.h"
#include "game/scene_lists.h"
#include "platform/world.h"

namespace sip {

namespace {
// Closed as the scene starts, in this order; the glass buttons open with the first order.
constexpr std::array<const char*, 18> kClosedAtStart = {
    "MangoJuiceBtn",   "CarrotJuiceBtn",   "OrangeJuiceBtn", "StrawberryJuiceBtn", "MilkBtn",
    "CoffeeBtn",       "OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn",
    "LemonToppingBtn", "KiviToppingBtn",   "CandyToppingBtn", "StrawBtn",          "SprialStrawBtn",
    "IceBtn",          "FlavouredIceBtn",  "CreamBtn",       "BaskitBtn"};
}  // namespace

const ComponentType& UiContoller::Type() {
    static const ComponentType type =
        ComponentType::of<UiContoller>("UiContoller")
            .op("GlassBtns", &UiContoller::GlassBtns)
            .op("JuiceBtn", &UiContoller::JuiceBtn)
            .op("AgainButtonsAfterPress", &UiContoller::AgainButtonsAfterPress)
            .op("GlassDecoFruits", &UiContoller::GlassDecoFruits)
            .op("ScoopeBtn", &UiContoller::ScoopeBtn)
            .op("CandyAnim", &UiContoller::CandyAnim)
            .op("IceAnim", &UiContoller::IceAnim)
            .op("FlavouredIceAnim", &UiContoller::FlavouredIceAnim)
            .op("StrawButton", &UiContoller::StrawButton)
            .op("SprialStrawButton", &UiContoller::SprialStrawButton)
            .op("BaskitBtns", &UiContoller::BaskitBtns)
            .setting("MainGlassSpriteInner", &UiContoller::MainGlassSpriteInner)
            .setting("GlassMainSprite", &UiContoller::GlassMainSprite)
            .setting("GlassMainSpriteF", &UiContoller::GlassMainSpriteF)
            .setting("StandingPose", &UiContoller::StandingPose)
            .setting("FruitGlassPose", &UiContoller::FruitGlassPose)
            .setting("CandyDropPos", &UiContoller::CandyDropPos)
            .setting("ScoopDropPos", &UiContoller::ScoopDropPos)
            .setting("IceDropPos", &UiContoller::IceDropPos)
            .setting("FlavouredIceDropPos", &UiContoller::FlavouredIceDropPos)
            .setting("SprialStrawDropPos", &UiContoller::SprialStrawDropPos)
            .setting("StrawDropPos", &UiContoller::StrawDropPos)
            .setting("CoinFill", &UiContoller::CoinFill)
            .setting("VideoFill", &UiContoller::VideoFill)
            .state("OrderButtonNumbers", &UiContoller::OrderButtonNumbers)
            .classWide("JuiceBtnCounter", &UiContoller::JuiceBtnCounter)
            .classWide("NumberOfButton", &UiContoller::NumberOfButton)
            .classWide("MainGlassNumber", &UiContoller::MainGlassNumber)
            .classWide("FruitsBool", &UiContoller::FruitsBool)
            .classWide("IceBool", &UiContoller::IceBool)
            .classWide("StrawBool", &UiContoller::StrawBool)
            .classWide("CreamBool", &UiContoller::CreamBool)
            .classWide("CandyBool", &UiContoller::CandyBool)
            .resetWith(&UiContoller::resetClassWide);
    return type;
}

// Covers the eight values registered with classWide in Type(); a new one needs a line in both
// places.
void UiContoller::resetClassWide() {
    JuiceBtnCounter = NumberOfButton = MainGlassNumber = 0;
    FruitsBool = IceBool = StrawBool = CreamBool = CandyBool = false;
}

// These lists are indexed by glass kind or by juice container, so their lengths are checked here,
// before start() walks them.
void UiContoller::awake() {
    requireEntries(MainGlassSpriteInner, kGlassKinds, "UiContoller", "MainGlassSpriteInner");
    requireEntries(GlassMainSprite, kGlassKinds, "UiContoller", "GlassMainSprite");
    requireEntries(GlassMainSpriteF, kGlassKinds, "UiContoller", "GlassMainSpriteF");
    requireEntries(CoinFill, kJuiceContainers.size(), "UiContoller", "CoinFill");
    requireEntries(VideoFill, kJuiceContainers.size(), "UiContoller", "VideoFill");
}

void UiContoller::start() {
    JuiceBtnCounter = 0;  // the other class-wide values carry over
    for (const ObjectRef& offer : CoinFill) offer->setActive(false);
    for (const ObjectRef& offer : VideoFill) offer->setActive(false);
    closeForServing();
    ShowPose(StandingPose);
}

// The pulse is paused, not killed, so that ReleaseDiscardButton can let it go on later.
void UiContoller::closeForServing() {
    World& w = world();
    for (const char* name : kClosedAtStart) w.object(name).button().interactable = false;
    w.tweens().pause(w.object(station::kDiscardPicture));
}

// The glass slot doubles as the sign that a drink exists: an empty code there means no drink.
bool UiContoller::drinkOnCounter() const { return !OrderButtonNumbers[slot::kGlass].empty(); }

void UiContoller::HoldDiscardButton() {
    World& w = world();
    w.object(station::kDiscardButton).button().interactable = false;
    w.tweens().pause(w.object(station::kDiscardPicture));
}

void UiContoller::ReleaseDiscardButton() {
    World& w = world();
    w.object(station::kDiscardButton).button().interactable = true;
    w.tweens().play(w.object(station::kDiscardPicture));
}

// Shuts the buttons whatever the flags say and leaves the flags alone, since ReopenToppingGroups
// needs them afterwards.
void UiContoller::LockToppingButtons() {
    for (const char* name : station::kToppingButtons) world().object(name).button().interactable = false;
}

// Only opens, never closes: a group whose flag is false stays as it was. StrawButton, for example,
// clears StrawBool before the lock, so with FruitsBool and IceBool true the end of its animation
// opens fruit and ice, while both straws stay shut.
void UiContoller::ReopenToppingGroups() {
    World& w = world();
    const auto open = [&w](const auto& names) {
        for (const char* name : names) w.object(name).button().interactable = true;
    };
    if (FruitsBool) open(station::kFruitButtons);
    if (StrawBool) open(station::kStrawButtons);
    if (IceBool) open(station::kIceButtons);
    if (CreamBool) open(std::array{"CreamBtn"});
    if (CandyBool) open(std::array{"CandyToppingBtn"});
}

// The codes are compared as plain text, so an ordered Straw0 against a Straw1 in the drink starts
// the pulse, and so does a part in a slot the order leaves empty. A slot number out of range
// throws from at().
void UiContoller::CheckDiscardHint(int k) {
    World& w = world();
    const auto slot = static_cast<std::size_t>(k);
    const DrinkRecord& order = w.object("OrderGenerate").require<OrderGenerate>().orders;
    GameObject& trash = w.object(station::kDiscardPicture);
    // One pulse at most; it runs until the drink is thrown away.
    if (order.at(slot) != OrderButtonNumbers.at(slot) && !trash.get<ScaleBtnEffect>()) trash.add<ScaleBtnEffect>();
}

// The drink may have gone while the animation ran, so this is asked first; otherwise buttons would
// open with no drink to add to.
void UiContoller::endToppingAnimation(int slot) {
    if (!drinkOnCounter()) return;
    ReopenToppingGroups();
    CheckDiscardHint(slot);
    // The parameter named slot does not hide the namespace here, because lookup before ::
    // considers only namespaces and types.
    if (guidedFlow(world())) CheckDiscardHint(slot::kJuice1);
    ReleaseDiscardButton();
}

// The animation may outlast the station, so the action holds a reference to the object instead of
// `this` and looks the component up again when it runs. A step must therefore work on the station
// it is handed. Anything else it captures by reference has to live long enough, as the constant
// StrawKind objects do.
std::function<void()> UiContoller::later(std::function<void(UiContoller&)> step) const {
    const ObjectRef self(&gameObject());
    return [self, step = std::move(step)] {
        if (GameObject* o = self.get())
            if (UiContoller* station = o->get<UiContoller>()) step(*station);
    };
}

// The pointers lead to this station's own fields, so they hold only as long as it does. A new pose
// has to be added here, or ShowPose would leave it active beside another.
std::array<const ObjectRef*, 8> UiContoller::poseSet() const {
    return {&StandingPose, &FruitGlassPose, &CandyDropPos,       &ScoopDropPos,
            &IceDropPos,   &FlavouredIceDropPos, &SprialStrawDropPos, &StrawDropPos};
}

// The wanted pose goes on before the others go off, so the character is at no point without a
// figure. `pose` must be one of the set.
void UiContoller::ShowPose(const ObjectRef& pose) {
    pose->setActive(true);
    for (const ObjectRef* other : poseSet())
        if (!(*other == pose)) (*other)->setActive(false);
}

}  // namespace sip
