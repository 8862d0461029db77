/*
 * Keeps the player's switches as integers in the store, driven by one table that ties each setting
 * to its key and default. Scenes find an entry by its name and code finds it by its enum value.
 * Writing a setting also passes it to the audio, and applyStoredSettings() does the same for the
 * whole table without writing anything.
 */
#include "game/menus/player_settings.h"

#include <array>
#include <string>

#include "platform/world.h"

namespace sip {

namespace {
struct Entry {
    PlayerSetting setting;
    const char* key;  // also the name scenes use
    bool absent;      // what a key never written reads as
};
// In the order of PlayerSetting.
constexpr std::array<Entry, 3> kSettings = {{
    {PlayerSetting::Sound, "Sound", true},
    {PlayerSetting::Music, "Music", true},
    {PlayerSetting::ColourAid, "ColourAid", false},
}};

// The enum value is the index, so a new setting has to take the same place in both lists:
// ColourAid is 2 and finds the third entry.
const Entry& entryOf(PlayerSetting setting) { return kSettings[static_cast<std::size_t>(setting)]; }

// ColourAid matches neither test, so for it a change is stored and nothing more happens here.
void applyAudio(World& world, PlayerSetting setting, bool on) {
    if (setting == PlayerSetting::Sound) world.audio().setSoundOn(on);
    if (setting == PlayerSetting::Music) world.audio().setMusicOn(on);
}
}  // namespace

std::optional<PlayerSetting> playerSettingNamed(std::string_view name) {
    for (const Entry& e : kSettings)
        if (name == e.key) return e.setting;
    return std::nullopt;
}

bool settingOn(KeyValueStore& store, PlayerSetting setting) {
    const Entry& e = entryOf(setting);
    // Music never written is read with default 1 and is on; ColourAid never written is read with 0
    // and is off. A stored value other than 0 counts as on.
    return store.getInt(e.key, e.absent ? 1 : 0) != 0;
}

void setSetting(World& world, PlayerSetting setting, bool on) {
    world.store().setInt(entryOf(setting).key, on ? 1 : 0);
    applyAudio(world, setting, on);
}

void applyStoredSettings(World& world) {
    for (const Entry& e : kSettings) applyAudio(world, e.setting, settingOn(world.store(), e.setting));
}

}  // namespace sip
