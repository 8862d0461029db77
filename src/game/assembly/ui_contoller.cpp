#include "game/assembly/ui_contoller.h"

namespace sip {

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

}  // namespace sip
