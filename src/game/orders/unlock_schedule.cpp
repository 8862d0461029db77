/*
 * Holds the level table and answers from it what orders may contain, which lock covers are gone
 * and what is new at a level. Lookups go through unlockRow(), which clamps the level first.
 * unlockedLocks() turns a row into cover names, and levelRemoving() searches those lists level by
 * level. firstOrderedAt() compares two neighbouring levels through ordered(), which differs from
 * the table at level 1.
 */
#include "game/orders/unlock_schedule.h"

#include <algorithm>
#include <array>

namespace sip {

namespace {
// Row i belongs to level i + 1. From one row to the next no count shrinks and no flag goes back to
// false; levelRemoving() and firstOrderedAt() rely on that.
constexpr std::array<UnlockRow, 20> kSchedule = {{
    // glass kinds, juices, fruits, straws, ice kinds, cream, candy
    {1, 2, 2, 1, 0, false, false},  // 1: the tutorial drink
    {1, 2, 3, 1, 0, false, false},  // 2
    {1, 2, 3, 1, 1, false, false},  // 3: plain ice
    {1, 2, 3, 1, 1, false, false},  // 4
    {1, 3, 3, 1, 1, false, false},  // 5
    {2, 3, 3, 1, 1, false, false},  // 6
    {2, 3, 3, 1, 1, false, false},  // 7
    {2, 4, 3, 1, 1, false, false},  // 8
    {2, 4, 4, 1, 1, false, false},  // 9
    {2, 4, 4, 1, 1, false, false},  // 10
    {3, 4, 4, 1, 1, false, false},  // 11
    {3, 4, 4, 1, 1, true, false},   // 12: cream
    {3, 4, 4, 1, 2, true, false},   // 13: flavoured ice
    {3, 4, 4, 1, 2, true, true},    // 14: candy
    {3, 4, 4, 1, 2, true, true},    // 15
    {3, 4, 4, 1, 2, true, true},    // 16
    {3, 4, 5, 2, 2, true, true},    // 17: spiral straw
    {3, 5, 5, 2, 2, true, true},    // 18
    {3, 6, 5, 2, 2, true, true},    // 19
    {3, 6, 5, 2, 2, true, true},    // 20
}};
// What orders draw from at a level: the first level's tutorial drink asks for one juice
// and one fruit although it unlocks two buttons of each.
UnlockRow ordered(int level) {
    // Because of this narrower row, level 2 counts Juice1, Fruit1 and Fruit2 as new, although the
    // covers of Juice1 and Fruit1 are already gone at level 1.
    if (level <= 1) return {1, 1, 1, 1, 0, false, false};
    return unlockRow(level);
}

// Kinds are numbered from 0, so the old count is the first new index: fruits going from 3 to 4 add
// "Fruit3". Equal counts add nothing.
void addNew(std::vector<std::string>& into, const char* word, int before, int now) {
    for (int i = before; i < now; ++i) into.push_back(word + std::to_string(i));
}
}  // namespace

// The clamp keeps the index inside the table: 0 gives the first row, 25 the last.
const UnlockRow& unlockRow(int level) { return kSchedule[static_cast<std::size_t>(scheduleLevel(level) - 1)]; }

int scheduleLevel(int storedLevel) { return std::clamp(storedLevel, 1, static_cast<int>(kSchedule.size())); }

std::vector<std::string> unlockedLocks(const UnlockRow& row) {
    std::vector<std::string> locks;
    for (int j = 0; j < row.juices; ++j) locks.push_back("Lock" + std::to_string(j) + "Bg");
    for (int f = 0; f < row.fruits; ++f) locks.push_back("ToppingLock" + std::to_string(f));
    // The plain straw has no condition, as every row has at least one straw.
    locks.push_back("StrawLock");
    if (row.straws >= 2) locks.push_back("SprialStrawLock");
    // Glass covers are numbered from 1, unlike juices and fruits: glass kind 0 is under
    // "Glass1Lock".
    for (int g = 1; g <= row.glassKinds; ++g) locks.push_back("Glass" + std::to_string(g) + "Lock");
    if (row.iceKinds >= 1) locks.push_back("IceLock");
    if (row.iceKinds >= 2) locks.push_back("FlavouredIceLock");
    if (row.cream) locks.push_back("CreamLock");
    // Fruits reach "ToppingLock4" at most, so the candy's number 5 does not collide with them.
    if (row.candy) locks.push_back("ToppingLock5");
    return locks;
}

int levelRemoving(std::string_view lock) {
    for (int level = 1; level <= static_cast<int>(kSchedule.size()); ++level) {
        const std::vector<std::string> gone = unlockedLocks(unlockRow(level));
        // Covers stay removed in later rows, so the first hit is the level sought: "IceLock" gives
        // 3.
        if (std::find(gone.begin(), gone.end(), lock) != gone.end()) return level;
    }
    return 0;
}

std::vector<std::string> firstOrderedAt(int level) {
    std::vector<std::string> codes;
    if (level <= 1 || level > static_cast<int>(kSchedule.size())) return codes;
    const UnlockRow before = ordered(level - 1), now = ordered(level);
    addNew(codes, "Glass", before.glassKinds, now.glassKinds);
    addNew(codes, "Juice", before.juices, now.juices);
    addNew(codes, "Fruit", before.fruits, now.fruits);
    addNew(codes, "Ice", before.iceKinds, now.iceKinds);
    if (now.cream && !before.cream) codes.push_back("Cream1");
    if (now.candy && !before.candy) codes.push_back("Candy1");
    addNew(codes, "Straw", before.straws, now.straws);
    return codes;
}

}  // namespace sip
