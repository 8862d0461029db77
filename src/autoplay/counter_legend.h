#pragma once

// What a player learns of the drinks counter by looking at it once: which button makes
// which part of a drink, what shows on the customer's glass and on the player's own
// glass for each part, which refill offers sit over each juice jar, and the colour of
// each juice. Everything else the autoplayer reads from the screen as it plays.

#include <array>

#include "platform/vec.h"

namespace sip::legend {

// The customer's glass: its body shows the glass kind, its two liquid layers the juices
// (first pour below), and its fruit the fruit.
inline constexpr const char* kOrderGlass = "Glass";
inline constexpr std::array<const char*, 2> kOrderLayers = {"GlassLiquid0", "GlassLiquid1"};
inline constexpr const char* kOrderFruit = "OrderFruit";

// The player's glass, filled by the buttons.
inline constexpr const char* kDrinkGlass = "MainGlass";
inline constexpr std::array<const char*, 2> kDrinkLayers = {"MainGlassLiquid0", "MainGlassLiquid1"};
inline constexpr const char* kDrinkFruit = "MainFruit";

// Each glass button and fruit button shows the picture it makes.
inline constexpr std::array<const char*, 3> kGlassButtons = {"Glass1Btn", "Glass2Btn", "Glass3Btn"};
inline constexpr std::array<const char*, 5> kFruitButtons = {"OrangeToppingBtn", "StrawberryToppingBtn",
                                                             "PeachToppingBtn", "LemonToppingBtn",
                                                             "KiviToppingBtn"};

// A juice tap, the two refill offers that show over its jar when the jar runs dry, and
// the juice's colour in a glass.
struct JuiceTap {
    const char* button;
    const char* coinRefill;
    const char* advertRefill;
    Color colour;
};
inline constexpr std::array<JuiceTap, 6> kJuices = {{
    {"MangoJuiceBtn", "CoinFill0", "VideoFill0", {0.953f, 0.859f, 0.078f, 1}},       // yellow
    {"CarrotJuiceBtn", "CoinFill1", "VideoFill1", {0.941f, 0.314f, 0.110f, 1}},      // red-orange
    {"OrangeJuiceBtn", "CoinFill2", "VideoFill2", {1.000f, 0.624f, 0.102f, 1}},      // orange
    {"StrawberryJuiceBtn", "CoinFill3", "VideoFill3", {0.890f, 0.071f, 0.310f, 1}},  // crimson
    {"CoffeeBtn", "CoinFill4", "VideoFill4", {0.510f, 0.231f, 0.063f, 1}},           // brown
    {"MilkBtn", "CoinFill5", "VideoFill5", {0.937f, 0.839f, 0.678f, 1}},             // cream
}};

// A topping: what shows on the customer's glass when the order has it, what shows on
// the player's glass once it is in, and the button that puts it in. Listed in the order
// a player adds them; the candy goes on the cream, so it comes after it.
struct Topping {
    const char* onOrder;
    const char* onDrink;
    const char* button;
};
inline constexpr std::array<Topping, 6> kToppings = {{
    {"OrderIce1", "MainIce1", "IceBtn"},
    {"OrderFlavoredIce1", "MFIce1", "FlavouredIceBtn"},
    {"OrderCream", "MainCream", "CreamBtn"},
    {"Candy", "MCandy1", "CandyToppingBtn"},
    {"OrderStraw", "MainStraw", "StrawBtn"},
    {"OrderSpiralStraw", "SpriralStraw", "SprialStrawBtn"},
}};

inline constexpr const char* kDiscardButton = "BaskitBtn";

// Before the first customer the start popup may show something new, a card at a time,
// each put away with its "Got it" button.
inline constexpr const char* kNewThingsButton = "NewThingsOkBtn";

// The level-complete popup's three stars: a star earned turns from an empty place to
// the yellow star, one at a time, a little less than a second apart at most.
inline constexpr std::array<const char*, 3> kPopupStars = {"LevelPopupStar1", "LevelPopupStar2", "LevelPopupStar3"};
inline constexpr const char* kEarnedStar = "GamePlay/ui/star";
inline constexpr double kStarsSettleSeconds = 0.8;
inline constexpr const char* kCoins = "Coins";
inline constexpr int kRefillPrice = 50;

}  // namespace sip::legend
