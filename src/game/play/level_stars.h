#pragma once

// Stars: a completed level earns 1 to 3 by the share of its clock left at the end, and
// the best of each level is kept with the saved progress ("Stars1" to "Stars20").

#include <string>

#include "platform/key_value_store.h"

namespace sip {

inline constexpr int kMostStars = 3;

// 3 with at least half of the level's clock left, 2 with at least a quarter, else 1.
int starsForTimeLeft(float secondsLeft, float levelSeconds);

std::string starsKey(int level);
// The best a level has earned, 0 to 3: 0 when it was never completed (an older save
// has none), and a hand-edited value out of range reads as the nearest.
int bestStars(KeyValueStore& store, int level);
// Keeps `stars` as the level's best when it beats it; the best is never lowered.
void keepBestStars(KeyValueStore& store, int level, int stars);
// Over the 20 levels, 0 to 60.
int totalStars(KeyValueStore& store);
int mostStarsInAll();

}  // namespace sip
