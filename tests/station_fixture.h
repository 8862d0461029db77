#pragma once

// The assembly station played through its buttons: taps through the hit test on the
// real gameplay scene, as a player would.

#include <map>
#include <string>

#include "game/play/effects.h"
#include "gameplay_fixture.h"

namespace sip::testing {

// The station's button that puts a slot code into the drink.
inline std::string buttonFor(const std::string& code) {
    static const std::map<std::string, std::string> buttons = {
        {"Glass0", "Glass1Btn"},        {"Glass1", "Glass2Btn"},           {"Glass2", "Glass3Btn"},
        {"Juice0", "MangoJuiceBtn"},    {"Juice1", "CarrotJuiceBtn"},      {"Juice2", "OrangeJuiceBtn"},
        {"Juice3", "StrawberryJuiceBtn"}, {"Juice4", "CoffeeBtn"},         {"Juice5", "MilkBtn"},
        {"Fruit0", "OrangeToppingBtn"}, {"Fruit1", "StrawberryToppingBtn"}, {"Fruit2", "PeachToppingBtn"},
        {"Fruit3", "LemonToppingBtn"},  {"Fruit4", "KiviToppingBtn"},      {"Cream1", "CreamBtn"},
        {"Candy1", "CandyToppingBtn"},  {"Ice0", "IceBtn"},                {"Ice1", "FlavouredIceBtn"},
        {"Straw0", "StrawBtn"},         {"Straw1", "SprialStrawBtn"}};
    return buttons.at(code);
}

class StationTest : public GameplayTest {
public:
    // For the steps that tables of cases hold.
    using GameplayTest::run;
    using GameplayTest::tapAt;
    using GameplayTest::world;

protected:
    // Opens a level with every ingredient unlocked (stored level 20 unless given) and
    // waits until the first customer's glass has arrived.
    void openLevel(int stored = 20, int active = 20, std::uint64_t seed = 1) {
        open({.level = stored, .activeLevel = active}, seed);
        run(2.55);
        ASSERT_TRUE(GamePlay::Cheking) << "the first order has not arrived";
    }

    bool interactable(const std::string& button) { return obj(button).button().interactable; }
    bool pulsing() { return obj("trash").get<ScaleBtnEffect>() != nullptr; }


    // Taps the drink together as a player would: the glass, two juices 2.5 s apart, and
    // each topping once the one before has finished; the straw comes last. Returns at the
    // frame of the straw press.
    void build(const DrinkRecord& drink) {
        buildAllButTheStraw(drink);
        tapAt(buttonFor(drink[slot::kStraw]));
    }
    // The same, up to the moment the straw may go in.
    void buildAllButTheStraw(const DrinkRecord& drink) {
        tapAt(buttonFor(drink[slot::kGlass]));
        tapAt(buttonFor(drink[slot::kJuice0]));
        run(2.5);
        tapAt(buttonFor(drink[slot::kJuice1]));
        run(2.5);
        for (std::size_t s : {slot::kFruit, slot::kCream, slot::kCandy, slot::kIce}) {
            if (drink[s].empty()) continue;
            tapAt(buttonFor(drink[s]));
            run(1.0);  // the longest topping animation
        }
    }
};

}  // namespace sip::testing
