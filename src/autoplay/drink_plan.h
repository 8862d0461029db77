#pragma once

// The taps a customer's order needs, read from the customer's glass, each marked done
// once the player's own glass shows it.

#include <array>

#include "platform/world.h"

namespace sip {

struct DrinkStep {
    enum class Kind { Glass, Juice, Fruit, Topping };
    Kind kind = Kind::Glass;
    const char* button = nullptr;  // the right button
    int juice = -1;                // juice steps: the entry of legend::kJuices
    bool done = false;
};

struct DrinkPlan {
    // The glass, the two juices in pouring order, the fruit, then the toppings the
    // order shows in the order a player adds them.
    std::array<DrinkStep, 10> steps{};
    int count = 0;

    // The first step not yet done; null when the drink is complete.
    const DrinkStep* next() const;
    int indexOf(const DrinkStep& step) const { return static_cast<int>(&step - steps.data()); }
};

// `layersPoured`: the juices the player remembers pouring into this glass; a layer
// shows its liquid only once the pour has drained its jar.
DrinkPlan planDrink(const World& world, int layersPoured);

// The juice whose colour is closest to the colour a glass shows.
int juiceOfColour(Color colour);

}  // namespace sip
