/*
 * Builds the list of taps by comparing the customer's glass with the player's, and picks the first
 * one still to do. planDrink starts from nothing on each call: the glass and the fruit are matched
 * to a button by picture, the juices by nearest colour, and the toppings by the names in the
 * legend. A step's done flag comes from what the player's glass shows, plus the caller's count of
 * pours.
 */
#include "autoplay/drink_plan.h"

#include "autoplay/counter_legend.h"
#include "autoplay/screen.h"

namespace sip {

namespace {
// The button of the group whose icon shows the picture on the customer's glass.
template <std::size_t N>
const char* buttonShowing(const World& world, const std::array<const char*, N>& buttons, const char* orderPart) {
    const GameObject* part = world.find(orderPart);
    if (!part || !part->hasSprite()) return nullptr;
    for (const char* name : buttons)
        if (const GameObject* button = world.find(name); button && showsPicture(*button, part->sprite().sprite))
            return name;
    return nullptr;
}

float distance2(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return r * r + g * g + bl * bl;
}
}  // namespace

const DrinkStep* DrinkPlan::next() const {
    for (int i = 0; i < count; ++i)
        if (!steps[static_cast<std::size_t>(i)].done) return &steps[static_cast<std::size_t>(i)];
    return nullptr;
}

int juiceOfColour(Color colour) {
    // Alpha is ignored, and a tie keeps the earlier entry. For example (1, 0.6, 0.1) is about 0.07
    // from mango and 0.085 from carrot, but only 0.0006 from orange, so the result is 2.
    int best = 0;
    for (std::size_t i = 1; i < legend::kJuices.size(); ++i)
        if (distance2(colour, legend::kJuices[i].colour) < distance2(colour, legend::kJuices[best].colour))
            best = static_cast<int>(i);
    return best;
}

DrinkPlan planDrink(const World& world, int layersPoured) {
    DrinkPlan plan;
    const auto add = [&](DrinkStep step) {
        // A part with no matching button adds no step. At most 1 glass, 2 juices, 1 fruit and 6
        // toppings arrive, which exactly fills the 10 places in steps, so a longer topping table
        // needs a larger array.
        if (step.button) plan.steps[static_cast<std::size_t>(plan.count++)] = step;
    };
    add({DrinkStep::Kind::Glass, buttonShowing(world, legend::kGlassButtons, legend::kOrderGlass), -1,
         shown(world, legend::kDrinkGlass)});
    for (std::size_t layer = 0; layer < 2; ++layer) {
        if (!shown(world, legend::kOrderLayers[layer])) continue;
        const int juice = juiceOfColour(world.find(legend::kOrderLayers[layer])->sprite().color);
        // With layersPoured 1, layer 0 is done even while its level still reads 0, which prevents
        // a second tap during the pour; layer 1 must show some height first.
        add({DrinkStep::Kind::Juice, legend::kJuices[static_cast<std::size_t>(juice)].button, juice,
             static_cast<int>(layer) < layersPoured || levelShown(world, legend::kDrinkLayers[layer]) > 0});
    }
    if (shown(world, legend::kOrderFruit))
        add({DrinkStep::Kind::Fruit, buttonShowing(world, legend::kFruitButtons, legend::kOrderFruit), -1,
             shown(world, legend::kDrinkFruit)});
    for (const legend::Topping& t : legend::kToppings)
        if (shown(world, t.onOrder)) add({DrinkStep::Kind::Topping, t.button, -1, shown(world, t.onDrink)});
    return plan;
}

}  // namespace sip
