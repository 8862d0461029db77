#pragma once

// The player's glass, "MainGlass", with everything a drink put in it.

#include "platform/world.h"

namespace sip {

// Hides the glass, every topping on it and the marks of wrong parts, and empties both
// liquid layers. The flavoured ice left in the character's hand ("FIce1" to "FIce5") is
// not on the glass and stays.
void emptyPlayersGlass(World& w);

}  // namespace sip
