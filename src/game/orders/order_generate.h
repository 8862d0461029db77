#pragma once

// OrderGenerate: the customer's order, on the object "OrderGenerate". It owns the
// order record, the ingredient catalogue the scene fills, and the working lists it
// rebuilds from the catalogue for every order; it dresses the customer's glass as the
// drink ordered and slides it in.

#include <array>
#include <string>
#include <vector>

#include "game/orders/glass_layout.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/parts.h"

namespace sip {

// A drink as eight slot codes: 0 first juice, 1 second juice, 2 fruit, 3 cream, 4 candy,
// 5 ice, 6 straw, 7 glass. A code is a category word and a decimal index ("Juice0");
// the empty string is the empty slot.
using DrinkRecord = std::array<std::string, 8>;

namespace slot {
inline constexpr int kJuice0 = 0, kJuice1 = 1, kFruit = 2, kCream = 3, kCandy = 4, kIce = 5,
                     kStraw = 6, kGlass = 7;
}

class OrderGenerate : public ComponentOf<OrderGenerate> {
public:
    static const ComponentType& Type();

    // The order record: created with eight empty slots, never resized.
    DrinkRecord orders;

    // Catalogue, filled by the scene; read only.
    std::vector<Sprite> GlassSpriteDefault;         // body of glass kind k, for "Glass"
    std::vector<Sprite> GlassSpriteFDefault;        // second layer of glass kind k, for "GlassF1"
    std::vector<Sprite> GlassSpriteInner;           // liquid layer of glass kind k
    std::vector<Color> OrderFlavourColorDefault;    // colour of juice k
    std::vector<Sprite> OrderToppingFruitsDefault;  // decoration of fruit k
    std::vector<ObjectRef> DefaultOrderOtherTopping;  // 0: shown without cream; 1: the cream
    std::vector<ObjectRef> DefaultIceTopping;         // 0: plain ice; 1: flavoured ice
    std::vector<ObjectRef> DefaultOrderStraw;         // 0: plain straw; 1: spiral straw

    // Working lists, rebuilt for every order from what the level unlocks.
    std::vector<Sprite> GlassSprite;
    std::vector<Sprite> GlassSpriteF;
    std::vector<Color> OrderFlavourColor;
    std::vector<Sprite> OrderFruits;
    std::vector<ObjectRef> OrderOtherTopping;
    std::vector<ObjectRef> OrderIceTopping;
    std::vector<ObjectRef> OrderStraw;

    // The last value of each draw; kept from one order to the next.
    int GlassRandom = 0;
    int JuiceFlavourNumber = 0;
    int FruitRandom = 0;
    int StrawRendom = 0;
    int IceRandom = 0;
    int CreamRemdom = 0;
    int CandiesRandom = 0;

    // The fruit decoration and the candy on the customer's glass.
    ObjectRef Fruits;
    ObjectRef Candy;

    void awake() override;
    void start() override;

    // Draws the next order for the highest unlocked level, dresses the customer's glass
    // as that drink and slides it in. Called only with `orders` empty.
    void GlassMove();
    // The glass is in place: the order check and the clock run, the glass buttons open.
    void OnGlassArrived();

    // Dressing the customer's glass for glass kind 0 to 2.
    void ShowGlassKind(int kind);
    void PlaceStraw(int kind, int straw);
    void PlaceIce(int kind, int ice);
    void PlaceCream(int kind);
    void PlaceCandy(int kind);
    void PlaceFruit(int kind);
    void MoveGlassIn();
};

}  // namespace sip
