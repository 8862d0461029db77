/*
 * Keeps the fixed settings of the levels in one constant array and hands out pointers into it, so
 * a row stays valid for the whole run. Target divided by pay gives the drinks needed before any
 * coins go on refills: 250 / 50 = 5 for level 2, 15 for level 20.
 */
#include "game/play/level_table.h"

#include <array>

namespace sip {

namespace {
// Each background serves five levels in a row.
constexpr const char* kBg1 = "GamePlay/bgs/1";
constexpr const char* kBg2 = "GamePlay/bgs/2";
constexpr const char* kBg3 = "GamePlay/bgs/3";
constexpr const char* kBgDj = "GamePlay/bgs/dj";

// Level 1 pays its whole target for one drink, so the first served order wins it.
constexpr std::array<LevelRow, kLastLevel> kLevels = {{
    {180, 250, 250, kBg1, false},       // 1
    {220, 250, 50, kBg1, false},        // 2
    {230, 300, 50, kBg1, false},        // 3
    {230, 300, 50, kBg1, true},         // 4
    {240, 350, 50, kBg1, false},        // 5
    {240, 350, 50, kBg2, false},        // 6
    {240, 400, 50, kBg2, false},        // 7
    {250, 400, 50, kBg2, true},         // 8
    {250, 450, 50, kBg2, false},        // 9
    {280, 450, 50, kBg2, false},        // 10
    {280, 500, 50, kBg3, false},        // 11
    {300, 500, 50, kBg3, true},         // 12
    {350, 550, 50, kBg3, false},        // 13
    {350, 550, 50, kBg3, true},         // 14
    {360, 600, 50, kBg3, false},        // 15
    {380, 600, 50, kBgDj, false},       // 16
    {400, 650, 50, kBgDj, false},       // 17
    {430, 650, 50, kBgDj, true},        // 18
    {430, 700, 50, kBgDj, false},       // 19
    {400, 750, 50, kBgDj, true},        // 20: less time than 19
}};
}  // namespace

const LevelRow* levelRow(int level) {
    // Guards the index below: level 1 reads entry 0 and level 20 entry 19, while 0 gets null.
    if (level < kFirstLevel || level > kLastLevel) return nullptr;
    return &kLevels[static_cast<std::size_t>(level - kFirstLevel)];
}

}  // namespace sip
