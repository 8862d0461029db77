/*
 * Turns the time left into stars and keeps each level's best under its own key, which the total
 * reads back level by level.
 */
#include "game/play/level_stars.h"

#include <algorithm>

#include "game/play/level_table.h"

namespace sip {

int starsForTimeLeft(float secondsLeft, float levelSeconds) {
    // Compared without dividing, so that exactly half or a quarter left counts.
    if (secondsLeft * 2 >= levelSeconds) return 3;
    // Of 180 seconds, 90 left earn 3 stars, 45 earn 2 and 44 earn 1.
    if (secondsLeft * 4 >= levelSeconds) return 2;
    return 1;
}

std::string starsKey(int level) { return "Stars" + std::to_string(level); }

int bestStars(KeyValueStore& store, int level) { return std::clamp(store.getInt(starsKey(level), 0), 0, kMostStars); }

void keepBestStars(KeyValueStore& store, int level, int stars) {
    // An equal result writes nothing.
    if (stars > bestStars(store, level)) store.setInt(starsKey(level), std::min(stars, kMostStars));
}

int totalStars(KeyValueStore& store) {
    int total = 0;
    for (int level = kFirstLevel; level <= kLastLevel; ++level) total += bestStars(store, level);
    return total;
}

int mostStarsInAll() { return (kLastLevel - kFirstLevel + 1) * kMostStars; }

}  // namespace sip
