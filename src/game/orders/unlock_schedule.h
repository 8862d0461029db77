#pragma once

// What each highest unlocked level offers in customer orders, and which lock covers
// of the station's buttons are gone by then.

#include <string>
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

}  // namespace sip
