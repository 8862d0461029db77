#pragma once

// The 20 levels: clock, coin target, pay per drink, background, and whether finishing
// the level may ask the player for a rating.

namespace sip {

struct LevelRow {
    float seconds;           // on the clock at the start
    int targetCoins;         // coins that complete the level
    int coinsPerOrder;       // paid for each served drink
    const char* background;  // sprite of "Bg1"
    bool mayAskForRating;
};

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 20;

// The row of a level from 1 to 20; null for any other number.
const LevelRow* levelRow(int level);

}  // namespace sip
