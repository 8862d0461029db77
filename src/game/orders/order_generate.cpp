#include "game/orders/order_generate.h"

#include "platform/world.h"

namespace sip {

const ComponentType& OrderGenerate::Type() {
    static const ComponentType type =
        ComponentType::of<OrderGenerate>("OrderGenerate")
            .setting("GlassSpriteDefault", &OrderGenerate::GlassSpriteDefault)
            .setting("GlassSpriteFDefault", &OrderGenerate::GlassSpriteFDefault)
            .setting("GlassSpriteInner", &OrderGenerate::GlassSpriteInner)
            .setting("OrderFlavourColorDefault", &OrderGenerate::OrderFlavourColorDefault)
            .setting("OrderToppingFruitsDefault", &OrderGenerate::OrderToppingFruitsDefault)
            .setting("DefaultOrderOtherTopping", &OrderGenerate::DefaultOrderOtherTopping)
            .setting("DefaultIceTopping", &OrderGenerate::DefaultIceTopping)
            .setting("DefaultOrderStraw", &OrderGenerate::DefaultOrderStraw)
            .setting("Fruits", &OrderGenerate::Fruits)
            .setting("Candy", &OrderGenerate::Candy)
            .state("orders", &OrderGenerate::orders)
            .state("GlassSprite", &OrderGenerate::GlassSprite)
            .state("GlassSpriteF", &OrderGenerate::GlassSpriteF)
            .state("OrderFlavourColor", &OrderGenerate::OrderFlavourColor)
            .state("OrderFruits", &OrderGenerate::OrderFruits)
            .state("OrderOtherTopping", &OrderGenerate::OrderOtherTopping)
            .state("OrderIceTopping", &OrderGenerate::OrderIceTopping)
            .state("OrderStraw", &OrderGenerate::OrderStraw)
            .state("GlassRandom", &OrderGenerate::GlassRandom)
            .state("JuiceFlavourNumber", &OrderGenerate::JuiceFlavourNumber)
            .state("FruitRandom", &OrderGenerate::FruitRandom)
            .state("StrawRendom", &OrderGenerate::StrawRendom)
            .state("IceRandom", &OrderGenerate::IceRandom)
            .state("CreamRemdom", &OrderGenerate::CreamRemdom)
            .state("CandiesRandom", &OrderGenerate::CandiesRandom);
    return type;
}

void OrderGenerate::start() {
    // The glass buttons stay as they are: they open when the customer's glass arrives.
    for (const char* name : kButtonsLockedAtStart) world().object(name).button().interactable = false;
}

}  // namespace sip
