#pragma once

// The player's own switches, kept in saved progress beside the game's keys, each under
// its name: "Sound" and "Music" (1 on, 0 off; absent reads as on) and "ColourAid"
// (absent reads as off). Sound and music act through the world's audio switches; the
// colour aid is read by the juice marks.

#include <optional>
#include <string_view>

namespace sip {

class KeyValueStore;
class World;

enum class PlayerSetting { Sound, Music, ColourAid };

// The setting of that name ("Sound", "Music", "ColourAid"), none for any other name.
std::optional<PlayerSetting> playerSettingNamed(std::string_view name);

bool settingOn(KeyValueStore& store, PlayerSetting setting);
// Stores the switch and has it take effect at once.
void setSetting(World& world, PlayerSetting setting, bool on);
// The stored sound and music switches take effect; the game starts with this.
void applyStoredSettings(World& world);

}  // namespace sip
