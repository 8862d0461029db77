#pragma once

// The station's buttons by group, each list in the order the station opens or closes it.

#include <array>

namespace sip::station {

inline constexpr std::array<const char*, 3> kGlassButtons = {"Glass1Btn", "Glass2Btn", "Glass3Btn"};

inline constexpr std::array<const char*, 6> kJuiceButtons = {"MangoJuiceBtn",      "CarrotJuiceBtn", "OrangeJuiceBtn",
                                                             "StrawberryJuiceBtn", "MilkBtn",        "CoffeeBtn"};

inline constexpr std::array<const char*, 5> kFruitButtons = {"OrangeToppingBtn", "StrawberryToppingBtn",
                                                             "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn"};

inline constexpr std::array<const char*, 2> kStrawButtons = {"StrawBtn", "SprialStrawBtn"};
inline constexpr std::array<const char*, 2> kIceButtons = {"IceBtn", "FlavouredIceBtn"};

// Every topping button, in the order LockToppingButtons closes them.
inline constexpr std::array<const char*, 11> kToppingButtons = {
    "OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn",
    "KiviToppingBtn",   "StrawBtn",             "SprialStrawBtn",  "IceBtn",
    "FlavouredIceBtn",  "CreamBtn",             "CandyToppingBtn"};

inline constexpr const char* kDiscardButton = "BaskitBtn";
inline constexpr const char* kDiscardPicture = "trash";  // carries the pulse

}  // namespace sip::station
