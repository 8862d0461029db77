#pragma once

// Keys of saved progress. They are part of the save format: never rename one.

namespace sip::keys {

inline constexpr const char* kLevel = "level";              // highest unlocked level, 1 to 20
inline constexpr const char* kActiveLevel = "ActiveLevel";  // level being played
inline constexpr const char* kRate = "rate";                // 1 once the player pressed rate
inline constexpr const char* kPrivacy = "Privacy";          // 1 once the notice was acknowledged
inline constexpr const char* kConsentSet = "ConsentSet";    // 1 accepted, 0 declined

// The player's progress beyond the unlocks; an older save has none of them.
inline constexpr const char* kIntroduced = "Introduced";  // highest level whose new things were shown
inline constexpr const char* kFinale = "Finale";          // 1 once the finale has been shown
// The best stars of level N are kept under "StarsN" (level_stars.h).

// Liquid left in each juice container after its last pour, by container index.
inline constexpr const char* kJuiceStock[6] = {"MangoJuice", "CarrotJuice", "OrangeJuice",
                                               "StrawberryJuice", "CoffeeJuice", "MilkJuice"};

}  // namespace sip::keys
