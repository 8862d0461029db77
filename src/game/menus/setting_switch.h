#pragma once

// SettingSwitch: a switch of the player's own (sound, music, colour aid) on a button.
// Its track shows the state (on and off looks), its knob sits at the right when on and
// at the left when off, and a slash crosses its icon out while off. A tap turns the
// setting over, stores it, and slides the knob across in real time, so the switch moves
// in a pause popup too and answers a tap even with the sound off.

#include <string>

#include "game/menus/player_settings.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class SettingSwitch : public ComponentOf<SettingSwitch> {
public:
    static const ComponentType& Type();

    std::string setting;  // "Sound", "Music" or "ColourAid"
    ObjectRef knob;
    ObjectRef slash;
    Sprite onLook{"UI/switch_on"};
    Sprite offLook{"UI/switch_off"};
    float travel = 0.31f;  // the knob's distance from the middle of the track

    void awake() override;
    void Toggle();

private:
    void show(bool on, bool slide);

    PlayerSetting which_ = PlayerSetting::Sound;
};

}  // namespace sip
