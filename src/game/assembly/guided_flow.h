#pragma once

// While the highest unlocked level is 1, the station guides the player through each
// drink with the hint arrow, one button at a time. The stored level decides, not the
// level being played.

#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

inline bool guidedFlow(World& w) { return w.store().getInt(keys::kLevel, 0) == 1; }

}  // namespace sip
