#include "game/assembly/ui_contoller.h"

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

void UiContoller::resetClassWide() {
    JuiceBtnCounter = NumberOfButton = MainGlassNumber = 0;
    FruitsBool = IceBool = StrawBool = CreamBool = CandyBool = false;
}

void UiContoller::awake() {
    requireEntries(MainGlassSpriteInner, kGlassKinds, "UiContoller", "MainGlassSpriteInner");
    requireEntries(GlassMainSprite, kGlassKinds, "UiContoller", "GlassMainSprite");
    requireEntries(GlassMainSpriteF, kGlassKinds, "UiContoller", "GlassMainSpriteF");
    requireEntries(CoinFill, kJuiceContainers.size(), "UiContoller", "CoinFill");
    requireEntries(VideoFill, kJuiceContainers.size(), "UiContoller", "VideoFill");
}

void UiContoller::start() {
    World& w = world();
    JuiceBtnCounter = 0;  // the other class-wide values carry over
    for (const ObjectRef& offer : CoinFill) offer->setActive(false);
    for (const ObjectRef& offer : VideoFill) offer->setActive(false);
    for (const char* name : kClosedAtStart) w.object(name).button().interactable = false;
    w.tweens().pause(w.object("trash"));
    ShowPose(StandingPose);
}

std::array<const ObjectRef*, 8> UiContoller::poseSet() const {
    return {&StandingPose, &FruitGlassPose, &CandyDropPos,       &ScoopDropPos,
            &IceDropPos,   &FlavouredIceDropPos, &SprialStrawDropPos, &StrawDropPos};
}

void UiContoller::ShowPose(const ObjectRef& pose) {
    pose->setActive(true);
    for (const ObjectRef* other : poseSet())
        if (!(*other == pose)) (*other)->setActive(false);
}

}  // namespace sip
