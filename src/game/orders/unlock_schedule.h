#pragma once

// What each highest unlocked level offers in customer orders, and which lock covers
// of the station's buttons are gone by then.

#include <string>
#include <string_view>
#include <vector>

namespace sip {

struct UnlockRow {
    int glassKinds;  // kinds 0 to n-1
    int juices;      // juice buttons unlocked (level 1 orders still ask for juice 0 only)
    int fruits;      // fruit buttons unlocked (level 1 orders still ask for fruit 0 only)
    int straws;      // 1 plain, 2 plain and spiral
    int iceKinds;    // 0 none, 1 plain, 2 plain and flavoured
    bool cream;
    bool candy;
};

// The row of a level, 1 to 20.
const UnlockRow& unlockRow(int level);

// A stored level outside 1 to 20 (a hand-edited save) counts as the nearest one.
int scheduleLevel(int storedLevel);

// Every lock cover the row has removed, in the order the generator removes them.
std::vector<std::string> unlockedLocks(const UnlockRow& row);
// The level whose orders first remove the lock cover, or 0 for a name no level removes.
int levelRemoving(std::string_view lock);

// What orders may ask for from this highest level on and could not at the level before,
// as slot codes ("Glass1", "Juice1", "Fruit2", "Ice0", "Cream1", "Candy1", "Straw1") in
// the order a drink is made. The first level brings nothing: its tutorial drink teaches
// glass 0, juice 0, fruit 0 and the plain straw with the hint arrow.
std::vector<std::string> firstOrderedAt(int level);

}  // namespace sip
