#pragma once

// Introductions: on the level-start popup, a card for each thing orders may ask for that
// they could not before (a glass kind, a juice, a fruit, ice, flavoured ice, cream,
// candy, the spiral straw), one at a time with a picture and one short line, until the
// player taps "Got it" on the last. The highest level whose things have been shown is
// kept under "Introduced", so each is shown once. While a card is up the start popup
// stays, so the first customer and the clock wait.
//
// The cards are the children of `cards`, each named "New" and the thing's slot code
// ("NewJuice1", "NewIce0").

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class World;

class Introductions : public ComponentOf<Introductions> {
public:
    static const ComponentType& Type();

    ObjectRef cards;
    std::string clip;  // plays as each card shows

    void start() override;
    void GotItBtn();
    bool showing() const { return !due_.empty(); }

private:
    void showFirst();

    std::vector<std::string> due_;  // slot codes still to show, the first on screen
    int level_ = 0;                 // the highest level they come from
};

// A card of the start popup is up: the level waits for the player to read it.
bool introducing(World& world);

}  // namespace sip
